#pragma once
// The loading screen of the boot: the game's title over the start background and, while the
// content is unpacked or downloaded, a progress bar with "files done / files due" and the share
// of the bytes. When the server asks for a newer application it gives way to the update prompt.

#include <any>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "startup/boot_texts.h"

namespace lumatoy {

class LoadingScreen : public engine::Component {
  LUMATOY_COMPONENT(LoadingScreen)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// The bar's frame and fill (the fill's width follows the share done).
  engine::Ref<engine::GameObject> m_Bar;
  engine::Ref<engine::Image> m_Fill;
  engine::Ref<engine::Text> m_Caption;
  /// Shown instead of the bar when the application must be updated.
  engine::Ref<engine::GameObject> m_UpdatePrompt;
  BootTexts m_Texts;
  /// Width of the fill at 100 %.
  float m_FullWidth = 0;

 private:
  void OnEnterStep(std::any);
  void OnShowUpdateApp(std::any);
  void ShowProgress();
  bool m_Listening = false;
  bool m_Updating = false;
};

}  // namespace lumatoy
