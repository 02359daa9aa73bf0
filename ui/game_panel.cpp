/*
 * Keeps the play-screen overlay in step with the level held by GameMgr. Init copies scene
 * positions once, the start markers into Config and the home places of the reset and pause buttons
 * into fields, and Show later puts things back from those copies. Show is both the opening of the
 * panel and the GotoLevel listener, so it has to undo whatever the previous level left behind.
 * CreatePlayer builds the hero and hands it to GameMgr, while Close destroys it. Update passes the
 * idle counters, zeroed by Show, to IdleHintTip.
 */
#include "ui/game_panel.h"

#include "engine/content/instantiate.h"
#include "engine/content/template_error.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "net/game_net_work_http.h"
#include "startup/asset_mgr.h"
#include "ui/idle_hint_tip.h"
#include "ui/panel_util.h"
#include "ui/sound_mgr.h"
#include "ui/text_language.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

namespace {
constexpr int kCaptionText = 12;
// Each of these levels switches on the colliders of one button: hint on 56, reset on 68, pause on
// 75. On the last two, a press of that button also needs GameMgr's m_BtnClick.
constexpr int kSolidHintLevel = 56, kDragResetLevel = 68, kDragStopLevel = 75;
constexpr int kSecondStartA = 28, kSecondStartB = 29, kThirdStart = 74;
}  // namespace

void GamePanel::Reflect(engine::FieldVisitor& v) {
  v.Field("btn_Hint", btn_Hint);
  v.Field("btn_Reset", btn_Reset);
  v.Field("btn_Stop", btn_Stop);
  v.Field("firstpath", firstpath);
  v.Field("secendpath", secendpath);
  v.Field("thirdpath", thirdpath);
  v.Field("hintTips", hintTips);
  v.Field("m_ShowHint", m_ShowHint);
  v.Field("txt_Level", txt_Level);
}

void GamePanel::Init() {
  OnClickBtn(btn_Reset.Get(), &GamePanel::OnClickReset);
  OnClickBtn(btn_Hint.Get(), &GamePanel::OnClcikHint);
  OnClickBtn(btn_Stop.Get(), &GamePanel::OnClickStop);
  if (PanelUtil::Require(firstpath, UIName, "firstpath")) Config::StarPos = firstpath->transform().position();
  if (PanelUtil::Require(secendpath, UIName, "secendpath")) Config::StarPos2 = secendpath->transform().position();
  if (PanelUtil::Require(thirdpath, UIName, "thirdpath")) Config::StarPos3 = thirdpath->transform().position();
  // Show restores these local positions on each level entry, so a button dragged out of place is
  // back home for the next level.
  if (btn_Reset) pos = btn_Reset->transform().localPosition();
  if (btn_Stop) stoppos = btn_Stop->transform().localPosition();
}

// A multiple of ten belongs to the block it ends, hence the step back by one. Level 10 gives 9 /
// 10 = 0 and the first track, 11 gives 1 and the second, 20 gives 19 / 10 = 1 and still the
// second, 21 gives 2 and the first again.
const char* GamePanel::LevelMusic(int level) {
  int d = (level > 0 && level % 10 == 0 ? level - 1 : level) / 10;
  return d % 2 == 0 ? Config::Level1 : Config::Level2;
}

void GamePanel::SetColliderOn(const engine::Ref<engine::Button>& button, bool on) {
  if (!button) return;
  // Every box of the button: the hint button carries a sensor beside its solid box.
  for (auto* collider : button->gameObject().GetComponents<engine::BoxCollider2D>()) collider->SetEnabled(on);
}

void GamePanel::Show() {
  UIPanelBase::Show();
  GameMgr* gameMgr = GameMgr::Instance();
  m_CurLevel = gameMgr->m_CurLevel;
  if (txt_Level) txt_Level->SetText(kCaptionText, 1, {std::to_string(m_CurLevel)});
  // Before the first CreatePlayer there is no hero to move; CreatePlayer places a new one itself.
  if (p) {
    p->transform().SetPosition(Config::StartPointFor(m_CurLevel));
    gameMgr->m_CanMove = true;
  }
  // The comparison result is passed on every entry, so leaving level 68 for 69 also switches the
  // reset button's boxes off again.
  SetColliderOn(btn_Hint, m_CurLevel == kSolidHintLevel);
  SetColliderOn(btn_Reset, m_CurLevel == kDragResetLevel);
  SetColliderOn(btn_Stop, m_CurLevel == kDragStopLevel);
  if (btn_Reset) btn_Reset->transform().SetLocalPosition(pos);
  if (btn_Stop) btn_Stop->transform().SetLocalPosition(stoppos);
  SoundMgr::PlayBGM(LevelMusic(m_CurLevel));
  m_HintTipTime = 0;
  m_TouchTime = 0;
  m_ShowHint = true;
  PanelUtil::SetActive(btn_Hint, true);
  PanelUtil::SetActive(btn_Stop, true);
  PanelUtil::SetActive(hintTips, false);
  // Has to stay last: it overrides the hint button and m_ShowHint set just above, which would
  // otherwise come back on the end screen.
  ShowLevelParts(m_CurLevel != Config::EndLevel);
}

void GamePanel::ShowLevelParts(bool shown) {
  // The screen after the last level is no level: no "Level 999" caption, no hint to buy there.
  if (txt_Level) {
    // The caption's pill goes with its text (unless the text sits on the panel itself).
    engine::Transform* pill = txt_Level->transform().parent();
    // Without this fallback, hiding a caption that sits directly on the panel would deactivate the
    // whole panel.
    if (!pill || pill == &transform()) pill = &txt_Level->transform();
    pill->gameObject().SetActive(shown);
  }
  PanelUtil::SetActive(btn_Hint, shown);
  m_ShowHint = shown;
}

void GamePanel::Close() {
  UIPanelBase::Close();
  if (p) engine().Destroy(p.Get());
  p = nullptr;
}

void GamePanel::RegisterEvent() {
  Dispather* bus = Dispather::Instance();
  bus->AddEventListener(Config::GotoLevel, this, &GamePanel::Show);
  bus->AddEventListener(Config::CreatePlayer, this, &GamePanel::CreatePlayer);
  bus->AddEventListener(Config::EatHint, this, &GamePanel::EatHint);
}

// Mirrors RegisterEvent; a listener added there needs its removal here.
void GamePanel::RemoveEvent() {
  Dispather* bus = Dispather::Instance();
  bus->RemoveEventListener(Config::GotoLevel, this, &GamePanel::Show);
  bus->RemoveEventListener(Config::CreatePlayer, this, &GamePanel::CreatePlayer);
  bus->RemoveEventListener(Config::EatHint, this, &GamePanel::EatHint);
}

void GamePanel::OnClickReset(engine::Transform&) {
  GameMgr* gameMgr = GameMgr::Instance();
  // On level 68 the button is also dragged into the level; a drag is not a press.
  if (m_CurLevel == kDragResetLevel && !gameMgr->m_BtnClick) return;
  GameNetWorkHttp::SendEventLevels(m_CurLevel, 4, 1);
  gameMgr->ResetLevel();
  // Runs after the reset so that it reads the level state GameMgr holds by then.
  Show();
}

void GamePanel::OnClickStop(engine::Transform&) {
  if (m_CurLevel == kDragStopLevel && !GameMgr::Instance()->m_BtnClick) return;
  GameNetWorkHttp::SendEventLevels(m_CurLevel, 5, 1);
  UIMgr::Instance()->ShowUI("StopPanel");
}

void GamePanel::OnClcikHint(engine::Transform&) {
  GameNetWorkHttp::SendEventLevels(m_CurLevel, 7, 1);
  UIMgr::Instance()->ShowUI("HintPanel");
}

engine::GameObject* GamePanel::StartMarker(int level) const {
  if (level == kSecondStartA || level == kSecondStartB) return secendpath.Get();
  if (level == kThirdStart) return thirdpath.Get();
  return firstpath.Get();
}

void GamePanel::CreatePlayer() {
  GameMgr* gameMgr = GameMgr::Instance();
  const engine::ObjectTemplate* hero = AssetMgr::Instance()->LoadTemplate("Prefabs/Other/", "player_main");
  // Loaded before the old hero is destroyed, so a failed load leaves the present hero in play.
  if (!hero) {
    engine::Log::Error("GamePanel: the hero template \"player_main\" cannot be loaded");
    return;
  }
  // A second "CreatePlayer" without a level change must not leave two heroes behind.
  if (p) engine().Destroy(p.Get());
  try {
    p = engine::Instantiate(engine(), *hero, gameMgr->gameObject().parent());
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("GamePanel: the hero template is broken: ") + e.what());
    return;
  }
  // Takes the level from GameMgr, not from m_CurLevel, which is only refreshed in Show. A missing
  // marker leaves the hero where its template put it.
  if (engine::GameObject* marker = StartMarker(gameMgr->m_CurLevel)) p->transform().SetPosition(marker->transform().position());
  gameMgr->m_Player = p.Get();
}

void GamePanel::EatHint() {
  // Also stops the idle count in Update, so the tip cannot blink for a hidden button until Show
  // sets the flag again.
  m_ShowHint = false;
  PanelUtil::SetActive(hintTips, false);
  PanelUtil::SetActive(btn_Hint, false);
}

void GamePanel::Update() {
  IdleHintTip::Frame(engine(), hintTips, m_TouchTime, m_HintTipTime, m_ShowHint);
}

}  // namespace lumatoy
