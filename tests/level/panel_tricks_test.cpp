// The game panel's buttons as pieces of a level: the pause and reset buttons dragged on levels
// 75 and 68 (a drag does not press them, a tap does), the pause button stopping the blade it is
// dragged into, and the hint button that the hero eats on level 56.

#include <functional>

#include "level/support/trick_fixture.h"
#include "level/wind_special.h"
#include "ui/game_panel.h"
#include "ui/ui_mgr.h"
#include "ui/ui_panel_base.h"

namespace lumatoy::test {
namespace {

using nlohmann::json;

class PanelTrickTest : public TrickFixture {
 public:
  GamePanel& EnterWithPanel(int level, const json& pieces = json::array()) {
    WritePanels();
    Enter(level, pieces);
    auto* panel = dynamic_cast<GamePanel*>(UIMgr::Instance()->ShowUI("GamePanel"));
    EXPECT_NE(panel, nullptr);
    Frames(1);
    return *panel;
  }
  bool Reset() { return game().m_Reset; }
  bool Paused() {
    UIPanelBase* stop = UIMgr::Instance()->FindPanel("StopPanel");
    return stop && !stop->isHide;
  }
};

TEST_F(PanelTrickTest, DraggingAPanelButtonDoesNotPressItButATapDoes) {
  struct Case {
    int level;
    engine::Ref<engine::Button> GamePanel::*button;
    std::function<bool(PanelTrickTest&)> pressed;
  };
  const Case cases[] = {{75, &GamePanel::btn_Stop, [](PanelTrickTest& t) { return t.Paused(); }},
                        {68, &GamePanel::btn_Reset, [](PanelTrickTest& t) { return t.Reset(); }}};
  for (const Case& c : cases) {
    GamePanel& panel = EnterWithPanel(c.level);
    game().m_Reset = false;
    engine::GameObject& button = (panel.*c.button)->gameObject();
    engine::Vec2 start = Center(&button);
    Drag(start, {-600, -400});
    EXPECT_FALSE(c.pressed(*this)) << c.level;
    EXPECT_TRUE(game().m_BtnClick);
    // It follows the finger from where the drag began: the first step of ten.
    EXPECT_NEAR(Center(&button).x, start.x - 540, 1) << "the button followed the finger";
    Tap(Center(&button));
    EXPECT_TRUE(c.pressed(*this)) << c.level;
    UIMgr::Instance()->HideUI("StopPanel");
  }
}

TEST_F(PanelTrickTest, ThePauseButtonDraggedIntoABladeStopsIt) {
  json blade = Piece("Blade", {900, 500}, {Box({200, 40}, true), json{{"type", "WindSpecial"}}});
  blade["tag"] = "Wind";
  GamePanel& panel = EnterWithPanel(75, json::array({blade}));
  auto* wind = Find("Blade")->GetComponent<WindSpecial>();
  engine::GameObject& stop = panel.btn_Stop->gameObject();
  engine::Vec2 from = Center(&stop);
  engine::Vec2 to = Center(Find("Blade"));
  input().TouchDown(0, from);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    input().TouchMove(0, from + (to - from) * (static_cast<float>(i) / 10));
    Frames(1);
  }
  Frames(2);
  EXPECT_TRUE(wind->m_StopGame);
  EXPECT_FALSE(stop.activeSelf()) << "the blade takes the button";
  input().TouchUp(0, to);
  Frames(1);
  EXPECT_TRUE(game().m_BtnClick)
      << "a drag cut short by the button hiding leaves the button working";
  EnterWithPanel(75, json::array({blade}));
  Tap(Center(&stop));
  EXPECT_TRUE(Paused());
}

TEST_F(PanelTrickTest, LevelFiftySixTheHeroEatsTheSolidHintButton) {
  GamePanel& panel = EnterWithPanel(56);
  engine::GameObject& hint = panel.btn_Hint->gameObject();
  engine::Vec2 at = Center(&hint);
  AddBlock({at.x - 400, at.y - 78}, {600, 20});  // a ledge level with the button
  hero->transform().SetPosition({at.x - 300, at.y - 68 + 55, 0});
  Frames(2);
  input().PressKey(engine::Key::D);
  Seconds(0.6f);
  input().ReleaseKey(engine::Key::D);
  Frames(1);
  EXPECT_FALSE(hint.activeSelf()) << "eaten";
  EXPECT_LT(Center(hero).x, at.x - 65) << "the button was solid: the hero did not walk through it";
}

}  // namespace
}  // namespace lumatoy::test
