// Dragging and turning trick texts through the engine's pointer routing.

#include "engine/ui/canvas.h"
#include "level/support/text_trick_fixture.h"
#include "ui/ui_mgr.h"

namespace lumatoy::test {
namespace {

using engine::Vec2;

class TextDragTest : public TextTrickFixture {};

TEST_F(TextDragTest, DragLevelsMoveTheirTextOrTheCover) {
  struct Case {
    int level;
    const char* moved;  // the object that follows the finger, or nullptr
  };
  const Case cases[] = {{6, "Sentence"},  {53, "Sentence"}, {60, "Sentence"},
                        {63, "Sentence"}, {80, "Cover"},    {7, nullptr}};
  std::vector<nlohmann::json> objects = {TrickText("drag me", {-300, 0}, {"Cover", "Code"}),
                                         TextObject("Cover", "", {300, 0}, {200, 100}),
                                         TextObject("Code", "", {300, 0}, {200, 100})};
  for (const Case& c : cases) Write(c.level, objects);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Enter(c.level);
    Vec2 sentence = At("Sentence"), cover = At("Cover");
    // The drag begins at the first move (past the threshold); from there the text follows.
    Drag(sentence, {sentence + Vec2{20, 0}, sentence + Vec2{120, 50}, sentence + Vec2{220, -80}});
    std::string moved = c.moved ? c.moved : "";
    Vec2 shift{200, -80};
    EXPECT_EQ(At("Sentence"), moved == "Sentence" ? sentence + shift : sentence);
    EXPECT_EQ(At("Cover"), moved == "Cover" ? cover + shift : cover);
  }
}

TEST_F(TextDragTest, LevelEightyShowsItsDrawnCodeUnderTheCover) {
  Write(80, {TrickText("", {-300, 0}, {"Cover", "Code"}), TextObject("Cover", "", {300, 0}),
             TextObject("Code", "", {300, 0})});
  Enter(80);
  ASSERT_EQ(game().m_AnsList.size(), 3u);
  std::string code;
  for (int digit : game().m_AnsList) {
    EXPECT_TRUE(digit >= 0 && digit <= 9);
    code += std::to_string(digit);
  }
  EXPECT_EQ(Shown("Code"), code);
  EXPECT_EQ(trick().ansList, game().m_AnsList);
  // Enabled again, it publishes the same digits.
  std::vector<int> drawn = game().m_AnsList;
  game().m_AnsList.clear();
  Find("Sentence")->SetActive(false);
  Find("Sentence")->SetActive(true);
  EXPECT_EQ(game().m_AnsList, drawn);
  EXPECT_EQ(Shown("Code"), code);
}

class TextRotateTest : public TextTrickFixture {
 protected:
  /// Drags from above the text's centre sideways by `dx` in four steps; the text turns by -2 dx.
  void TurnFromAbove(float dx) {
    Vec2 from = At("Sentence") + Vec2{0, 20};
    Drag(from, {from + Vec2{dx * 0.25f, 0}, from + Vec2{dx * 0.5f, 0}, from + Vec2{dx * 0.75f, 0},
                from + Vec2{dx, 0}});
  }
  float Angle() { return Find("Sentence")->transform().localEulerAngles().z; }
};

TEST_F(TextRotateTest, UpsideDownWithinFifteenDegreesOpensTheDoor) {
  struct Case {
    float dx;
    float angle;
    bool opens;
  };
  Write(18, {TrickText("turn me", {0, 0})});
  for (Case c : {Case{-83, 166, true}, Case{-82.5f, 165, false}, Case{83, -166, true},
                 Case{-40, 80, false}}) {
    SCOPED_TRACE(c.dx);
    Enter(18);
    TurnFromAbove(c.dx);
    EXPECT_FLOAT_EQ(Angle(), c.angle);
    EXPECT_EQ(DoorOpen(), c.opens);
    EXPECT_EQ(KeyShown(), !c.opens);
  }
}

TEST_F(TextRotateTest, CirclingBelowAndBesideTurnsTheSameWayAsTheFinger) {
  Write(18, {TrickText("turn me", {0, 0})});
  Enter(18);
  // Below the centre, moving right turns counter-clockwise (positive), as above moving left does.
  Vec2 below = At("Sentence") + Vec2{-100, -20};
  Drag(below, {below + Vec2{20, 0}, below + Vec2{40, 0}});
  EXPECT_FLOAT_EQ(Angle(), 80);
  // Left of the centre, moving down turns counter-clockwise too (the text now stands nearly
  // upright, so the press lands just left of its centre line).
  Vec2 left = At("Sentence") + Vec2{-10, 50};
  Drag(left, {left + Vec2{0, -15}});
  EXPECT_FLOAT_EQ(Angle(), 110);
}

TEST_F(TextRotateTest, AWorldSpaceCanvasTurnsNothing) {
  Write(18, {TrickText("turn me", {0, 0})});
  Enter(18);
  UIMgr::Instance()->canvas->SetRenderMode(engine::CanvasRenderMode::WorldSpace);
  TurnFromAbove(-83);
  EXPECT_EQ(Angle(), 0);
  EXPECT_FALSE(DoorOpen());
}

}  // namespace
}  // namespace lumatoy::test
