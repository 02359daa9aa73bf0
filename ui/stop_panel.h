#pragma once
// The pause screen: home, resume, music switch and language list. Pauses the game while open
// (except on level 38, whose trick needs it running) and, when it closes, settles the exit
// door: a door opened by a trick closes again, except where the pause itself is the trick
// (levels 19 and 32).
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class TextLanguage;

class StopPanel : public UIPanelBase {
  LUMATOY_COMPONENT(StopPanel)

 public:
  static constexpr const char* UIName = "StopPanel";
  static constexpr int kRunningLevel = 38;

  std::string UIPanelName() const override { return UIName; }
  void Reflect(engine::FieldVisitor& v) override;
  void Init() override;
  void Show() override;
  void Close() override;
  void RegisterEvent() override;
  void RemoveEvent() override;

  void OnClickHome(engine::Transform& t);
  void OnClickAudio(engine::Transform& t);
  void OnClickResume(engine::Transform& t);
  void OnClickBtnLanguage(engine::Transform& t);
  void OnClickBtnBg(engine::Transform& t);
  void OnClickLanguage(engine::Transform& t);

  engine::Ref<engine::Button> btn_Bg;
  engine::Ref<engine::Button> btn_Home;
  engine::Ref<engine::Button> btn_Audio;
  engine::Ref<engine::Button> btn_Resume;
  engine::Ref<engine::Button> btn_Language;
  engine::Ref<engine::GameObject> audioImg;
  engine::Ref<engine::GameObject> obj_Language;
  engine::Ref<engine::GameObject> LanguageItem;
  engine::Ref<TextLanguage> txt_Language;

 private:
  void HideThroughManager() { HideUI(); }
  void SettleDoor();
};

}  // namespace lumatoy
