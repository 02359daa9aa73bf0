/*
 * Checks LevelComposer, which merges a numbered level file with a description and yields one JSON
 * document for the finished level. The usual path is to write the level file, compose it with a
 * description, instantiate the document in the fixture's engine and inspect the objects. One test
 * runs the repository's own levels and text tables through the same path, and the last ones check
 * that an error names the right file and place.
 */
#include "level/authoring/level_composer.h"

#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/file_system.h"
#include "engine/ui/text.h"
#include "foundation/base_data.h"
#include "level/authoring/level_compose_error.h"
#include "level/authoring/support/builder_fixture.h"
#include "level/authoring/support/fake_components.h"

namespace lumatoy {
namespace {

using test::BuilderFixture;

// The source folder is fixed at compile time, so the content is found whatever the working
// directory is.
const std::string kContent = LUMATOY_SOURCE_DIR "/content";

// A file that cannot be read is reported under its name but does not stop the caller; the missing
// ids then fail on their own. The file name is passed to LoadText because later messages quote it.
BaseData LoadTable(const std::string& file) {
  BaseData table;
  auto text = engine::FileSystem::ReadText(kContent + "/tables/" + file);
  EXPECT_TRUE(text.ok()) << file;
  table.LoadText(file, text.value);
  return table;
}

void ExpectInAllLanguages(const BaseData& table, int id, const std::string& what) {
  // The assertion leaves only this helper, so the caller goes on to the next id and one run lists
  // each gap.
  ASSERT_TRUE(table.HasID(id)) << what << " " << id << " is missing from " << table.sourceName();
  for (const char* language : {"Chinese", "OldChinese", "English"})
    EXPECT_FALSE(table.GetValue(id, language).empty())
        << what << " " << id << " has no " << language;
}

class LevelComposerTest : public BuilderFixture {
 protected:
  // Fills the fixture's registry with the fakes, tricks included. The composer registers its
  // components separately, through the callback in Settings, so a test can withhold the tricks
  // from it while the fixture still has them.
  LevelComposerTest() { test::RegisterForComposing(registry(), true, true); }

  LevelComposerSettings Settings(const std::string& levelFolder, bool withTricks = true) {
    LevelComposerSettings s;
    s.editorRoot = kContent + "/editor";
    s.levelFolder = levelFolder;
    // Captures the flag by value, because the composer calls this after Settings has returned.
    s.registerComponents = [withTricks](engine::ComponentRegistry& r) {
      test::RegisterForComposing(r, true, withTricks);
    };
    return s;
  }
  /// Composes `level` from the fixture's level folder with the description text.
  nlohmann::json Compose(int level, const std::string& description, bool withTricks = true) {
    LevelComposer composer(Settings(levelDir(), withTricks));
    // The name is given twice: Parse uses it for faults in the text itself, Compose for faults
    // found while applying it.
    return composer.Compose(level, LevelDescription::Parse(description, "desc.level.json"),
                            "desc.level.json");
  }
  engine::GameObject* Build(const nlohmann::json& document) {
    return engine::Instantiate(engine(), engine::ObjectTemplate("level", document));
  }
  /// The message of the LevelComposeError that `fn` throws ("" when none).
  template <class Fn>
  static std::string ErrorOf(Fn fn) {
    // Other exception types pass through and fail the test, so a message returned here also proves
    // the type of the error.
    try {
      fn();
    } catch (const LevelComposeError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(LevelComposerTest, RepositoryLevelsComposeWithTheirTextsAndHints) {
  BaseData levelTexts = LoadTable("Language_level.txt");
  BaseData hints = LoadTable("Language_hint.txt");
  BaseData hintLists = LoadTable("Language_hintnum.txt");
  // Composed without the tricks, so a repository description that needed one would stop with an
  // error here.
  LevelComposerSettings settings = Settings(kContent + "/levels", false);
  // Key 2 is the kind of text that the bindings below carry in LanguageType. The settings keep a
  // pointer, so the table has to outlive the composer.
  settings.textTables[2] = &levelTexts;
  LevelComposer composer(settings);
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string path =
        kContent + "/levels/main_level_" + std::to_string(level) + ".level.json";
    nlohmann::json document = composer.Compose(level, LevelDescription::Load(path), path);
    engine::GameObject* root = Build(document);
    EXPECT_EQ(root->name(), "main_level_" + std::to_string(level));
    engine::GameObject* pass = root->Find("level/Other/Pass");
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(pass->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(pass->GetComponent<engine::BoxCollider2D>()->isTrigger());
    EXPECT_EQ(root->Find("level/Door")->childCount(), 1u);
    // Levels 3 and 4 have one key each; the other three have none.
    EXPECT_EQ(root->Find("level/Key")->childCount(), level == 3 || level == 4 ? 1u : 0u);
    // The hero starts over the first columns: they have solid ground on the bottom row.
    for (int column = 1; column <= 4; ++column) {
      bool found = false;
      engine::GameObject* ground = root->Find("level/Ground");
      for (size_t i = 0; i < ground->childCount(); ++i) {
        engine::GameObject* tile = ground->GetChild(i);
        engine::Vec3 p = tile->transform().localPosition();
        // Looks for a tile centred on cell (column, 0): column 1 gives 1 * 120 + 60 = 180, and 60
        // above the bottom. Such whole numbers are exact in a float, so == is enough.
        found |= tile->CompareTag("Ground") && p.x == column * 120 + 60 && p.y == 60 &&
                 tile->GetComponent<engine::BoxCollider2D>();
      }
      EXPECT_TRUE(found) << "no solid ground in column " << column;
    }
    auto texts = root->GetComponentsInChildren<test::FakeTextLanguage>(true);
    EXPECT_FALSE(texts.empty());
    for (auto* text : texts) {
      EXPECT_EQ(text->LanguageType, 2);
      ExpectInAllLanguages(levelTexts, text->LanguageID, "level text");
      // The composed text shows the English column of the row that its binding names.
      EXPECT_EQ(text->gameObject().GetComponent<engine::Text>()->text(),
                levelTexts.GetValue(text->LanguageID, "English"));
    }
    // The level number is the row id of this table, and the row lists ids of the hint table.
    auto list = hintLists.GetIntArray(hintLists.GetValue(level, "Hints"));
    ASSERT_TRUE(list.has_value());
    EXPECT_GE(list->size(), 2u);
    for (int id : *list) ExpectInAllLanguages(hints, id, "hint");
    // Removes the level before the next one is built, so the five do not pile up in one engine.
    engine().DestroyImmediate(root);
  }
}

TEST_F(LevelComposerTest, DescriptionAddsObjectsComponentsAndReferencesThatFollowRenames) {
  // Both texts are named "Text", so the description has to tell them apart by index: "Text/Text"
  // is the first and "Text/Text[1]" the second.
  WriteLevel(
      7,
      LevelWith(
          R"j({"X":3,"Y":5,"type":5,"Pos":"300,600,0"},{"X":4,"Y":5,"type":5,"Pos":"900,600,0"},{"X":15,"Y":1,"type":3})j"));
  // Paths start at the group, without "level", and "/" stands for the root. Targets use the names
  // from before the edits, so the entry under texts still says "Text/Text[1]" for the object it
  // renames to Sentence. The list may name Source because the description's own objects can be
  // referred to as well.
  nlohmann::json document = Compose(7, R"j({
    "level": 7,
    "objects": [{"parent": "Text", "object": {"name": "Source", "components": [{"type": "Text", "fields": {"text": "1=A  2=B"}}]}}],
    "components": [{"target": "Text/Text[1]", "type": "TextSpecial", "fields": {"speed": 2.5},
                    "list": ["Text/Source", "Text/Text", "/"]}],
    "edits": [{"target": "Text/Text", "name": "Caption", "transform": {"sizeDelta": [400, 90]}, "fields": {"Text": {"fontSize": 30}}},
              {"target": "Door/Door", "tag": "Exit", "active": false}],
    "texts": [{"target": "Text/Text[1]", "name": "Sentence", "kind": 2, "id": 701, "canLine": true}]
  })j");
  engine::GameObject* root = Build(document);
  engine::GameObject* sentence = root->Find("level/Text/Sentence");
  engine::GameObject* caption = root->Find("level/Text/Caption");
  ASSERT_NE(sentence, nullptr);
  ASSERT_NE(caption, nullptr);
  auto* trick = sentence->GetComponent<test::FakeTextSpecial>();
  ASSERT_NE(trick, nullptr);
  EXPECT_FLOAT_EQ(trick->speed, 2.5f);
  // The list keeps the order of the description, and its paths have become references to the built
  // objects.
  ASSERT_EQ(trick->list.size(), 3u);
  EXPECT_EQ(trick->list[0].Get(), root->Find("level/Text/Source"));
  EXPECT_EQ(trick->list[1].Get(), caption);  // named before the rename, found after it
  EXPECT_EQ(trick->list[2].Get(), root);
  auto* binding = sentence->GetComponent<test::FakeTextLanguage>();
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->LanguageID, 701);
  EXPECT_TRUE(binding->CanLine);
  EXPECT_EQ(caption->GetComponent<engine::Text>()->fontSize(), 30);
  EXPECT_FLOAT_EQ(caption->transform().size().x, 400);
  engine::GameObject* door = root->Find("level/Door")->GetChild(0);
  EXPECT_EQ(door->tag(), "Exit");
  EXPECT_FALSE(door->activeSelf());
}

TEST_F(LevelComposerTest, LockIsAHiddenWheelTheLockClones) {
  WriteLevel(13, LevelWith(R"j({"X":15,"Y":1,"type":3})j"));
  // The description gives only a parent and a position; the wheel, its symbol and the components
  // on them are supplied by the composer.
  engine::GameObject* root =
      Build(Compose(13, R"j({"level": 13, "lock": {"parent": "Other", "position": [960, 700]}})j"));
  engine::GameObject* lock = root->Find("level/Other/Lock");
  ASSERT_NE(lock, nullptr);
  EXPECT_FLOAT_EQ(lock->transform().localPosition().x, 960);
  engine::GameObject* wheel = lock->Find("Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_FALSE(wheel->activeSelf());
  auto* item = wheel->GetComponent<test::FakePanelItem>();
  ASSERT_NE(item, nullptr);
  // The order matters to these checks: the wheel itself comes first, then its symbol.
  ASSERT_EQ(item->list.size(), 2u);
  EXPECT_EQ(item->list[0].Get(), wheel);
  EXPECT_EQ(item->list[1].Get(), wheel->Find("Symbol"));
  auto* buttons = lock->GetComponent<test::FakeButtonSpecial>();
  ASSERT_NE(buttons, nullptr);
  // The lock's component refers to the one hidden wheel that serves as its pattern.
  ASSERT_EQ(buttons->btnList.size(), 1u);
  EXPECT_EQ(buttons->btnList[0].Get(), wheel);
}

TEST_F(LevelComposerTest, TrickComponentsDoNotRunInsideTheTool) {
  // addClass makes the builder attach TextSpecial while the level is being composed, which is when
  // its life cycle must not run.
  WriteLevel(8, LevelWith(R"j({"X":3,"Y":5,"type":5,"Pos":"300,600,0","addClass":true})j"));
  // The counter is static and shared by the tests of this process, so it is reset before
  // composing.
  test::FakeTextSpecial::s_LifeCycleCalls = 0;
  nlohmann::json document = Compose(8, R"j({"level": 8})j");
  EXPECT_EQ(test::FakeTextSpecial::s_LifeCycleCalls, 0);
  // Follows the fixed group order Key, Ground, Text, Other, Door: child 0 is "level", its child 2
  // is Text, and child 0 of that is the only text. The trick is the last component in its list.
  const nlohmann::json& text = document["children"][0]["children"][2]["children"][0];
  ASSERT_TRUE(text.contains("components")) << text.dump();
  EXPECT_EQ(text["components"].back().value("type", ""), "TextSpecial") << text.dump();
}

TEST_F(LevelComposerTest, FaultsNameTheFileAndThePlace) {
  WriteLevel(
      8,
      LevelWith(
          R"j({"X":3,"Y":5,"type":5,"Pos":"300,600,0"},{"X":4,"Y":4,"type":6,"isTrigger":true})j"));
  struct Case {
    std::string description;
    bool withTricks;
    const char* expected;
  };
  // Places are JSON pointers into the description, so "/components/0/type" is the type of its
  // first component. The misspelt field "sped" is noticed only in the merged document, so its
  // pointer runs through the children there. The id 4294967397 is 4294967296 + 101 and would turn
  // into a plausible 101 if cut to 32 bits. The 200000 nested brackets must meet the depth limit,
  // since following them recursively could exhaust the stack.
  const Case cases[] = {
      {R"j({"level": 8, "components": [{"target": "Text/Text", "type": "TextSpecial"}]})j", false,
       "desc.level.json: /components/0/type: component \"TextSpecial\" is not registered"},
      {R"j({"level": 8, "components": [{"target": "Text/Missing", "type": "TextSpecial"}]})j", true,
       "desc.level.json: /components/0/target: \"Text/Missing\" names no object"},
      {R"j({"level": 8, "components": [{"target": "Text/Text", "type": "TextSpecial", "list": ["Key/Key"]}]})j",
       true, "/components/0: \"Key/Key\" names no object"},
      {R"j({"level": 8, "components": [{"target": "Text/Text", "type": "TextSpecial", "fields": {"sped": 1}}]})j",
       true, "desc.level.json: /children/0/children/2/children/0/components/1/fields"},
      {R"j({"level": 8, "texts": [{"target": "Other/Pass", "id": 101}]})j", true,
       "/texts/0/target: \"Other/Pass\" has no Text component"},
      {R"j({"level": 8, "edits": [{"target": "Text/Text", "fields": {"Image": {"color": "#FFFFFF"}}}]})j",
       true, "/edits/0/fields/Image: \"Text/Text\" has no Image component"},
      {R"j({"level": 9})j", true, "desc.level.json: /level: says level 9 but describes level 8"},
      {R"j({"level": 8, "text": []})j", true, "desc.level.json: /text: is not a key"},
      {R"j({"level": 8, "texts": [{"target": "Text/Text", "id": "101"}]})j", true,
       "/texts/0/id: must be an integer"},
      {R"j({"level": 8, "texts": [{"target": "Text/Text", "id": 4294967397}]})j", true,
       "/texts/0/id: must be an integer of 32 bits"},
      {R"j({"level": 8, "lock": {"position": [1]}})j", true, "/lock/position: must be [x, y]"},
      {R"j({"level": 8,)j", true, "desc.level.json: is not valid JSON"},
      {R"j({"level": 8, "objects": [{"parent": "Text", "object": {"name": "Deep", "x": )j" +
           std::string(200000, '[') + std::string(200000, ']') + "}}]}",
       true, "desc.level.json: nests deeper than"},
      {R"j({"level": 8, "objects": [{"parent": "Text", "object": {"name": "Odd", "children": 5}}],
            "components": [{"target": "Text/Odd/Inner", "type": "TextSpecial"}]})j",
       true, "desc.level.json: an object of the description has the wrong shape"},
  };
  for (const Case& c : cases) {
    // Parsing happens inside Compose, so faults of syntax and faults of content are caught in the
    // same way.
    std::string message = ErrorOf([&] { Compose(8, c.description, c.withTricks); });
    EXPECT_NE(message.find(c.expected), std::string::npos)
        << c.description << "\n  gave: " << message;
  }
  BaseData levelTexts;
  // The table holds id 101 only, so the lookup of 102 below must fail. The name given here is the
  // one the message quotes.
  levelTexts.LoadText("Language_level.txt", "[0]\nID=101\nChinese=a\nOldChinese=b\nEnglish=c\n");
  LevelComposerSettings settings = Settings(levelDir());
  // The text entry below gives no kind and is still looked up in table 2.
  settings.textTables[2] = &levelTexts;
  std::string missingText = ErrorOf([&] {
    LevelComposer(settings).Compose(
        8,
        LevelDescription::Parse(R"j({"level": 8, "texts": [{"target": "Text/Text", "id": 102}]})j",
                                "d"),
        "d");
  });
  EXPECT_NE(missingText.find("d: /texts/0/id: text 102 is not in Language_level.txt"),
            std::string::npos)
      << missingText;
}

TEST_F(LevelComposerTest, DamagedLevelFileIsReportedAgainstTheLevelFile) {
  // Row 8 is the topmost, so (2, 9) is just outside, and as the second entry it has index 1.
  WriteLevel(6, LevelWith(R"j({"X":1,"Y":0,"type":2},{"X":2,"Y":9,"type":2})j"));
  // The description is in order here, so the message has to point to the level file and not to
  // desc.level.json, although the error has the composer's own type.
  std::string message = ErrorOf([&] { Compose(6, R"j({"level": 6})j"); });
  EXPECT_NE(message.find("Level_6.json: SceneObjList[1]: cell (2, 9) lies outside"),
            std::string::npos)
      << message;
  // Level 66 was never written. The missing file is reported in the same way, under the name it
  // would have had.
  std::string missing = ErrorOf([&] { Compose(66, R"j({"level": 66})j"); });
  EXPECT_NE(missing.find("Level_66.json: cannot be read"), std::string::npos) << missing;
}

}  // namespace
}  // namespace lumatoy
