#pragma once
// A push switch that holds the door open only while a finger presses it: pressed it sinks to
// local y 0 and opens the door, released it rises to 30 and closes the door again.

#include "engine/core/component.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class SwitchBtnSpecial : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
  LUMATOY_COMPONENT(SwitchBtnSpecial)
 public:
  void Awake() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  int m_CurLevel = 0;

  static constexpr float kDown = 0;
  static constexpr float kUp = 30;
  static constexpr float kSeconds = 0.5f;
};

}  // namespace lumatoy
