#pragma once
// The back key: Esc on the desktop, the back button on Android. It acts on the panel drawn on
// top, as that panel's own button would: in a level it pauses, on a panel it closes the panel,
// on the main menu it asks whether to quit, and on that question it answers "no".
// Lives on the canvas root beside UIMgr.

#include "engine/core/component.h"

namespace lumatoy {

class UIPanelBase;

class BackKey : public engine::Component {
  LUMATOY_COMPONENT(BackKey)

 public:
  void Update() override;

 private:
  /// The shown panel drawn last (the one a player sees in front), or null.
  static UIPanelBase* TopPanel();
  static void GoBack(UIPanelBase& panel);
};

}  // namespace lumatoy
