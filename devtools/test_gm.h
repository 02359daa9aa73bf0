#pragma once
// The game's developer console: jump to a trick level, and show each kind of advertisement.
#include "devtools/base_gm.h"

namespace lumatoy {

class TestGM : public BaseGM {
  LUMATOY_COMPONENT(TestGM)

 public:
  void OnStart() override;

  engine::Ref<engine::GameObject> m_OtherGroup;
};

/// Places the console in the running game (lumatoy --gm, or "ShowGM" in the configuration).
void StartGMConsole(engine::Engine& engine);

}  // namespace lumatoy
