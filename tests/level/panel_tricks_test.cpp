// The game panel's buttons as pieces of a level: the pause button dragged on level 75 (a drag
// does not pause, a tap does; a blade's sensor meets it as "Stop"), and the hint button that
// the hero eats on level 56.

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "level/support/trick_fixture.h"
#include "ui/game_panel.h"
#include "ui/ui_mgr.h"
#include "ui/ui_panel_base.h"

namespace lumatoy::test {
namespace {

using nlohmann::json;

class PanelTrickTest : public TrickFixture {
 protected:
  GamePanel& EnterWithPanel(int level, const json& pieces = json::array()) {
    WritePanels();
    Enter(level, pieces);
    auto* panel = dynamic_cast<GamePanel*>(UIMgr::Instance()->ShowUI("GamePanel"));
    EXPECT_NE(panel, nullptr);
    Frames(1);
    return *panel;
  }
  bool Paused() {
    UIPanelBase* stop = UIMgr::Instance()->FindPanel("StopPanel");
    return stop && !stop->isHide;
  }
};

TEST_F(PanelTrickTest, LevelSeventyFiveDraggingThePauseButtonDoesNotPauseButATapDoes) {
  GamePanel& panel = EnterWithPanel(75);
  engine::GameObject& stop = panel.btn_Stop->gameObject();
  engine::Vec2 start = Center(&stop);
  Drag(start, {-600, -400});
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(game().m_BtnClick);
  // It follows the finger from where the drag began: the first step of ten.
  EXPECT_NEAR(Center(&stop).x, start.x - 540, 1) << "the button followed the finger";
  Tap(Center(&stop));
  EXPECT_TRUE(Paused());
}

/// Remembers the tags of the sensors' visitors, as a blade's handler sees them.
class TagRecorder : public engine::Component {
  LUMATOY_COMPONENT(TagRecorder)
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    tags.push_back(other->gameObject().tag());
  }
  std::vector<std::string> tags;
};

TEST_F(PanelTrickTest, ThePauseButtonDraggedIntoABladeMeetsItAsStop) {
  GamePanel& panel =
      EnterWithPanel(75, json::array({Piece("Blade", {900, 500}, {Box({200, 40}, true)})}));
  engine::GameObject* blade = Find("Blade");
  auto* recorder = blade->AddComponent<TagRecorder>();
  engine::GameObject& stop = panel.btn_Stop->gameObject();
  engine::Vec2 from = Center(&stop);
  input().TouchDown(0, from);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    input().TouchMove(0, from + (Center(blade) - from) * (static_cast<float>(i) / 10));
    Frames(1);
  }
  Frames(2);
  EXPECT_NE(std::find(recorder->tags.begin(), recorder->tags.end(), "Stop"), recorder->tags.end());
  input().TouchUp(0, Center(blade));
  Frames(1);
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
