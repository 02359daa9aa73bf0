/*
 * Drives AssetMgr over bundle files that the tests write into a content folder and a data folder.
 * Two static switches decide which folder a path resolves to, while the single manager instance
 * caches assets and opened bundles by name and counts its opens. Tests therefore set the switches,
 * write files, load, and then compare pointers, open counts and the last logged error. The cases
 * run from plain loading and caching, through refreshing a shared font after a content update, to
 * unreadable bundles and authoring templates read from JSON.
 */
#include "startup/asset_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "startup/support/content_fixture.h"
#include "startup/template_payload.h"

namespace lumatoy {
namespace {

using test::FormatOneBundle;

class AssetMgrTest : public test::ContentFixture {
 protected:
  // The extra braces around the child make `children` an array of one object; with one pair fewer
  // it would become an object itself.
  const nlohmann::json kPanel = {{"name", "MainPanel"}, {"children", {{{"name", "Start"}}}}};
};

TEST_F(AssetMgrTest, LoadingTwiceOpensTheBundleOnceAndReturnsTheSameTemplate) {
  WriteFile(contentDir(), "DownLoad/AssetBundles/Panel/mainpanel.bytes",
            TemplateBundle("mainpanel", kPanel));
  AssetMgr* mgr = AssetMgr::Instance();
  const Asset* first = mgr->LoadObject("Panel/", "mainpanel", "prefab");
  ASSERT_NE(first, nullptr);
  const Asset* second = mgr->LoadObject("Panel/", "mainpanel", "prefab");
  // Equal addresses and a single open show that the second request was answered from the cache.
  EXPECT_EQ(first, second);
  EXPECT_EQ(mgr->bundleOpenCount(), 1);
  ASSERT_NE(first->objectTemplate(), nullptr);

  engine::GameObject* made = engine::Instantiate(engine(), *first->objectTemplate());
  EXPECT_EQ(made->name(), "MainPanel");
  ASSERT_EQ(made->childCount(), 1u);
  EXPECT_EQ(made->GetChild(0)->name(), "Start");
}

TEST_F(AssetMgrTest, BundleFileNamesFollowFolderAndCaseRules) {
  // An object's folder comes with its trailing slash. A common bundle's folder comes without one
  // and keeps its case, while the file name is lowercased: "Font", "Font" becomes Font/font.bytes.
  EXPECT_EQ(AssetMgr::ObjectBundleFile("Prefabs/Level/", "main_level_12"),
            "DownLoad/AssetBundles/Prefabs/Level/main_level_12.bytes");
  EXPECT_EQ(AssetMgr::CommonBundleFile("Font", "Font"), "DownLoad/AssetBundles/Font/font.bytes");
}

TEST_F(AssetMgrTest, CommonFontBundleIsFontBytesInTheFontFolder) {
  WriteFile(contentDir(), "DownLoad/AssetBundles/Font/font.bytes",
            EncodeBundle({"font", BundleAssetKind::Font, {9, 8, 7}}));
  AssetMgr* mgr = AssetMgr::Instance();
  mgr->LoadCommonBundle("Font", "font");
  mgr->LoadCommonBundle("Font", "font");  // already loaded: no second open
  EXPECT_EQ(mgr->bundleOpenCount(), 1);
  const Asset* font = mgr->LoadObject("Font/", "font", "ttf");  // found in the cache by name
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->kind(), BundleAssetKind::Font);
  EXPECT_EQ(font->bytes(), (std::vector<uint8_t>{9, 8, 7}));
}

TEST_F(AssetMgrTest, BundlesOfEitherFormatLoadAndHandTheirPayloadOverToTheAsset) {
  // A format-1 template from an earlier content update in the data folder, a format-2 sound.
  AssetMgr::EditorModel = false;
  WriteFile(dataDir(), "DownLoad/AssetBundles/Panel/oldpanel.bytes",
            FormatOneBundle("oldpanel", BundleAssetKind::Template,
                            EncodeTemplatePayload({{"name", "Old"}})));
  const std::vector<uint8_t> wave(3000, 7);
  WriteFile(dataDir(), "DownLoad/AssetBundles/Audio/hum.bytes",
            EncodeBundle({"hum", BundleAssetKind::Audio, wave}));
  AssetMgr* mgr = AssetMgr::Instance();
  const engine::ObjectTemplate* old = mgr->LoadTemplate("Panel/", "oldpanel");
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->document().at("name"), "Old");
  const Asset* hum = mgr->LoadObject("Audio/", "hum", "mp3");
  ASSERT_NE(hum, nullptr);
  EXPECT_EQ(hum->bytes(), wave);
  // The opened bundles stay known, without a second copy of what their assets hold.
  for (const char* name : {"oldpanel", "hum"}) {
    // Indexing inserts a null entry for an unknown name, so this check both proves the bundle is
    // known and guards the dereference below.
    ASSERT_NE(mgr->m_AssetBundleDic[name], nullptr) << name;
    EXPECT_TRUE(mgr->m_AssetBundleDic[name]->payload.empty()) << name;
  }
  // Two bundles were opened for three loads, so this repeated one came from the cache.
  EXPECT_EQ(mgr->LoadObject("Audio/", "hum", "mp3"), hum);
  EXPECT_EQ(mgr->bundleOpenCount(), 2);
}

TEST_F(AssetMgrTest, AfterTheUpdateASharedAssetTakesTheDataFolderBytesWhenTheyDiffer) {
  const std::vector<uint8_t> packaged = {1, 2, 3}, downloaded = {4, 5, 6, 7};
  std::vector<uint8_t> damaged = EncodeBundle({"font", BundleAssetKind::Font, downloaded});
  // The last byte belongs to the payload, so the header still reads and the damage shows up as a
  // checksum mismatch.
  damaged.back() ^= 1;
  // One row is a bundle waiting in the data folder, together with what refreshing the font already
  // loaded from the package should do.
  struct Case {
    const char* what;
    std::vector<uint8_t> dataBundle;  // empty: no file
    bool changes;
    std::vector<uint8_t> bytesAfter;
    const char* logged;  // nullptr: nothing
  };
  const Case cases[] = {
      {"new font", EncodeBundle({"font", BundleAssetKind::Font, downloaded}), true, downloaded,
       nullptr},
      {"unpacked copy", EncodeBundle({"font", BundleAssetKind::Font, packaged}), false, packaged,
       nullptr},
      {"damaged", damaged, false, packaged, "checksum"},
      {"missing", {}, false, packaged, "cannot open"},
      {"another kind", TemplateBundle("font", {{"name", "font"}}), false, packaged,
       "template asset, not a font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The switches and the manager's caches outlive a pass of the loop. Setting the switches back
    // and clearing both dictionaries makes this row load the packaged font afresh instead of
    // finding the previous row's.
    AssetMgr::EditorModel = false;
    AssetMgr::UsePackage = true;
    WriteFile(contentDir(), "DownLoad/AssetBundles/Font/font.bytes",
              EncodeBundle({"font", BundleAssetKind::Font, packaged}));
    // Removes what the previous row left. Without this, the "missing" row would read the damaged
    // file written just before it.
    std::filesystem::remove(dataDir() + "/DownLoad/AssetBundles/Font/font.bytes");
    if (!c.dataBundle.empty())
      WriteFile(dataDir(), "DownLoad/AssetBundles/Font/font.bytes", c.dataBundle);
    AssetMgr* mgr = AssetMgr::Instance();
    mgr->m_CacheDic.clear();
    mgr->m_AssetBundleDic.clear();
    mgr->LoadCommonBundle("Font", "font");
    // The switches have not changed since the load, so the path is the one already read and there
    // is nothing to refresh.
    EXPECT_FALSE(mgr->RefreshCommonBundle("Font", "font")) << "still the same file";
    const Asset* font = mgr->LoadObject("Font/", "font", "ttf");
    ASSERT_NE(font, nullptr);
    // Taken before the update, so that a refresh that changes nothing can be compared against it.
    const Asset::SharedBytes before = font->sharedBytes();

    // With both switches off, paths resolve to the data folder. The cached font does not follow by
    // itself; RefreshCommonBundle has to read the new location.
    AssetMgr::UsePackage = false;  // the content update has run
    // Counted right before the refresh, so an error left by an earlier row cannot pass for one
    // logged by this call.
    const size_t logged = errors().size();
    EXPECT_EQ(mgr->RefreshCommonBundle("Font", "font"), c.changes);
    // Users may hold the asset pointer across the update. In the first row the bytes behind the
    // same pointer go from {1, 2, 3} to {4, 5, 6, 7}; in the others the packaged bytes stay.
    EXPECT_EQ(mgr->LoadObject("Font/", "font", "ttf"), font) << "the asset keeps its address";
    EXPECT_EQ(font->bytes(), c.bytesAfter);
    if (!c.changes) EXPECT_EQ(font->sharedBytes(), before) << "the buffer already shared stays";
    if (c.logged) {
      ASSERT_GT(errors().size(), logged);
      EXPECT_NE(errors().back().find(c.logged), std::string::npos) << errors().back();
    } else {
      EXPECT_EQ(errors().size(), logged);
    }
    // Holds for the failed rows as well: a damaged or missing file at this location is not tried a
    // second time.
    EXPECT_FALSE(mgr->RefreshCommonBundle("Font", "font")) << "read once per location";
  }
}

TEST_F(AssetMgrTest, ContentModeChoosesTheFolder) {
  struct Case {
    bool editorModel, usePackage;
    bool fromData;
  };
  // Either switch alone is enough to choose the content folder; the data folder needs both off, as
  // in the last case.
  for (Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, false},
                 Case{false, false, true}}) {
    AssetMgr::EditorModel = c.editorModel;
    AssetMgr::UsePackage = c.usePackage;
    const std::string expected = (c.fromData ? dataDir() : contentDir()) + "/DownLoad/x.bytes";
    EXPECT_EQ(AssetMgr::GetDataFilePath("DownLoad/x.bytes"), expected)
        << c.editorModel << c.usePackage;
  }
}

TEST_F(AssetMgrTest, AfterTheUpdateBundlesComeFromTheDataFolder) {
  // Both folders hold a bundle of the same name, and the differing `name` inside tells which of
  // them was read.
  WriteFile(contentDir(), "DownLoad/AssetBundles/Panel/levelpanel.bytes",
            TemplateBundle("levelpanel", {{"name", "Packaged"}}));
  WriteFile(dataDir(), "DownLoad/AssetBundles/Panel/levelpanel.bytes",
            TemplateBundle("levelpanel", {{"name", "Downloaded"}}));
  AssetMgr::EditorModel = false;
  AssetMgr::UsePackage = false;
  const engine::ObjectTemplate* loaded = AssetMgr::Instance()->LoadTemplate("Panel/", "levelpanel");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->document().at("name"), "Downloaded");
}

TEST_F(AssetMgrTest, UnreadableBundlesGiveNothingAndAreLoggedWithTheirLocation) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file at all
    const char* logged;
  };
  std::vector<uint8_t> damaged = TemplateBundle("broken", {{"name", "X"}});
  // Changes payload bits without touching the length, which leads to a checksum error rather than
  // a truncation error.
  damaged.back() ^= 0x55;
  // The rows fail at successive stages: opening the file, its checksum, the payload, and the
  // stored name. The "notcbor" bundle is intact as a bundle, so the fault appears when its payload
  // is decoded. The "othername" bundle is readable too, but the name stored inside must match the
  // one asked for.
  const Case cases[] = {
      {"missing", {}, "cannot open"},
      {"broken", damaged, "checksum"},
      {"notcbor", EncodeBundle({"notcbor", BundleAssetKind::Template, {0xff, 0x00}}), "CBOR"},
      {"othername", TemplateBundle("someoneelse", {{"name", "X"}}), "holds \"someoneelse\""},
  };
  AssetMgr* mgr = AssetMgr::Instance();
  for (const Case& c : cases) {
    if (!c.bytes.empty())
      WriteFile(contentDir(), std::string("DownLoad/AssetBundles/Panel/") + c.name + ".bytes",
                c.bytes);
    size_t before = errors().size();
    EXPECT_EQ(mgr->LoadObject("Panel/", c.name, "prefab"), nullptr) << c.name;
    ASSERT_GT(errors().size(), before) << c.name;
    EXPECT_NE(errors().back().find(c.logged), std::string::npos) << errors().back();
    EXPECT_NE(errors().back().find(std::string("Panel/") + c.name), std::string::npos)
        << errors().back();
  }
  // Failures are remembered: asking again for the missing bundle gives null without raising the
  // open count.
  const int opens = mgr->bundleOpenCount();
  EXPECT_EQ(mgr->LoadObject("Panel/", "missing", "prefab"), nullptr);
  EXPECT_EQ(mgr->bundleOpenCount(), opens) << "a failed bundle is not opened again";
}

TEST_F(AssetMgrTest, NonTemplateAssetIsRefusedAsATemplate) {
  WriteFile(contentDir(), "DownLoad/AssetBundles/Audio/jump.bytes",
            EncodeBundle({"jump", BundleAssetKind::Audio, {1}}));
  AssetMgr* mgr = AssetMgr::Instance();
  // The null comes from the asset's kind, not from a missing file, and it does not spoil the
  // bundle: LoadObject still returns the sound afterwards.
  EXPECT_EQ(mgr->LoadTemplate("Audio/", "jump"), nullptr);
  ASSERT_NE(mgr->LoadObject("Audio/", "jump", "mp3"), nullptr);
}

TEST_F(AssetMgrTest, EditorLoadTypeReadsNoBundles) {
  WriteFile(contentDir(), "DownLoad/AssetBundles/Panel/mainpanel.bytes",
            TemplateBundle("mainpanel", kPanel));
  AssetMgr* mgr = AssetMgr::Instance();
  mgr->m_LOADTYPE = LOADTYPE::EDITOR;
  // The bundle is present and valid, so the null and the open count of zero result from the load
  // type alone. LoadCommonBundle obeys it too.
  EXPECT_EQ(mgr->LoadObject("Panel/", "mainpanel", "prefab"), nullptr);
  mgr->LoadCommonBundle("Panel", "mainpanel");
  EXPECT_EQ(mgr->bundleOpenCount(), 0);
}

TEST_F(AssetMgrTest, BuilderTemplatesOnlyInsideTheAuthoringEnvironment) {
  // Authoring templates are plain JSON files named after the asset, here {"name":"C"}, and are not
  // wrapped in a bundle.
  WriteFile(contentDir(), "editor/Prefab/Editor/Cude.json",
            {'{', '"', 'n', 'a', 'm', 'e', '"', ':', '"', 'C', '"', '}'});
  WriteFile(contentDir(), "editor/Prefab/Editor/Bad.json", {'{', 'x'});
  AssetMgr* mgr = AssetMgr::Instance();
  // The file exists already, but no authoring root is set, so the answer is null. That answer is
  // not remembered: the same request succeeds once the root is known.
  EXPECT_EQ(mgr->LoadEditorObject("Prefab/Editor/", "Cude", "prefab"), nullptr);
  AssetMgr::SetEditorRoot(contentDir() + "/editor");
  const Asset* cude = mgr->LoadEditorObject("Prefab/Editor/", "Cude", "prefab");
  ASSERT_NE(cude, nullptr);
  EXPECT_EQ(cude->objectTemplate()->document().at("name"), "C");
  EXPECT_EQ(mgr->LoadEditorObject("Prefab/Editor/", "Bad", "prefab"), nullptr);
  EXPECT_NE(errors().back().find("Bad.json"), std::string::npos) << errors().back();
  // 200,000 nested arrays are well-formed JSON, so the refusal has to come from a depth limit and
  // not from a syntax error. Without such a limit, code that recurses into the document could run
  // out of stack.
  std::string deep = "{\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
  WriteFile(contentDir(), "editor/Prefab/Editor/Deep.json", {deep.begin(), deep.end()});
  EXPECT_EQ(mgr->LoadEditorObject("Prefab/Editor/", "Deep", "prefab"), nullptr);
  EXPECT_NE(errors().back().find("nests deeper"), std::string::npos) << errors().back();
  // Another authoring root serves its own templates, not the first root's cached ones.
  WriteFile(contentDir(), "other/Prefab/Editor/Cude.json",
            {'{', '"', 'n', 'a', 'm', 'e', '"', ':', '"', 'D', '"', '}'});
  // Folder and name are the same as before, so a cache keyed by those alone would wrongly return
  // "C" here.
  AssetMgr::SetEditorRoot(contentDir() + "/other");
  const Asset* other = mgr->LoadEditorObject("Prefab/Editor/", "Cude", "prefab");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->objectTemplate()->document().at("name"), "D");
}

}  // namespace
}  // namespace lumatoy
