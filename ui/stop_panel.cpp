/*
 * Runs the pause screen and the state the game is in behind it. Show sets the time scale, raises
 * StopGame with true and refreshes the audio icon and language label; Close sets the time scale
 * back to 1, raises StopGame with false and settles the exit door. The sound button shares the
 * door flag in GameMgr with that last step. While its events are registered, the panel also hides
 * itself on GotoLevel.
 */
#include "ui/stop_panel.h"

#include "engine/core/engine.h"
#include "foundation/dispather.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "sdk/sdk_mgr.h"
#include "ui/choice_list.h"
#include "ui/language_mgr.h"
#include "ui/panel_util.h"
#include "ui/sound_mgr.h"
#include "ui/text_language.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

namespace {
constexpr int kFirstLanguageText = 8;
constexpr int kMusicDoorLevel = 19, kThirdTouchKeyLevel = 32;
}  // namespace

void StopPanel::Reflect(engine::FieldVisitor& v) {
  v.Field("btn_Bg", btn_Bg);
  v.Field("btn_Home", btn_Home);
  v.Field("btn_Audio", btn_Audio);
  v.Field("btn_Resume", btn_Resume);
  v.Field("btn_Language", btn_Language);
  v.Field("audioImg", audioImg);
  v.Field("obj_Language", obj_Language);
  v.Field("LanguageItem", LanguageItem);
  v.Field("txt_Language", txt_Language);
}

// UIMgr::CheckPanelName calls this once after loading the panel, so a handler is not attached
// again on later showings.
void StopPanel::Init() {
  ChoiceList::Build(*this, LanguageItem.Get(), ChoiceList::kLanguageRows, kFirstLanguageText,
                    [this](engine::Transform& t) { OnClickLanguage(t); });
  OnClickBtn(btn_Home.Get(), &StopPanel::OnClickHome);
  OnClickBtn(btn_Audio.Get(), &StopPanel::OnClickAudio);
  OnClickBtn(btn_Resume.Get(), &StopPanel::OnClickResume);
  OnClickBtn(btn_Language.Get(), &StopPanel::OnClickBtnLanguage);
  OnClickBtn(btn_Bg.Get(), &StopPanel::OnClickBtnBg);
}

void StopPanel::Show() {
  UIPanelBase::Show();
  bool keepsRunning = GameMgr::Instance()->m_CurLevel == kRunningLevel;
  // On the running level the background image stops catching touches, so they can reach what lies
  // behind it while play goes on.
  if (btn_Bg)
    if (auto* image = btn_Bg->gameObject().GetComponent<engine::Image>()) image->SetRaycastTarget(!keepsRunning);
  engine().time().SetTimeScale(keepsRunning ? 1 : 0);
  PanelUtil::SetActive(audioImg, PrefsUtil::GetBool(PrefsKeys::SetModelSound, PrefsKeys::SetModelSoundDefault));
  Dispather::Instance()->TriggerEvent(Config::StopGame, true);
  if (txt_Language) txt_Language->SetText(LanguageMgr::LanguageButtonTextID(LanguageMgr::CurrentLanguage()), 1);
  PanelUtil::SetActive(obj_Language, false);
  SDKMgr::ShowBannerAd();
}

void StopPanel::OnClickAudio(engine::Transform&) {
  // The new state is the opposite of the stored switch, not of SoundMgr's flags, so the icon, the
  // sound and the stored value all follow the same source.
  bool on = !PrefsUtil::GetBool(PrefsKeys::SetModelSound, PrefsKeys::SetModelSoundDefault);
  PanelUtil::SetActive(audioImg, on);
  SoundMgr::Music(on);
  PrefsUtil::SetBool(PrefsKeys::SetModelSound, on);
  GameMgr* gameMgr = GameMgr::Instance();
  // Only the flag is set here; the door itself is opened by SettleDoor when the panel closes.
  if (!on && gameMgr->m_CurLevel == kMusicDoorLevel) gameMgr->m_OpenDoor = true;
}

void StopPanel::OnClickLanguage(engine::Transform& t) {
  PanelUtil::SetActive(obj_Language, false);
  // Show is called directly to refresh the label in the new language. Going through UIMgr::ShowUI
  // would also run RegisterEvent a second time.
  if (ChoiceList::ChooseLanguage(t)) Show();
}

void StopPanel::OnClickBtnLanguage(engine::Transform&) {
  PanelUtil::SetActive(obj_Language, !PanelUtil::IsActive(obj_Language));
}

void StopPanel::OnClickBtnBg(engine::Transform&) { PanelUtil::SetActive(obj_Language, false); }

void StopPanel::OnClickResume(engine::Transform&) { HideThroughManager(); }

void StopPanel::OnClickHome(engine::Transform&) {
  HideThroughManager();
  GameMgr* gameMgr = GameMgr::Instance();
  gameMgr->ExitGamePanel();
  UIMgr* uiMgr = UIMgr::Instance();
  // Read after ExitGamePanel has run, so that call must leave m_GameType as it is, or the wrong
  // play panel is hidden.
  bool drawLine = gameMgr->m_GameType == static_cast<int>(GameType::drawline);
  uiMgr->HideUI(drawLine ? "DrawLinePanel" : "GamePanel");
  uiMgr->ShowUI("MainPanel");
}

void StopPanel::Close() {
  UIPanelBase::Close();
  engine().time().SetTimeScale(1);
  SDKMgr::CloseBannerAd();
  Dispather::Instance()->TriggerEvent(Config::StopGame, false);
  SettleDoor();
}

// With m_OpenDoor set, level 19 opens the door and level 5 closes it. With the flag clear, level
// 19 closes it too.
void StopPanel::SettleDoor() {
  GameMgr* gameMgr = GameMgr::Instance();
  int level = gameMgr->m_CurLevel;
  if (gameMgr->m_OpenDoor && (level == kMusicDoorLevel || level == kThirdTouchKeyLevel))
    gameMgr->OpenDoor(true);
  else
    gameMgr->CloseDoor();
}

void StopPanel::RegisterEvent() {
  Dispather::Instance()->AddEventListener(Config::GotoLevel, this, &StopPanel::HideThroughManager);
}

// Must name the same event, object and method as RegisterEvent, so that the listener added there
// is the one removed.
void StopPanel::RemoveEvent() {
  Dispather::Instance()->RemoveEventListener(Config::GotoLevel, this, &StopPanel::HideThroughManager);
}

}  // namespace lumatoy
