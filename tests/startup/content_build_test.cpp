/*
 * Runs the whole content build on small source trees and checks the files it leaves, the errors
 * and warnings it reports, and what a second run does to an existing output folder. Tests own a
 * temporary source tree, change or remove single files in it, build into a folder that the same
 * tree object names, and then look at the disk. No build object is reused between runs, so a
 * rebuild is simply a second call with the same two folders. Messages are matched by fragments, so
 * wording may change, but the file and place they name may not.
 */
#include "tools/tool/content_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>

#include "engine/content/component_registry.h"
#include "engine/core/fields.h"
#include "engine/platform/file_system.h"
#include "startup/support/content_sources.h"

namespace lumatoy {
namespace {

// Stands in for the localization component when the game's own is not registered: the build
// only needs its two text-id fields.
class TextLanguage : public engine::Component {
  LUMATOY_COMPONENT(TextLanguage)
 public:
  // The strings are the keys that templates use under "fields". The missing text id case below
  // relies on them, since its expected path ends in /fields/LanguageID.
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("LanguageType", LanguageType);
    v.Field("LanguageID", LanguageID);
  }
  int LanguageType = 1, LanguageID = 0;
};

// Holds the lists by value, because the build object that produced them ends with the call to
// Build.
struct BuildOutcome {
  bool ok;
  std::vector<std::string> errors, warnings;
};

// Runs one complete build from source into out. The component and the steps have to be in place
// before Run, and the messages are read after it.
BuildOutcome Build(const std::string& source, const std::string& out) {
  tool::ContentBuild build(source, out);
  // Checking first avoids a second registration under the same name when the game's own component
  // is linked in. Without either one, a template that uses TextLanguage would count as having an
  // unknown component.
  if (!build.registry().Has("TextLanguage")) build.registry().Register<TextLanguage>();
  tool::AddDefaultContentSteps(build);
  bool ok = build.Run();
  return {ok, build.errors(), build.warnings()};
}

// Ends each message with a newline, so {"a", "b"} becomes "a\nb\n" and a fragment without a
// newline cannot match across two messages. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// Keys are paths relative to root, so comparing two of these maps shows added, removed and
// rewritten files at once, even when a rewrite left the same bytes. Folders are left out. The
// iterator throws if root does not exist.
std::map<std::string, std::filesystem::file_time_type> Stamps(const std::string& root) {
  std::map<std::string, std::filesystem::file_time_type> stamps;
  for (auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file())
      stamps[std::filesystem::relative(e.path(), root).string()] = e.last_write_time();
  return stamps;
}

TEST(ContentBuild, SmallTreeBuildsEveryKindOfOutput) {
  test::ContentSources sources;
  BuildOutcome result = Build(sources.source(), sources.out("out"));
  ASSERT_TRUE(result.ok) << Joined(result.errors);
  for (const char* file :
       {"VersionFile.txt", "appconfig.json", "Test_DeviceIds.txt", "Settings/global.json",
        "DownLoad/Datas/Language_ui.txt", "DownLoad/AssetBundles/Panel/testpanel.bytes",
        "DownLoad/AssetBundles/Audio/beep.bytes", "DownLoad/AssetBundles/Font/font.bytes"})
    EXPECT_TRUE(engine::FileSystem::Exists(sources.out("out") + "/" + file)) << file;
  auto version = engine::FileSystem::ReadText(sources.out("out") + "/VersionFile.txt");
  // Six characters take in the newline, so a version such as 1.2.30 would not pass.
  EXPECT_EQ(version.value.substr(0, 6), "1.2.3\n");
  // The space at the end closes the path field, so a longer file name that starts the same way
  // does not match.
  EXPECT_NE(version.value.find("DownLoad/AssetBundles/Panel/testpanel.bytes "), std::string::npos);
  // Looks for a line whose last field is a lone 0. The leading space keeps a number such as 10
  // from matching.
  EXPECT_NE(version.value.find(" 0\n"), std::string::npos)
      << "settings are outside the initial set";
}

// Each case changes one file of a tree that otherwise builds, so the failure has a single cause. A
// new case should keep to that, and should list the fragments that lead an author to the fault.
TEST(ContentBuild, ContentFaultsNameTheSourceAndThePlace) {
  struct Case {
    // Used only to label a failing expectation.
    const char* what;
    const char* file;
    std::optional<std::string> text;  // none: remove the file
    // All of these must occur somewhere in the joined errors, though not necessarily in the same
    // message.
    std::vector<const char*> expected;
  };
  const Case cases[] = {
      {"unknown component",
       "templates/Panel/testpanel.json",
       R"({"name": "P", "children": [{"components": [{"type": "NoSuchTrick"}]}]})",
       {"templates/Panel/testpanel.json", "/children/0/components/0", "NoSuchTrick"}},
      {"template nested past any real one",
       "templates/Panel/testpanel.json",
       R"({"name": "P", "x": )" + std::string(200000, '[') + std::string(200000, ']') + "}",
       {"testpanel.json", "nests deeper than"}},
      {"malformed template",
       "templates/Panel/testpanel.json",
       "{\"name\": ",
       {"testpanel.json", "byte"}},
      {"missing text id",
       "templates/Panel/testpanel.json",
       R"({"components": [{"type": "TextLanguage", "fields": {"LanguageType": 1, "LanguageID": 99}}]})",
       {"testpanel.json", "/components/0/fields/LanguageID", "99", "Language_ui.txt"}},
      {"missing table", "tables/Language_level.txt", std::nullopt, {"Language_level.txt", "missing"}},
      {"puzzle table with a bad number",
       "tables/Level_Num.txt",
       "[0]\nID=1\nLevel=one\nType=0\nNums=1\nAns=1\n",
       {"Level_Num.txt", "record [0]", "one"}},
      {"hint list naming a missing hint",
       "tables/Language_hintnum.txt",
       "[0]\nID=1\nHints=5\n",
       {"Language_hintnum.txt", "record [0] Hints", "text id 5", "Language_hint.txt"}},
      {"table line without '='",
       "tables/Language_ui.txt",
       "[0]\nID=1\nbroken line\n",
       {"Language_ui.txt", "line 3"}},
      {"text missing a language",
       "tables/Language_ui.txt",
       "[0]\nID=1\nChinese=a\nOldChinese=b\n",
       {"Language_ui.txt", "record [0]", "English"}},
      {"bad note",
       "audio/beep.json",
       R"({"beats": 1, "voices": [{"notes": "H9:1"}]})",
       {"audio/beep.json", "/voices/0/notes", "H9"}},
      {"loop with a gap",
       "audio/beep.json",
       R"({"beats": 2, "loop": true, "voices": [{"notes": "A4:1"}]})",
       {"audio/beep.json", "/voices/0/notes", "exactly"}},
      {"same asset name twice",
       "templates/uiitem/testpanel.json",
       R"({"name": "Other"})",
       {"already used", "testpanel"}},
      {"typo in the initial set",
       "settings/initial-set.txt",
       "DownLoad/\nDownLoad/AssetBundles/Panle/\n",
       {"initial-set.txt", "line 2", "Panle"}},
      {"setting of the wrong type",
       "settings/appconfig.json",
       R"({"AdLoadCD": "soon"})",
       {"appconfig.json", "/AdLoadCD", "integer"}},
      {"settings that do not parse", "settings/global.json", "{\"IsTest\": ",
       {"settings/global.json", "byte"}},
      {"missing version", "settings/content-version.txt", std::nullopt, {"content-version.txt"}},
      {"stray level source", "levels/level1.json", "{}", {"levels/level1.json", "Level_N.json"}},
      {"level file named with a leading zero", "levels/Level_01.json", "{}",
       {"levels/Level_01.json", "Level_N.json"}},
      {"level number past any int", "levels/Level_123456789012.json", "{}",
       {"levels/Level_123456789012.json", "numbered 1 to 80"}},
      {"description not named after its level", "levels/line_level_1.level.json",
       R"({"level": 1})", {"levels/line_level_1.level.json", "main_level_N.level.json"}},
      {"font face of the wrong type", "fonts/font.json",
       R"({"file": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "face": "first"})",
       {"fonts/font.json", "/face"}},
  };
  for (const Case& c : cases) {
    // A new tree for each case keeps one fault from leaking into the next, and means that a
    // version file found afterwards can only come from this failed run.
    test::ContentSources sources;
    if (c.text)
      sources.Write(c.file, *c.text);
    else
      sources.Remove(c.file);
    BuildOutcome result = Build(sources.source(), sources.out("out"));
    EXPECT_FALSE(result.ok) << c.what;
    const std::string all = Joined(result.errors);
    for (const char* piece : c.expected)
      EXPECT_NE(all.find(piece), std::string::npos) << c.what << ":\n" << all;
    EXPECT_FALSE(engine::FileSystem::Exists(sources.out("out") + "/VersionFile.txt"))
        << c.what << ": a failed build must not look complete";
  }
}

TEST(ContentBuild, FailedRebuildKeepsThePreviousVersionFile) {
  test::ContentSources sources;
  ASSERT_TRUE(Build(sources.source(), sources.out("out")).ok);
  auto before = engine::FileSystem::ReadText(sources.out("out") + "/VersionFile.txt").value;
  // Without its "[0]" header the table makes the build fail, while the new template beside it is
  // valid and could already have been written by then.
  sources.Write("tables/Language_ui.txt", "ID=1\n");
  sources.Write("templates/Panel/extra.json", R"({"name": "Extra"})");
  EXPECT_FALSE(Build(sources.source(), sources.out("out")).ok);
  // Compares the full text, so the old list must survive unchanged and still describe the output
  // of the last good build.
  EXPECT_EQ(engine::FileSystem::ReadText(sources.out("out") + "/VersionFile.txt").value, before);
  // What the failed build made anew is not left behind where no version file lists it.
  EXPECT_FALSE(engine::FileSystem::Exists(sources.out("out") +
                                          "/DownLoad/AssetBundles/Panel/extra.bytes"));
}

TEST(ContentBuild, RebuildTouchesOnlyWhatChangedAndDropsRemovedOutputs) {
  test::ContentSources sources;
  sources.Write("templates/Panel/extra.json", R"({"name": "Extra"})");
  const std::string out = sources.out("out");
  ASSERT_TRUE(Build(sources.source(), out).ok);
  // The temporary stream closes at the end of this statement, so the file and its time are settled
  // before Stamps reads them.
  std::ofstream(out + "/notes.txt") << "not ours";  // a file the build never made stays
  auto first = Stamps(out);
  ASSERT_TRUE(Build(sources.source(), out).ok);
  // The maps include VersionFile.txt, so that file must not be rewritten either.
  EXPECT_EQ(Stamps(out), first) << "an unchanged build rewrites nothing";

  sources.Remove("templates/Panel/extra.json");
  ASSERT_TRUE(Build(sources.source(), out).ok);
  EXPECT_FALSE(engine::FileSystem::Exists(out + "/DownLoad/AssetBundles/Panel/extra.bytes"));
  EXPECT_TRUE(engine::FileSystem::Exists(out + "/notes.txt"));
  EXPECT_EQ(engine::FileSystem::ReadText(out + "/VersionFile.txt").value.find("extra.bytes"),
            std::string::npos);
}

// A folder of the output replaced by a link to somewhere else: removing a stale output must not
// reach through the link into that other place.
TEST(ContentBuild, StaleOutputsAreNotRemovedThroughALinkOutOfTheOutputFolder) {
  test::ContentSources sources;
  sources.Write("templates/Panel/extra.json", R"({"name": "Extra"})");
  const std::string out = sources.out("out");
  ASSERT_TRUE(Build(sources.source(), out).ok);
  const std::string elsewhere = sources.out("elsewhere");
  // The rename below needs its target's parent folder to exist.
  std::filesystem::create_directories(elsewhere);
  std::filesystem::rename(out + "/DownLoad/AssetBundles/Panel", elsewhere + "/Panel");
  // The link takes the old folder's place, so the stale extra.bytes can still be reached by its
  // former path under out.
  std::filesystem::create_directory_symlink(elsewhere + "/Panel", out + "/DownLoad/AssetBundles/Panel");

  sources.Remove("templates/Panel/extra.json");
  // The result is left unchecked on purpose: whether this build succeeds does not matter here,
  // only that the file behind the link survives.
  Build(sources.source(), out);
  EXPECT_TRUE(engine::FileSystem::Exists(elsewhere + "/Panel/extra.bytes"));
}

TEST(ContentBuild, TextsTheFontCannotDrawAreReported) {
  test::ContentSources sources;
  // The escaped bytes are the UTF-8 form of U+E000, a private-use code point with no standard
  // glyph. They sit between two ordinary characters, so the warning has to pick out the one at
  // fault.
  sources.Write("tables/Language_ui.txt",
                "[0]\nID=1\nChinese=开\xee\x80\x80始\nOldChinese=開始\nEnglish=Start\n");
  BuildOutcome result = Build(sources.source(), sources.out("out"));
  // A character that cannot be drawn is a warning and not an error, so the build must still
  // succeed.
  ASSERT_TRUE(result.ok) << Joined(result.errors);
  const std::string all = Joined(result.warnings);
  EXPECT_NE(all.find("U+E000"), std::string::npos) << all;
  EXPECT_NE(all.find("record [0] Chinese"), std::string::npos) << all;
}

}  // namespace
}  // namespace lumatoy
