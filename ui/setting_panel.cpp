/*
 * Runs the settings panel: sound, language, and the privacy and terms buttons. Init builds two
 * drop-down lists whose rows report to OnClickAudio and OnClickLanguage. A choice is applied first
 * and Show is then called again, which reads the labels back from the saved sound setting and the
 * current language and closes both lists. The panel therefore keeps no copy of either setting that
 * could fall out of step.
 */
#include "ui/setting_panel.h"

#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "sdk/sdk_mgr.h"
#include "ui/choice_list.h"
#include "ui/language_mgr.h"
#include "ui/panel_util.h"
#include "ui/sound_mgr.h"
#include "ui/text_language.h"

namespace lumatoy {

namespace {
// The off text comes just before the on text, matching OnClickAudio, where row 0 is off and row 1
// is on; the audio list is given just the off number and a row count.
constexpr int kAudioOffText = 5, kAudioOnText = 6, kFirstLanguageText = 8;
constexpr int kAudioRows = 2;
}  // namespace

void SettingPanel::Reflect(engine::FieldVisitor& v) {
  v.Field("btn_Bg", btn_Bg);
  v.Field("btn_Audio", btn_Audio);
  v.Field("btn_Language", btn_Language);
  v.Field("btn_Close", btn_Close);
  v.Field("btn_Privacy", btn_Privacy);
  v.Field("btn_Terms", btn_Terms);
  v.Field("obj_Audio", obj_Audio);
  v.Field("AudioItem", AudioItem);
  v.Field("obj_Language", obj_Language);
  v.Field("LanguageItem", LanguageItem);
  v.Field("txt_Audio", txt_Audio);
  v.Field("txt_Language", txt_Language);
}

void SettingPanel::Init() {
  OnClickBtn(btn_Close.Get(), &SettingPanel::OnClickClose);
  ChoiceList::Build(*this, AudioItem.Get(), kAudioRows, kAudioOffText,
                    [this](engine::Transform& t) { OnClickAudio(t); });
  ChoiceList::Build(*this, LanguageItem.Get(), ChoiceList::kLanguageRows, kFirstLanguageText,
                    [this](engine::Transform& t) { OnClickLanguage(t); });
  OnClickBtn(btn_Audio.Get(), &SettingPanel::OnClickBtnAudio);
  OnClickBtn(btn_Language.Get(), &SettingPanel::OnClickBtnLanguage);
  OnClickBtn(btn_Bg.Get(), &SettingPanel::OnClickBtnBg);
  OnClickBtn(btn_Privacy.Get(), &SettingPanel::OnClickBtnPrivacy);
  OnClickBtn(btn_Terms.Get(), &SettingPanel::OnClickBtnTerms);
}

// Serves both as opening and as refresh after a choice, so the lists start closed either way.
void SettingPanel::Show() {
  UIPanelBase::Show();
  bool soundOn = PrefsUtil::GetBool(PrefsKeys::SetModelSound, PrefsKeys::SetModelSoundDefault);
  if (txt_Audio) txt_Audio->SetText(soundOn ? kAudioOnText : kAudioOffText, 1);
  if (txt_Language) txt_Language->SetText(LanguageMgr::LanguageButtonTextID(LanguageMgr::CurrentLanguage()), 1);
  PanelUtil::SetActive(obj_Audio, false);
  PanelUtil::SetActive(obj_Language, false);
}

void SettingPanel::OnClickBtnAudio(engine::Transform&) {
  // Flips the list, so a second click closes it; the language list is left as it is.
  PanelUtil::SetActive(obj_Audio, !PanelUtil::IsActive(obj_Audio));
}

void SettingPanel::OnClickBtnLanguage(engine::Transform&) {
  PanelUtil::SetActive(obj_Language, !PanelUtil::IsActive(obj_Language));
}

void SettingPanel::OnClickAudio(engine::Transform& t) {
  PanelUtil::SetActive(obj_Audio, false);
  std::optional<int> row = ChoiceList::RowNumber(t, kAudioRows);
  // A click that matches no row closes the list and leaves the sound setting alone.
  if (!row) return;
  bool on = *row != 0;
  PrefsUtil::SetBool(PrefsKeys::SetModelSound, on);
  SoundMgr::Music(on);
  // Has to follow SetBool, because Show takes the label from the saved value.
  Show();
}

void SettingPanel::OnClickLanguage(engine::Transform& t) {
  PanelUtil::SetActive(obj_Language, false);
  // The labels are redrawn only when a language was really chosen; otherwise closing the list is
  // enough.
  if (ChoiceList::ChooseLanguage(t)) Show();
}

// A click beside the lists closes both but leaves the panel itself open.
void SettingPanel::OnClickBtnBg(engine::Transform&) {
  PanelUtil::SetActive(obj_Audio, false);
  PanelUtil::SetActive(obj_Language, false);
}

void SettingPanel::OnClickBtnPrivacy(engine::Transform&) { SDKMgr::ShowPrivacy(); }

void SettingPanel::OnClickBtnTerms(engine::Transform&) { SDKMgr::ShowTermsOfService(); }

void SettingPanel::OnClickClose(engine::Transform&) { HideUI(); }

}  // namespace lumatoy
