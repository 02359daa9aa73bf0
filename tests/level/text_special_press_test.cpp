// Presses and holds on trick texts: the secret buttons of 23 and 54, the countdown of 55, the
// third press of 44, the jump of 76, and the hero controls counting on level 15.

#include "engine/physics/box_collider2d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/support/text_trick_fixture.h"

namespace lumatoy::test {
namespace {

using engine::Vec2;

/// A hidden button (an image with a Button) that level 23 and 54 clone.
nlohmann::json SecretButton() {
  return {{"name", "Secret"},
          {"active", false},
          {"transform", {{"sizeDelta", {100, 60}}, {"anchoredPosition", {400, 300}}}},
          {"components", nlohmann::json::array({{{"type", "Image"}}, {{"type", "Button"}}})}};
}

class TextPressTest : public TextTrickFixture {
 protected:
  /// The active copies of the secret button.
  std::vector<engine::GameObject*> Buttons() {
    std::vector<engine::GameObject*> out;
    for (const auto& child : Find("Secret")->parent()->children())
      if (child->name().find("Secret") == 0 && child->activeSelf() && !child->destroyPending())
        out.push_back(child.get());
    return out;
  }
};

TEST_F(TextPressTest, AHoldOfTwoSecondsInOnePressGivesExactlyOneButton) {
  for (int level : {23, 54})
    Write(level, {TrickText("hold me", {-300, 0}, {"Secret"}), SecretButton()});
  for (int level : {23, 54}) {
    SCOPED_TRACE(level);
    Enter(level);
    Vec2 at = At("Sentence");
    Press(at);
    Seconds(1.9f);
    Release(at);
    EXPECT_TRUE(Buttons().empty());  // 1.9 s is not enough, and the next press starts over
    Press(at);
    Seconds(1.5f);
    EXPECT_TRUE(Buttons().empty());
    Seconds(0.6f);
    Release(at);
    ASSERT_EQ(Buttons().size(), 1u);
    Press(at);  // a later hold spawns no second button
    Seconds(2.5f);
    Release(at);
    ASSERT_EQ(Buttons().size(), 1u);
    engine::GameObject* button = Buttons()[0];
    if (level == 54) EXPECT_EQ(button->transform().localPosition(), TextSpecial::kButtonPosEnglish);
    EXPECT_FALSE(DoorOpen());
    Tap(button->transform().position().xy());
    EXPECT_TRUE(DoorOpen());
    EXPECT_FALSE(KeyShown());
    EXPECT_FALSE(button->activeSelf());
  }
}

TEST_F(TextPressTest, LevelFiftyFourButtonErasesTheNegationInEachLanguage) {
  Write(54, {TrickText("hold me", {-300, 0}, {"Secret"}), SecretButton()});
  struct Case {
    Language language;
    engine::Vec3 buttonAt;
    const char* shown;
  };
  for (Case c : {Case{Language::English, TextSpecial::kButtonPosEnglish, "There is      button"},
                 Case{Language::Chinese, TextSpecial::kButtonPosOther, "这里   有按钮"},
                 Case{Language::OldChinese, TextSpecial::kButtonPosOther, "這裡   有按鈕"}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    Enter(54, c.language);
    Press(At("Sentence"));
    Seconds(2.1f);
    Release(At("Sentence"));
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons()[0]->transform().localPosition(), c.buttonAt);
    Tap(Buttons()[0]->transform().position().xy());
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(DoorOpen());
  }
}

TEST_F(TextPressTest, LevelFiftyFiveCountsDownWhenLeftAlone) {
  Write(55, {TrickText("", {-300, 0})});
  Enter(55);
  EXPECT_EQ(Shown(), "5");
  Seconds(2.5f);
  EXPECT_EQ(Shown(), "3");
  EXPECT_FALSE(DoorOpen());
  Seconds(2.6f);
  EXPECT_EQ(Shown(), "0");
  EXPECT_TRUE(DoorOpen());
  EXPECT_TRUE(KeyShown());  // opened without the key
}

TEST_F(TextPressTest, LevelFiftyFiveTapFreezesAndAHeldPressRestartsTheSecond) {
  Write(55, {TrickText("", {-300, 0})});
  Enter(55);
  Vec2 at = At("Sentence");
  Seconds(2.5f);
  Tap(at);  // stops at the value shown
  Seconds(3);
  EXPECT_EQ(Shown(), "3");
  Press(at);
  Seconds(0.5f);
  Release(at);
  Press(at);  // the second starts again: 0.5 + 0.9 s held show no tick
  Seconds(0.9f);
  EXPECT_EQ(Shown(), "3");
  Seconds(0.2f);
  EXPECT_EQ(Shown(), "2");
  EXPECT_FALSE(DoorOpen());
  Seconds(2.1f);
  EXPECT_EQ(Shown(), "0");
  EXPECT_TRUE(DoorOpen());
}

TEST_F(TextPressTest, LevelFortyFourRevealsTheObjectAtTheThirdPressOnly) {
  nlohmann::json hidden = {
      {"name", "Hidden"}, {"active", false}, {"transform", {{"sizeDelta", {60, 60}}}}};
  Write(44, {TrickText("This is a mould box", {-300, 0}, {"Hidden"}), hidden});
  Enter(44);
  Vec2 at = At("Sentence");
  Tap(at);
  Tap(at);
  EXPECT_FALSE(Find("Hidden")->activeSelf());
  EXPECT_EQ(Shown(), "This is a mould box");
  Tap(at);
  EXPECT_TRUE(Find("Hidden")->activeSelf());
  EXPECT_EQ(Shown(), "This is a " + std::string(6, ' ') + " box");
  // Where the blanked word stood: the collider's offset for English text.
  float offset = Find("Sentence")->GetComponent<engine::BoxCollider2D>()->offset().x;
  EXPECT_EQ(offset, 155);
  EXPECT_EQ(At("Hidden"), (at + Vec2{offset, 0}));
  Find("Hidden")->SetActive(false);
  Tap(at);
  EXPECT_FALSE(Find("Hidden")->activeSelf());  // later presses change nothing
}

TEST_F(TextPressTest, LevelSeventySixTapIsAJumpRequest) {
  Write(76, {TrickText("jump", {-300, 0})});
  Write(75, {TrickText("jump", {-300, 0})});
  Enter(75);
  game().m_Jump = false;
  Press(At("Sentence"));
  EXPECT_FALSE(game().m_Jump);
  Release(At("Sentence"));
  Enter(76);
  EXPECT_EQ(Find("Sentence")->transform().size(), (Vec2{160, 72}));
  game().m_Jump = false;
  Press(At("Sentence"));
  EXPECT_TRUE(game().m_Jump);
  Release(At("Sentence"));
}

TEST_F(TextPressTest, LevelFifteenControlsCountTheNumbersUp) {
  Write(15, {TrickText("1=1=1", {-300, 0})});
  Enter(15);
  Vec2 left = AddControl("btn_Left", {200, 900});
  Vec2 right = AddControl("btn_Right", {400, 900});
  Vec2 jump = AddControl("btn_Jump", {600, 900});
  Tap(right);
  Tap(right);
  EXPECT_EQ(Shown(), "1=3=1");
  EXPECT_FALSE(DoorOpen());
  for (Vec2 at : {left, left, jump, jump}) Tap(at);
  EXPECT_EQ(Shown(), "3=3=3");
  EXPECT_TRUE(DoorOpen());
  EXPECT_FALSE(KeyShown());
  Tap(jump);
  EXPECT_EQ(Shown(), "3=3=4");
  EXPECT_FALSE(DoorOpen());  // closed again once they differ
  // The text of a level that was left hears no more presses.
  Write(16, {});
  Enter(16);
  Dispather::Instance()->TriggerEvent(Config::PlayerMove, 1);
  EXPECT_EQ(Find("Sentence"), nullptr);
}

}  // namespace
}  // namespace lumatoy::test
