/*
 * Shows one hint page at a time and handles the ways to get another: a bulb, an advertisement or a
 * skip. Show is the common refresh: handlers that stay on the panel change the page, the unlocked
 * count or the bulbs and then call it again. The panel's m_HintNum is the page being read, counted
 * from 1, while GameMgr's m_HintNum is how many are unlocked. In drawline mode m_LineHint takes
 * their place, and the hint is given by hiding the panel and raising ShowHint. Advertisement
 * results arrive later through callbacks.
 */
#include "ui/hint_panel.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "foundation/dispather.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "net/game_net_work_http.h"
#include "sdk/sdk_mgr.h"
#include "ui/language_mgr.h"
#include "ui/panel_util.h"
#include "ui/text_language.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

namespace {
constexpr int kNoHintYetText = 16, kLineHintShownText = 49, kTitleText = 14;
constexpr int kHintAdPlace = 6, kSkipAdPlace = 7;

// Read from the preferences on each call, so there is no cached count to keep in step with the
// spending in OnClickHint.
int Bulbs() { return PrefsUtil::GetInt(PrefsKeys::Light, PrefsKeys::LightDefault); }
}  // namespace

void HintPanel::Reflect(engine::FieldVisitor& v) {
  v.Field("btn_Close", btn_Close);
  v.Field("btn_Hint", btn_Hint);
  v.Field("btn_AD", btn_AD);
  v.Field("btn_Jump", btn_Jump);
  v.Field("btn_Left", btn_Left);
  v.Field("btn_Right", btn_Right);
  v.Field("adloading", adloading);
  v.Field("txtTittle", txtTittle);
  v.Field("txtDesc", txtDesc);
  v.Field("txtLightNum", txtLightNum);
  v.Field("bg", bg);
}

void HintPanel::Init() {
  OnClickBtn(btn_Close.Get(), &HintPanel::OnClickClose);
  OnClickBtn(btn_Hint.Get(), &HintPanel::OnClickHint);
  OnClickBtn(btn_AD.Get(), &HintPanel::OnClickAD);
  OnClickBtn(btn_Jump.Get(), &HintPanel::OnClickJump);
  OnClickBtn(btn_Left.Get(), &HintPanel::OnClickLeft);
  OnClickBtn(btn_Right.Get(), &HintPanel::OnClickRight);
  if (txtTittle) txtTittle->SetText(kTitleText, 1);
}

bool HintPanel::DrawLineMode() const { return m_GameType == static_cast<int>(GameType::drawline); }

// A new level starts on its newest unlocked hint: with 2 unlocked, m_HintNum becomes 2 and
// m_LineHint 0. The same level in another mode only raises m_LineHint, and the same level in the
// same mode keeps the page last read. m_GameType is updated last because the comparison needs the
// previous mode.
void HintPanel::SyncLevel() {
  GameMgr* gameMgr = GameMgr::Instance();
  if (m_CurLevel != gameMgr->m_CurLevel) {
    m_CurLevel = gameMgr->m_CurLevel;
    m_LineHint = 0;
    m_HintNum = gameMgr->m_HintNum;
  } else if (m_GameType != gameMgr->m_GameType) {
    ++m_LineHint;
  }
  m_GameType = gameMgr->m_GameType;
}

void HintPanel::Show() {
  UIPanelBase::Show();
  engine().time().SetTimeScale(0);
  // Must precede the checks below, since DrawLineMode and m_CurLevel get their values here.
  SyncLevel();
  GameMgr* gameMgr = GameMgr::Instance();
  bool keepsRunning = !DrawLineMode() && m_CurLevel == kRunningLevel;
  // On the level that keeps running, the background lets touches through so the level can still be
  // played under the panel.
  if (bg) bg->SetRaycastTarget(!keepsRunning);
  if (keepsRunning) engine().time().SetTimeScale(1);
  // Comes before the arrows because it may clamp m_HintNum. With page 4 but only 2 unlocked, the
  // page becomes 2, so the left arrow shows and the right one does not.
  ShowDescription();
  int unlocked = gameMgr->m_HintNum;
  PanelUtil::SetActive(btn_Left, unlocked > 1 && m_HintNum > 1);
  PanelUtil::SetActive(btn_Right, unlocked > 1 && m_HintNum < unlocked);
  int bulbs = Bulbs();
  if (txtLightNum) txtLightNum->SetText(std::to_string(bulbs));
  PanelUtil::SetActive(btn_Jump, DrawLineMode() ? m_LineHint > 0 : !gameMgr->CheckHint());
  // Hint and advertisement buttons exclude each other: one bulb or more offers the first, none the
  // second.
  PanelUtil::SetActive(btn_Hint, bulbs > 0);
  PanelUtil::SetActive(btn_AD, bulbs <= 0);
  PanelUtil::SetActive(adloading, bulbs <= 0);
}

// The case of no unlocked hints is handled before the clamp, because std::clamp is undefined when
// its upper bound is below the lower one.
void HintPanel::ShowDescription() {
  if (!txtDesc) return;
  GameMgr* gameMgr = GameMgr::Instance();
  if (DrawLineMode()) {
    txtDesc->SetText(m_LineHint > 0 ? kLineHintShownText : kNoHintYetText, 1);
  } else if (gameMgr->m_HintNum <= 0) {
    txtDesc->SetText(kNoHintYetText, 1);
  } else {
    // The page always names an unlocked hint, whatever the stored counts say.
    m_HintNum = std::clamp(m_HintNum, 1, gameMgr->m_HintNum);
    // Pages count from 1 and GetHint from 0, so page 2 asks for index 1.
    txtDesc->SetText(gameMgr->GetHint(m_HintNum - 1), LanguageMgr::kHintType);
  }
}

void HintPanel::OnClickHint(engine::Transform&) {
  int bulbs = Bulbs();
  if (bulbs <= 0) return;  // the button is hidden then; a stray press must not go below zero
  PrefsUtil::SetInt(PrefsKeys::Light, bulbs - 1);
  if (DrawLineMode()) {
    // Raised before the panel goes, so the next Show offers the skip button and the text for a
    // hint already shown.
    ++m_LineHint;
    HideThroughManager();
    Dispather::Instance()->TriggerEvent(Config::ShowHint);
  } else {
    GameMgr* gameMgr = GameMgr::Instance();
    gameMgr->ChangeHint();
    // Turn to the hint just bought (the last one when the level has no further hint).
    m_HintNum = gameMgr->m_HintNum;
    Show();
  }
  PulseBulbs();
}

void HintPanel::PulseBulbs() {
  if (!txtLightNum) return;
  engine::Transform& t = txtLightNum->transform();
  // A second press during the pulse would otherwise start from an enlarged scale, say 1.5, and the
  // yoyo would return to 1.5 instead of 1.
  if (auto* tweens = engine().GetSystem<engine::TweenSystem>()) tweens->Kill(&t.gameObject());
  t.SetLocalScale({1, 1, 1});
  // Unscaled: the panel pauses the game while it is open.
  engine::Tween::Scale(t, 2, 0.2f).SetLoops(2, engine::LoopType::Yoyo).SetUpdate(true);
}

void HintPanel::OnClickAD(engine::Transform&) {
  // With no further hint to unlock, no advertisement is started, so the player does not watch one
  // for nothing.
  if (!GameMgr::Instance()->CheckHint()) return;
  GameNetWorkHttp::SendEventADRecord(kHintAdPlace, 1);
  GameNetWorkHttp::SendEventLevels(m_CurLevel, 8, 1);
  // The result may arrive after the panel is destroyed; the reference then tests false and the
  // callback does nothing.
  engine::Ref<HintPanel> self(this);
  SDKMgr::ShowRewardedAd(
      [self](RewardAdCallBack callback, bool reward) {
        if (self) self->OnRewardCallBack(callback, reward);
      },
      !DrawLineMode());
}

void HintPanel::ShowAdFailure(RewardAdCallBack callback, bool reward) {
  if (!txtDesc || !isActiveAndEnabled()) return;
  bool closedEarly = callback == RewardAdCallBack::OnAdClosed && !reward;
  txtDesc->SetText(closedEarly ? kNoRewardText : kNoAdText, 1);
}

void HintPanel::OnRewardCallBack(RewardAdCallBack callback, bool reward) {
  if (callback != RewardAdCallBack::OnAdClosed || !reward) return ShowAdFailure(callback, reward);
  if (DrawLineMode()) {
    // Set rather than counted up as in OnClickHint; the readers only test for more than zero, so
    // both give the same display.
    m_LineHint = 1;
    HideThroughManager();
    Dispather::Instance()->TriggerEvent(Config::ShowHint);
    return;
  }
  GameNetWorkHttp::SendEventADRecord(kHintAdPlace, 2);
  GameMgr* gameMgr = GameMgr::Instance();
  gameMgr->ChangeHint();
  m_HintNum = gameMgr->m_HintNum;
  Show();
}

void HintPanel::OnClickJump(engine::Transform&) {
  GameNetWorkHttp::SendEventADRecord(kSkipAdPlace, 1);
  GameNetWorkHttp::SendEventLevels(m_CurLevel, 9, 1);
  engine().time().SetTimeScale(1);
  engine::Ref<HintPanel> self(this);
  SDKMgr::ShowRewardedAd(
      [self](RewardAdCallBack callback, bool reward) {
        if (self) self->OnJumpCallBack(callback, reward);
      },
      false);
}

void HintPanel::OnJumpCallBack(RewardAdCallBack callback, bool reward) {
  if (callback != RewardAdCallBack::OnAdClosed || !reward) return ShowAdFailure(callback, reward);
  GameNetWorkHttp::SendEventADRecord(kSkipAdPlace, 2);
  GameMgr::Instance()->GotoNextLevel();
  HideThroughManager();
}

// Stops at page 1. OnClickRight has the matching limit: with 2 unlocked, page 2 stays because 2 <
// 3.
void HintPanel::OnClickLeft(engine::Transform&) {
  if (m_HintNum - 1 <= 0) return;
  --m_HintNum;
  Show();
}

void HintPanel::OnClickRight(engine::Transform&) {
  if (GameMgr::Instance()->m_HintNum < m_HintNum + 1) return;
  ++m_HintNum;
  Show();
}

void HintPanel::OnClickClose(engine::Transform&) { HideThroughManager(); }

void HintPanel::Close() {
  UIPanelBase::Close();
  // Undoes the pause from Show; without it the level would stay frozen after the panel closes.
  engine().time().SetTimeScale(1);
}

void HintPanel::HideThroughManager() { HideUI(); }

void HintPanel::RegisterEvent() {
  // A level change while the panel is open closes it, since its hints belong to the level being
  // left.
  Dispather::Instance()->AddEventListener(Config::GotoLevel, this, &HintPanel::HideThroughManager);
}

void HintPanel::RemoveEvent() {
  Dispather::Instance()->RemoveEventListener(Config::GotoLevel, this, &HintPanel::HideThroughManager);
}

}  // namespace lumatoy
