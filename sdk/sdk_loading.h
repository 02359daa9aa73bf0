#pragma once
// The overlay shown while the player waits for a rewarded advertisement: turns its spinner on
// real time, since the game itself stands still meanwhile.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace lumatoy {

class SdkLoading : public engine::Component {
  LUMATOY_COMPONENT(SdkLoading)

 public:
  static constexpr float kTurnSpeed = 300;  ///< degrees per second

  void Reflect(engine::FieldVisitor& v) override;
  void Update() override;

  engine::Ref<engine::GameObject> m_Spinner;
};

}  // namespace lumatoy
