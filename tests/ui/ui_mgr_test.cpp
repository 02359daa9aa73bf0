// UIMgr: loading panels once, the show/hide life cycle, draw order, bad templates, the fade-in.

#include <string>

#include "engine/content/component_registry.h"
#include "engine/core/game_object.h"
#include "level/game_mgr.h"
#include "ui/support/ui_fixture.h"
#include "ui/message_item.h"
#include "ui/ui_mgr.h"
#include "ui/ui_panel_base.h"

namespace lumatoy::test {
namespace {

/// A panel that counts its life-cycle calls; its registry name is set by the template.
class RecordingPanel : public UIPanelBase {
  LUMATOY_COMPONENT(RecordingPanel)

 public:
  // The template's "fields" block uses the key "name", so the field must be offered under that
  // same key, or UIPanelName would return an empty string.
  void Reflect(engine::FieldVisitor& v) override { v.Field("name", name); }
  std::string UIPanelName() const override { return name; }
  void Init() override { ++inits; }
  // Show and Close run the base version before counting, so the tests see the real hide and show
  // behaviour. Init, RegisterEvent and RemoveEvent only count.
  void Show() override {
    UIPanelBase::Show();
    ++shows;
  }
  void Close() override {
    UIPanelBase::Close();
    ++closes;
  }
  void RegisterEvent() override { ++registers; }
  void RemoveEvent() override { ++removes; }

  std::string name;
  int inits = 0, shows = 0, closes = 0, registers = 0, removes = 0;
};

nlohmann::json PanelTemplate(const std::string& name) {
  // One name goes to both the object and the component's field. The extra pair of braces around
  // the component makes "components" an array of one object; without it the JSON would be a plain
  // object.
  return {{"name", name},
          {"active", false},
          {"components", {{{"type", "RecordingPanel"}, {"fields", {{"name", name}}}}}}};
}

class UIMgrTest : public UiFixture {
 protected:
  // The panel type is registered and both templates are written before any test shows a panel. The
  // files have lower-case names, while the tests ask for "GamePanel" and "HintPanel".
  UIMgrTest() {
    engine().GetSystem<engine::ComponentRegistry>()->Register<RecordingPanel>();
    WriteTemplate("Panel/", "gamepanel", PanelTemplate("GamePanel"));
    WriteTemplate("Panel/", "hintpanel", PanelTemplate("HintPanel"));
    BuildCanvas();
    mgr = UIMgr::Instance();
  }
  // The cast gives null when ShowUI returns nothing and also when the panel is of another type, so
  // one null check in a test covers both.
  RecordingPanel* Show(const std::string& name) { return dynamic_cast<RecordingPanel*>(mgr->ShowUI(name)); }
  engine::GameObject* Panels() { return mgr->panels.Get(); }

  UIMgr* mgr = nullptr;
};

TEST_F(UIMgrTest, ShowHideShowInitsOnceAndRegistersOnEveryShow) {
  RecordingPanel* panel = Show("HintPanel");
  ASSERT_NE(panel, nullptr);
  mgr->HideUI("HintPanel");
  EXPECT_TRUE(panel->isHide);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  // Getting the same pointer back shows that hiding keeps the panel for reuse. Two shows and one
  // hide then give two registrations and one removal, with a single Init.
  EXPECT_EQ(Show("HintPanel"), panel);
  EXPECT_EQ(panel->inits, 1);
  EXPECT_EQ(panel->shows, 2);
  EXPECT_EQ(panel->registers, 2);
  EXPECT_EQ(panel->removes, 1);
  EXPECT_EQ(panel->closes, 1);
  EXPECT_EQ(Panels()->childCount(), 1u);  // made once
}

TEST_F(UIMgrTest, LastShownPanelIsOnTopAndHidingItLeavesTheOther) {
  RecordingPanel* game = Show("GamePanel");
  RecordingPanel* hint = Show("HintPanel");
  ASSERT_TRUE(game && hint);
  // The last child is the one on top, so draw order is read from the sibling order under Panels.
  EXPECT_EQ(Panels()->GetChild(Panels()->childCount() - 1), &hint->gameObject());
  mgr->HideUI("HintPanel");
  EXPECT_TRUE(game->gameObject().activeSelf());
  EXPECT_FALSE(game->isHide);
  // Hiding one panel must not unregister the events of another that stays visible.
  EXPECT_EQ(game->removes, 0);
  Show("GamePanel");  // shown again: back on top
  EXPECT_EQ(Panels()->GetChild(Panels()->childCount() - 1), &game->gameObject());
}

TEST_F(UIMgrTest, PopUpsStayAboveAPanelShownAfterThem) {
  RecordingPanel* game = Show("GamePanel");
  ASSERT_TRUE(game);
  engine::GameObject* first = Panels()->CreateChild("popup1");
  first->AddComponent<MessageItem>();
  engine::GameObject* second = Panels()->CreateChild("popup2");
  second->AddComponent<MessageItem>();
  // Both passes end with four children: the other panel at 0, the shown one at 1, the pop-ups at 2
  // and 3. The first pass adds HintPanel; the second moves GamePanel up from 0 without passing the
  // pop-ups, which also keep their own order.
  for (const char* name : {"HintPanel", "GamePanel"}) {  // newly loaded, then shown again
    RecordingPanel* panel = Show(name);
    ASSERT_TRUE(panel);
    size_t last = Panels()->childCount() - 1;
    EXPECT_EQ(Panels()->GetChild(last - 2), &panel->gameObject()) << name;
    EXPECT_EQ(Panels()->GetChild(last - 1), first) << name;
    EXPECT_EQ(Panels()->GetChild(last), second) << name;
  }
}

TEST_F(UIMgrTest, HidingAPanelNeverShownDoesNothing) {
  // Hiding must not load the panel first, so both the dictionary and the child list stay empty.
  mgr->HideUI("StopPanel");
  EXPECT_TRUE(mgr->panelDic.empty());
  EXPECT_EQ(Panels()->childCount(), 0u);
}

TEST_F(UIMgrTest, PanelThatCannotBeLoadedIsLoggedAndGivesNothing) {
  WriteTemplate("Panel/", "nopanel", {{"name", "NoPanel"}});  // no panel component
  WriteContent("DownLoad/AssetBundles/Panel/brokenpanel.bytes", "not a bundle");
  // Three ways to fail: no template written, an object without a panel component, and bytes that
  // are no bundle. The log has to name the panel in each case.
  for (const char* name : {"MissingPanel", "NoPanel", "BrokenPanel"}) {
    EXPECT_EQ(mgr->ShowUI(name), nullptr) << name;
    EXPECT_TRUE(LoggedError(name)) << name;
  }
  mgr->HideUI("NoPanel");
  EXPECT_EQ(Panels()->childCount(), 0u);  // nothing half-made is left behind
  EXPECT_TRUE(mgr->panelDic.empty());
}

TEST_F(UIMgrTest, FadeInRunsOnRealTimeWhilePausedAndThenFreesTheHero) {
  GameMgr* game = GameMgr::Instance();
  // Starting from false means that the true at the end can only come from the finished fade.
  game->m_CanMove = false;  // as a level entry leaves it
  engine().time().SetTimeScale(0);
  mgr->ShowBlack();
  EXPECT_EQ(mgr->group->alpha(), 0);
  // Three frames of 1/16 s make 0.1875 s, three quarters of the 0.25 s fade. With the time scale
  // at 0, a fade on game time would still be at alpha 0.
  Frames(3, 1.0f / 16);
  EXPECT_FLOAT_EQ(mgr->group->alpha(), 0.75f);
  EXPECT_TRUE(mgr->changeAlpha);
  EXPECT_FALSE(game->m_CanMove);
  Frames(1, 1.0f / 16);  // 0.25 s of real time in all
  EXPECT_EQ(mgr->group->alpha(), 1);
  EXPECT_FALSE(mgr->changeAlpha);
  EXPECT_TRUE(game->m_CanMove);
}

TEST_F(UIMgrTest, FadeInFollowsGameTimeWhenRunning) {
  engine().time().SetTimeScale(0.5f);
  mgr->ShowBlack();
  // Four frames are 0.25 s of real time but 0.125 s of game time at half speed, so the fade is
  // only half done. On real time it would have finished, as in the paused test.
  Frames(4, 1.0f / 16);
  EXPECT_FLOAT_EQ(mgr->group->alpha(), 0.5f);
  EXPECT_TRUE(mgr->changeAlpha);
}

}  // namespace
}  // namespace lumatoy::test
