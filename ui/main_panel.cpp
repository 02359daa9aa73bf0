/*
 * Runs the main menu and, on a first launch, a short physics scene in place of its buttons. Init
 * creates the scene, fills empty references from it and remembers where Player and Tex stand. Show
 * puts both back, freezes the player and chooses between scene and buttons from the saved flags.
 * isFirstStart links Show to Update: while it is set, Update counts the time and then lets the
 * player fall.
 */
#include "ui/main_panel.h"

#include "engine/content/instantiate.h"
#include "engine/content/template_error.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/game_mgr.h"
#include "level/game_type.h"
#include "net/game_net_work_http.h"
#include "startup/asset_mgr.h"
#include "ui/panel_util.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

namespace {
constexpr const char* kHotFolder = "Prefabs/Other/";
constexpr const char* kHotName = "hotprefab";
constexpr int kDrawLinePointRecord = 8;
}  // namespace

void MainPanel::Reflect(engine::FieldVisitor& v) {
  v.Field("btn_Main", btn_Main);
  v.Field("btn_DrawLine", btn_DrawLine);
  v.Field("btn_Exit", btn_Exit);
  v.Field("btn_Setting", btn_Setting);
  v.Field("Player", Player);
  v.Field("Tex", Tex);
  v.Field("Tittle", Tittle);
  v.Field("Btn", Btn);
  v.Field("obj_New", obj_New);
  v.Field("CG", CG);
}

void MainPanel::Init() {
  OnClickBtn(btn_Main.Get(), &MainPanel::OnBtnMain);
  // Both mode buttons share one handler, which tells them apart by object name.
  OnClickBtn(btn_DrawLine.Get(), &MainPanel::OnBtnMain);
  OnClickBtn(btn_Setting.Get(), &MainPanel::OnBtnSetting);
  OnClickBtn(btn_Exit.Get(), &MainPanel::OnBtnExit);
  // Has to come before the positions are saved below, because it may be what supplies Tex and
  // Player.
  CreateOpeningScene();
  if (Tex) pos = Tex->transform().localPosition();
  if (Player) playerpos = Player->transform().localPosition();
}

void MainPanel::CreateOpeningScene() {
  const engine::ObjectTemplate* hot = AssetMgr::Instance()->LoadTemplate(kHotFolder, kHotName);
  if (!hot) {
    engine::Log::Error("MainPanel: the opening scene \"hotprefab\" cannot be loaded; the menu shows its buttons");
    return;
  }
  try {
    m_Hot = engine::Instantiate(engine(), *hot, nullptr);
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("MainPanel: the opening scene is broken: ") + e.what());
    return;
  }
  auto take = [this](engine::Ref<engine::GameObject>& field, const char* name) {
    // A reference the panel's own template already set wins; the scene fills just the empty ones.
    if (!field) field = m_Hot->FindDeep(name);
  };
  take(CG, "CG");
  take(Player, "Player");
  take(Tex, "Tex");
}

void MainPanel::SetPlayerBodyType(bool dynamic) {
  if (!Player) return;
  if (auto* body = Player->GetComponent<engine::Rigidbody2D>())
    body->SetBodyType(dynamic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Static);
}

void MainPanel::Show() {
  UIPanelBase::Show();
  if (Tex) Tex->transform().SetLocalPosition(pos);
  if (Player) Player->transform().SetLocalPosition(playerpos);
  // Static holds the player at its start position until Update makes the body dynamic.
  SetPlayerBodyType(false);
  bool first = PrefsUtil::GetBool(PrefsKeys::FirstMainLogin, PrefsKeys::FirstLoginDefault);
  if (first) {
    isFirstStart = true;
    time = 0;
    // Cleared as soon as it is read, so a later Show goes straight to the buttons even if the
    // scene was cut short.
    PrefsUtil::SetBool(PrefsKeys::FirstMainLogin, false);
  }
  // Without an opening scene the first launch still needs the buttons.
  bool playScene = first && CG;
  PanelUtil::SetActive(CG, playScene);
  PanelUtil::SetActive(Btn, !playScene);
  // Stops the countdown started above when there is no scene to play.
  if (!playScene) isFirstStart = false;
  PanelUtil::SetActive(obj_New, PrefsUtil::GetBool(PrefsKeys::FirstLineLogin, PrefsKeys::FirstLoginDefault));
  int maxLevel = PrefsUtil::GetInt(PrefsKeys::MainMaxLevel, PrefsKeys::MaxLevelDefault);
  // The comparison is strict: a saved level of 20 keeps the button hidden, 21 shows it.
  PanelUtil::SetActive(btn_DrawLine, maxLevel > kDrawLineUnlock);
}

void MainPanel::Close() {
  UIPanelBase::Close();
  PanelUtil::SetActive(CG, false);
  // Without this, Update would go on counting and drop the player after the menu has closed.
  isFirstStart = false;
}

void MainPanel::Update() {
  if (!isFirstStart) return;
  // The opening scene waits while the privacy notice stands in front of it: a player reading
  // the notice would otherwise miss the scene and find himself walked into level 1.
  if (UIPanelBase* notice = UIMgr::Instance()->FindPanel(kPrivacyPanelName); notice && !notice->isHide) return;
  // Time adds up frame by frame: at 0.15 s a frame the total is 0.15, then 0.30, so the drop comes
  // on the second frame.
  time += engine().time().deltaTime();
  if (time >= kDropDelay) {
    isFirstStart = false;
    SetPlayerBodyType(true);
  }
}

void MainPanel::OnBtnMain(engine::Transform& t) {
  HideUI();
  GameType type = GameType::maozi;
  // The clicked object's name decides the mode, so renaming the draw-line button in the template
  // to something without "Line" would make it open trick mode.
  if (t.gameObject().name().find("Line") != std::string::npos) {
    type = GameType::drawline;
    GameNetWorkHttp::SendEventPointRecord(kDrawLinePointRecord);
    // Show reads this flag for obj_New, so the marker is gone once draw-line mode has been opened.
    PrefsUtil::SetBool(PrefsKeys::FirstLineLogin, false);
  }
  // Set before the level select opens, because LevelPanel::Show compares the game type to decide
  // whether to choose a new page.
  GameMgr::Instance()->SetGameType(static_cast<int>(type));
  UIMgr::Instance()->ShowUI("LevelPanel");
}

void MainPanel::OnBtnSetting(engine::Transform&) { UIMgr::Instance()->ShowUI("SettingPanel"); }

void MainPanel::OnBtnExit(engine::Transform&) { UIMgr::Instance()->ShowUI("ExitPanel"); }

}  // namespace lumatoy
