#pragma once
// The settings panel of the main menu: the one audio switch, the display language, and the
// privacy policy and terms of use. Both choices are small drop-down lists built from one
// template row each; every showing starts with both lists closed.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class TextLanguage;

class SettingPanel : public UIPanelBase {
  LUMATOY_COMPONENT(SettingPanel)

 public:
  static constexpr const char* UIName = "SettingPanel";

  std::string UIPanelName() const override { return UIName; }
  void Reflect(engine::FieldVisitor& v) override;
  void Init() override;
  void Show() override;
  void RegisterEvent() override {}
  void RemoveEvent() override {}

  void OnClickBtnAudio(engine::Transform& t);
  void OnClickBtnLanguage(engine::Transform& t);
  void OnClickAudio(engine::Transform& t);
  void OnClickLanguage(engine::Transform& t);
  void OnClickBtnBg(engine::Transform& t);
  void OnClickBtnPrivacy(engine::Transform& t);
  void OnClickBtnTerms(engine::Transform& t);
  void OnClickClose(engine::Transform& t);

  engine::Ref<engine::Button> btn_Bg;
  engine::Ref<engine::Button> btn_Audio;
  engine::Ref<engine::Button> btn_Language;
  engine::Ref<engine::Button> btn_Close;
  engine::Ref<engine::Button> btn_Privacy;
  engine::Ref<engine::Button> btn_Terms;
  engine::Ref<engine::GameObject> obj_Audio;
  engine::Ref<engine::GameObject> AudioItem;
  engine::Ref<engine::GameObject> obj_Language;
  engine::Ref<engine::GameObject> LanguageItem;
  engine::Ref<TextLanguage> txt_Audio;
  engine::Ref<TextLanguage> txt_Language;
};

}  // namespace lumatoy
