#pragma once
// The main menu: trick mode, draw-line mode (offered once level 20 is beaten), settings and the
// exit question. On the very first launch it plays the opening scene instead of showing its
// buttons: the scene's hero drops 0.2 s after the menu shows and walks into level 1 by itself.
// The opening scene comes from the template "hotprefab", created once at the top of the scene.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class MainPanel : public UIPanelBase {
  LUMATOY_COMPONENT(MainPanel)

 public:
  static constexpr const char* UIName = "MainPanel";
  /// The consent notice shown over the menu until agreed; the opening scene waits behind it.
  static constexpr const char* kPrivacyPanelName = "PrivacyPanel";
  /// Seconds after showing on first launch before the opening hero starts to fall.
  static constexpr float kDropDelay = 0.2f;
  /// Draw-line mode is offered once the highest trick level reached is above this.
  static constexpr int kDrawLineUnlock = 20;

  std::string UIPanelName() const override { return UIName; }
  void Reflect(engine::FieldVisitor& v) override;
  void Init() override;
  void Show() override;
  /// Hides the opening scene with the menu: it belongs to the menu, not to the level after it.
  void Close() override;
  void RegisterEvent() override {}
  void RemoveEvent() override {}
  void Update() override;

  void OnBtnMain(engine::Transform& t);
  void OnBtnSetting(engine::Transform& t);
  void OnBtnExit(engine::Transform& t);

  engine::Ref<engine::Button> btn_Main;
  engine::Ref<engine::Button> btn_DrawLine;
  engine::Ref<engine::Button> btn_Exit;
  engine::Ref<engine::Button> btn_Setting;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> Tex;
  engine::Ref<engine::GameObject> Tittle;
  engine::Ref<engine::GameObject> Btn;
  engine::Ref<engine::GameObject> obj_New;
  engine::Ref<engine::GameObject> CG;
  engine::Vec3 pos{};
  engine::Vec3 playerpos{};
  bool isFirstStart = false;
  float time = 0;

 private:
  /// Creates the opening scene and takes its parts the template did not name.
  void CreateOpeningScene();
  void SetPlayerBodyType(bool dynamic);
  engine::Ref<engine::GameObject> m_Hot;
};

}  // namespace lumatoy
