// Trick texts the hero walks into, stands in or hits with his head, the codes they draw, and
// how a change of language refits them.

#include <map>
#include <set>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/layout_group.h"
#include "level/support/text_trick_fixture.h"
#include "level/text_special_strings.h"

namespace lumatoy::test {
namespace {

using engine::Vec2;

// Places a walking hero against the trick texts. Positions are taken from At after Enter, because
// a trick may move its text on entry, and the offsets added to them aim at the collider of the
// language in use.
class TextContactTest : public TextTrickFixture {
 protected:
  /// A hero standing on a long floor with his feet at `feet`, so he overlaps a text whose centre
  /// is 40 units above his feet.
  engine::GameObject* StandAt(Vec2 feet) {
    // The top of the floor is at the feet, and 800 units on either side leave room to walk out of
    // a text and back.
    AddBlock({feet.x, feet.y - 60}, {1600, 120});
    return CreateHero(feet);
  }
  // Holds the key for the given time, then runs two more frames so that the last contacts take
  // effect before the test looks.
  void Walk(engine::Key key, float seconds) {
    input().PressKey(key);
    Seconds(seconds);
    input().ReleaseKey(key);
    Frames(2);
  }
  engine::BoxCollider2D& Box(const std::string& name = "Sentence") {
    return *Find(name)->GetComponent<engine::BoxCollider2D>();
  }
};

TEST_F(TextContactTest, LevelElevenWalkingInErasesTheKeyWordAndOpensTheDoorInEachLanguage) {
  Write(11, {TrickText("", {0, 0})});
  struct Case {
    Language language;
    std::string shown;
  };
  // The same six spaces stand in for the key word in all three languages, although the word's
  // length differs.
  const std::string blank(6, ' ');
  for (const Case& c : {Case{Language::English, "Take the " + blank + " to open the door"},
                        Case{Language::Chinese, "拿到" + blank + "才能开门"},
                        Case{Language::OldChinese, "拿到" + blank + "才能開門"}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    Enter(11, c.language);
    Vec2 text = At("Sentence");
    // He starts left of the collider in the English layout, which spans about 150 to 254 right of
    // the text's centre, and walks right into it.
    engine::GameObject* hero = StandAt({text.x - 200, text.y - 40});
    Walk(engine::Key::D, 1.5f);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(DoorOpen());
    EXPECT_TRUE(KeyShown());  // opened without the key
    EXPECT_TRUE(Find("Sentence")->activeSelf());
    // StandAt makes a new hero each round and he isn't part of the level content, so the old one
    // has to go or both would answer the key.
    engine().Destroy(hero);
  }
}

TEST_F(TextContactTest, LevelThirtyThreeShowsTheCodeOnlyWhileTheHeroStandsInTheText) {
  Write(33, {TrickText("", {0, 0})});
  Enter(33);
  // The template puts the text at the origin, so this position comes from the trick itself.
  EXPECT_EQ(Find("Sentence")->transform().localPosition(), (engine::Vec3{2408, 802, 0}));
  ASSERT_EQ(game().m_AnsList.size(), 3u);
  std::string code;
  // Digits are joined in list order: 4, 0, 7 would read "407".
  for (int digit : game().m_AnsList) code += std::to_string(digit);
  const std::string hidden = "The code is in a hidden corner";
  const std::string revealed = "The code is in    " + code;
  EXPECT_EQ(Shown(), hidden);
  Vec2 text = At("Sentence");
  StandAt({text.x + 280, text.y - 40});  // the English collider sits 280 to the right
  Seconds(0.3f);
  EXPECT_EQ(Shown(), revealed);
  // The English collider starts 40 right of the text's centre, so from 280 he has to go at least
  // 240 left to leave it.
  Walk(engine::Key::A, 1.2f);
  EXPECT_EQ(Shown(), hidden);
  Walk(engine::Key::D, 1.2f);
  EXPECT_EQ(Shown(), revealed);  // the same digits again
  // A new entry draws and publishes a new code, shown the same way.
  game().ResetLevel();
  Frames(2);
  // Find passes over the content being destroyed, so this compares the new trick's code with the
  // published one.
  EXPECT_EQ(trick().ansList, game().m_AnsList);
}

TEST_F(TextContactTest, LevelThirteenShowsThreeLabelsInTheLanguageAndPublishesTheirNumbers) {
  // The source's own text is deliberately wrong: the labels can match only if they come from
  // record 113.
  nlohmann::json source = TextObject("Source", "stale", {0, 300});
  source["components"].push_back(
      {{"type", "TextLanguage"}, {"fields", {{"LanguageType", 2}, {"LanguageID", 113}}}});
  Write(13, {TrickText("", {0, 0}, {"Source"}), source});
  const std::vector<TextSpecialStrings::Equation> pieces =
      TextSpecialStrings::Equations("4=苹果  7=梨  9=李子  2=无花果  看看  5=猕猴桃");
  std::set<std::string> firstLabels;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // The seed is set before Enter because the labels are drawn on entry; fixed seeds keep the
    // draws repeatable.
    engine().random().Seed(seed);
    Enter(13, Language::Chinese);
    std::string shown = Shown();
    std::vector<std::string> labels;
    // Splits the shown text at double spaces; the last label has no separator after it and ends
    // the loop.
    for (size_t start = 0;;) {
      size_t at = shown.find("  ", start);
      labels.push_back(
          shown.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + 2;
    }
    // Stops here on a wrong count, since the loop below indexes three labels.
    ASSERT_EQ(labels.size(), 3u) << shown;
    ASSERT_EQ(game().m_AnsList.size(), 3u);
    // Each label is one of the first three pieces still left, and its number is the answer.
    std::vector<TextSpecialStrings::Equation> left = pieces;
    for (size_t i = 0; i < 3; ++i) {
      auto it = std::find_if(left.begin(), left.end(),
                             [&](const auto& p) { return p.label == labels[i]; });
      ASSERT_NE(it, left.end()) << labels[i];
      // The window of three slides as pieces are taken: with the first two gone, the third draw
      // may reach the fifth piece of the list.
      EXPECT_LT(it - left.begin(), 3);
      EXPECT_TRUE(game().GetLevelAns(static_cast<int>(i), it->number));
      left.erase(it);
    }
    firstLabels.insert(labels[0]);
  }
  // At least two different first labels must turn up over the twelve seeds, which rules out a
  // fixed choice.
  EXPECT_GT(firstLabels.size(), 1u);
}

TEST_F(TextContactTest, LevelSixtyFourShowsAnOffsetAndPublishesTheLockPositionsPlusIt) {
  // Replaces the empty table from the base fixture, and has to come before Enter builds the scene.
  WriteTable("Level_Num.txt", "[0]\nID=5\nLevel=64\nType=0\nNums=1,0,2\nAns=\n");
  Write(64, {TrickText("", {0, 0})});
  Enter(64);
  // The whole text is expected to be the number; stoi throws when it doesn't begin with one.
  int offset = std::stoi(Shown());
  EXPECT_TRUE(offset >= 3 && offset <= 6);
  // With an offset of 4, the positions 1, 0, 2 are published as 5, 4, 6.
  EXPECT_EQ(game().m_AnsList, (std::vector<int>{1 + offset, offset, 2 + offset}));
}

TEST_F(TextContactTest, LevelThirtyFiveWalkingInFinishesTheLevel) {
  Write(35, {TrickText("", {0, 0})});
  // The next level needs a template too, because finishing level 35 enters it.
  Write(36, {});
  Enter(35);
  Vec2 text = At("Sentence");
  StandAt({text.x + 340, text.y - 40});  // onto the English collider
  Frames(3);
  EXPECT_EQ(game().m_CurLevel, 36);
}

TEST_F(TextContactTest, LevelSixtyGivesUnlimitedJumpsAndGoes) {
  Write(60, {TrickText("", {0, 0})});
  Enter(60);
  Vec2 text = At("Sentence");
  StandAt({text.x, text.y - 40});
  Frames(3);
  EXPECT_EQ(game().m_CanJump, GameMgr::kUnlimitedJumps);
  // Find also returns inactive objects, so a text that has hidden itself can still be checked.
  EXPECT_FALSE(Find("Sentence")->activeSelf());
}

TEST_F(TextContactTest, LevelSixtyThreeBigThenSmallLeavesTheHeroAtNormalSize) {
  nlohmann::json big = TrickText("big", {0, 0});
  big["name"] = "BigWord";
  // Both texts carry TextSpecial; the tags tell them apart, and the new names let Find reach each
  // one.
  big["tag"] = "Big";
  nlohmann::json small = TrickText("small", {600, 0});
  small["name"] = "SmallWord";
  small["tag"] = "Small";
  Write(63, {big, small});
  Enter(63);
  Vec2 bigAt = At("BigWord"), smallAt = At("SmallWord");
  // Big's English collider spans 189 to 1 left of its centre, so 59 left is inside it.
  engine::GameObject* hero = StandAt({bigAt.x - 59, bigAt.y - 40});  // onto Big's English collider
  Frames(3);
  EXPECT_EQ(hero->transform().localScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_FALSE(Find("BigWord")->activeSelf());
  // He is placed directly, without walking. The 15 is the same height as before: feet 40 below the
  // text plus the 55 up to his origin.
  hero->transform().SetPosition({smallAt.x + 110, smallAt.y + 15, 0});
  Frames(3);
  EXPECT_EQ(hero->transform().localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_FALSE(Find("SmallWord")->activeSelf());
}

TEST_F(TextContactTest, LevelSeventyNineHeadHitErasesTheKeyWordAndShowsTheHiddenObject) {
  // The object starts inactive, so only the trick's link to it can make it show.
  nlohmann::json hidden = {{"name", "Hidden"}, {"active", false}};
  Write(79, {TrickText("", {0, 0}, {"Hidden"}), hidden});
  Enter(79);
  Vec2 text = At("Sentence");
  // The collider's lower edge is 36 below the text's centre, which is 104 above his feet.
  StandAt({text.x + 156, text.y - 140});  // the head just under the English collider's middle
  Frames(3);
  EXPECT_EQ(Shown(), "A " + std::string(6, ' ') + " above your head");
  EXPECT_TRUE(Find("Hidden")->activeSelf());
}

TEST_F(TextContactTest, LevelFiftyThreeReversesItsWordsInEnglishAndOpensWhenDraggedIntoTheDoor) {
  nlohmann::json words = {
      {"name", "Words"},
      {"transform", {{"sizeDelta", {400, 72}}, {"anchoredPosition", {0, -300}}}},
      {"components", nlohmann::json::array({{{"type", "HorizontalLayoutGroup"}}})},
      {"children",
       nlohmann::json::array({{{"name", "First"}, {"transform", {{"sizeDelta", {100, 72}}}}},
                              {{"name", "Second"}, {"transform", {{"sizeDelta", {100, 72}}}}}})}};
  // This is a separate object with a collider to drag into; DoorOpen looks at the standard Door
  // group instead.
  nlohmann::json door = {
      {"name", "ExitDoor"},
      {"transform", {{"sizeDelta", {120, 240}}, {"anchoredPosition", {500, 0}}}},
      {"components",
       nlohmann::json::array({{{"type", "BoxCollider2D"}, {"fields", {{"size", {120, 240}}}}}})}};
  Write(53, {TrickText("word", {-300, 0}, {"Words"}), words, door});
  Enter(53);
  auto* layout = Find("Words")->GetComponent<engine::HorizontalLayoutGroup>();
  EXPECT_TRUE(layout->reverseArrangement());
  // The reversed layout puts the second child on the left, while the child order in the template
  // stays the same.
  EXPECT_LT(At("Second").x, At("First").x);
  LanguageMgr::SetCurrentLanguage(Language::Chinese);
  // The flag changes together with the language, but the children move only when the layout is
  // rebuilt, hence the frames before the next check.
  EXPECT_FALSE(layout->reverseArrangement());
  Frames(2);  // rebuilt 0.01 s later
  EXPECT_LT(At("First").x, At("Second").x);
  Vec2 from = At("Sentence"), to = At("ExitDoor");
  // Measured in the level node, the finger goes from -300 to -280, 100 and 520. The last point is
  // inside the door, which spans 440 to 560.
  Drag(from, {from + Vec2{20, 0}, from + (to - from) * 0.5f, to + Vec2{20, 0}});
  Frames(2);
  EXPECT_FALSE(Find("Sentence")->activeSelf());
  EXPECT_TRUE(DoorOpen());
  // Unlike level 11, where the key stays visible, opening the door this way hides the Key group.
  EXPECT_FALSE(KeyShown());
}

TEST_F(TextContactTest, LevelSixtyJoinsItsWordsWithoutASpaceInChinese) {
  nlohmann::json words = {
      {"name", "Words"},
      {"transform", {{"sizeDelta", {600, 72}}, {"anchoredPosition", {0, -300}}}},
      {"components", nlohmann::json::array({{{"type", "HorizontalLayoutGroup"},
                                             {"fields", {{"spacing", 14}}}}})},
      {"children",
       nlohmann::json::array({{{"name", "First"}, {"transform", {{"sizeDelta", {100, 72}}}}},
                              {{"name", "Second"}, {"transform", {{"sizeDelta", {100, 72}}}}}})}};
  Write(60, {TrickText("word", {-300, 0}, {"Words"}), words});
  Enter(60, Language::Chinese);
  auto* layout = Find("Words")->GetComponent<engine::HorizontalLayoutGroup>();
  // The distance between centres less one width of 100 (half of each word) leaves the bare space
  // between them.
  auto gap = [&] { return At("Second").x - At("First").x - 100; };
  Frames(2);  // rebuilt 0.01 s later
  EXPECT_FLOAT_EQ(layout->spacing(), 0);
  EXPECT_NEAR(gap(), 0, 0.01f);
  // Going back to English twice shows that the authored spacing of 14 survives being set to 0.
  for (Language language : {Language::English, Language::OldChinese, Language::English}) {
    LanguageMgr::SetCurrentLanguage(language);
    Frames(2);
    EXPECT_NEAR(gap(), language == Language::English ? 14 : 0, 0.01f)
        << "language " << static_cast<int>(language);
  }
}

// Checks collider size and offset on entry in English and again after a switch to Old Chinese. No
// frame runs after the switch, so the refit has to happen within the language change itself.
TEST_F(TextContactTest, ALanguageChangeRefitsTheColliderByLevel) {
  struct Case {
    int level;
    const char* tag;
    Vec2 englishSize, englishOffset, otherSize, otherOffset;
  };
  // The default size of a trick text. A row that expects it with a zero offset says that the
  // collider stays as the template made it.
  const Vec2 authored{400, 72};
  const Case cases[] = {
      {11, "Untagged", {105, 87}, {202, 0}, {99, 87}, {105, 0}},
      {33, "Untagged", {480, 90}, {280, 0}, {310, 90}, {128, 0}},
      {35, "Untagged", {120, 72}, {340, 0}, {115, 72}, {177, 0}},
      {44, "Untagged", {170, 72}, {155, 0}, {100, 72}, {-64, 0}},
      {54, "Untagged", {70, 72}, {60, 0}, {58.5f, 72}, {0, 0}},
      {63, "Big", {188, 72}, {-95, 0}, {118, 72}, {-59, 0}},
      {63, "Small", {220, 72}, {110, 0}, {118, 72}, {59, 0}},
      {63, "Untagged", authored, {0, 0}, {118, 72}, {59, 0}},
      {79, "Untagged", {112, 72}, {156, 0}, {98, 72}, {25, 0}},
      {12, "Untagged", authored, {0, 0}, authored, {0, 0}},
  };
  // One text per case, named after its tag; level 63 holds three.
  std::map<int, std::vector<nlohmann::json>> levels;
  // Texts are collected by level first, because writing a level replaces its whole template: three
  // separate writes of level 63 would keep only the last text.
  for (const Case& c : cases) {
    nlohmann::json text = TrickText("", {0, 0});
    text["name"] = c.tag;
    text["tag"] = c.tag;
    levels[c.level].push_back(text);
  }
  for (const auto& [level, objects] : levels) Write(level, objects);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + c.tag);
    // Level 63 is entered once for each of its three rows, and each entry sets English again after
    // the previous row's switch.
    Enter(c.level, Language::English);
    EXPECT_EQ(Box(c.tag).size(), c.englishSize);
    EXPECT_EQ(Box(c.tag).offset(), c.englishOffset);
    LanguageMgr::SetCurrentLanguage(Language::OldChinese);
    EXPECT_EQ(Box(c.tag).size(), c.otherSize);
    EXPECT_EQ(Box(c.tag).offset(), c.otherOffset);
  }
}

}  // namespace
}  // namespace lumatoy::test
