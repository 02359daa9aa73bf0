#pragma once
// The panel manager: loads a panel from "Panel/<name in lower case>" the first time it is
// asked for, keeps it for the run and shows or hides it by name. There is no panel stack: any
// number of panels may be shown, the one shown last is drawn on top. It also runs the fade-in
// of the play area after every level load; the hero accepts input once it has finished.
// Lives on the canvas root object; `panels` and `group` are set by the scene.

#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "foundation/base_mgr.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class UIMgr : public BaseMgr<UIMgr> {
  LUMATOY_COMPONENT(UIMgr)

 public:
  /// The folder panel templates are loaded from.
  static constexpr const char* kPanelFolder = "Panel/";

  void Awake() override;
  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;

  /// Gets or loads the panel, then runs its Show and RegisterEvent (on every call). nullptr,
  /// logged, when the panel's template cannot be loaded or holds no panel.
  UIPanelBase* ShowUI(const std::string& name);
  /// RemoveEvent then Close of a loaded panel; nothing for a name never loaded.
  void HideUI(const std::string& name);
  /// The loaded panel, loading it (and running its Init once) on first use; nullptr as ShowUI.
  UIPanelBase* CheckPanelName(const std::string& name);
  /// The panel if it has been loaded, without loading it.
  UIPanelBase* FindPanel(const std::string& name) const;
  /// Makes `group` transparent and starts the 0.25 s fade-in.
  void ShowBlack();
  /// Sets the canvas's reference resolution to the current output size.
  void FitCamera();

  /// Opacity gained per second of the fade-in.
  static constexpr float kFadeRate = 4;

  std::map<std::string, engine::Ref<UIPanelBase>> panelDic;
  /// Where panels and pop-up messages are placed.
  engine::Ref<engine::GameObject> panels;
  engine::Ref<engine::Canvas> canvas;
  bool changeAlpha = false;
  /// What the fade-in makes transparent and fades back in.
  engine::Ref<engine::CanvasGroup> group;

 private:
  UIPanelBase* LoadPanel(const std::string& name);
  void FadeStep();
};

}  // namespace lumatoy
