#pragma once
// A board (moving platform) with a trick: it follows the finger sideways (26, 35), or shows a
// hidden object the first time the hero's head hits it (51).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class BoardSpecial : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler {
  LUMATOY_COMPONENT(BoardSpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("list", list); }
  void Awake() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  bool isBol = false;
  int m_CurLevel = 0;
  std::vector<engine::Ref<engine::GameObject>> list;
};

}  // namespace lumatoy
