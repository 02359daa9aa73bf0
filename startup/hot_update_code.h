#pragma once
// On the login template: keeps its object through scene changes and starts the game proper
// once: the font (already loaded), the game scene with the panel manager and its pop-up
// messages, the SDK layer (SDKMgr::InitSDK), and start report 3.

#include "engine/core/component.h"

namespace lumatoy {

class HotUpdateCode : public engine::Component {
  LUMATOY_COMPONENT(HotUpdateCode)

 public:
  void Awake() override;

  bool m_StartUpHotGame = false;

 private:
  void StartUpHotGame();
};

}  // namespace lumatoy
