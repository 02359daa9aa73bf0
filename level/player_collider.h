#pragma once
// What the hero's body touches (key, nail, pass, wind, hint) and the tricks that let the
// player drag the hero: moving it on level 49, resizing it on level 77, holding it on level 69.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class PlayerCollider : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
  LUMATOY_COMPONENT(PlayerCollider)
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  bool m_Hide = false;
  float m_Num = 0;
  engine::Vec2 dragPos;
  bool m_CanDrag = false;

  /// Height limits of the hero resized on level 77.
  static constexpr float kMinHeight = 60;
  static constexpr float kMaxHeight = 120;
  /// Lowest height of the solid box of a resized hero.
  static constexpr float kMinBody = 50;

 private:
  void Resize(float pointerY);
  void SetGravity(float scale);
};

}  // namespace lumatoy
