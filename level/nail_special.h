#pragma once
// A nail with a trick: tapped away (29), or fading the walls and itself when the hero touches
// it (59).

#include "engine/core/component.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class NailSpecial : public engine::Component, public engine::IPointerClickHandler {
  LUMATOY_COMPONENT(NailSpecial)
 public:
  void Awake() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  int m_CurLevel = 0;
};

}  // namespace lumatoy
