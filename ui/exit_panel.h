#pragma once
// The exit question of the main menu: cancel closes it, exit quits the game.
#include <string>

#include "engine/ui/button.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class ExitPanel : public UIPanelBase {
  LUMATOY_COMPONENT(ExitPanel)

 public:
  static constexpr const char* UIName = "ExitPanel";

  std::string UIPanelName() const override { return UIName; }
  void Reflect(engine::FieldVisitor& v) override;
  void Init() override;
  void RegisterEvent() override {}
  void RemoveEvent() override {}

  void OnClickCanel(engine::Transform& t);
  void OnClickExit(engine::Transform& t);

  engine::Ref<engine::Button> btn_Canel;
  engine::Ref<engine::Button> btn_Exit;
};

}  // namespace lumatoy
