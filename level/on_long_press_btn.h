#pragma once
// One of the three on-screen controls of trick play. The object's name says which: one
// containing "Left" moves left, one containing "Right" moves right, any other jumps. Presses
// also run the long-press timer of level 66 and the double press of level 72.

#include "engine/core/component.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class OnLongPressBtn : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
  LUMATOY_COMPONENT(OnLongPressBtn)
 public:
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;
  /// Timer and event work of a press: `idx` 0 left, 1 right, 2 jump.
  void CheckClick(int idx);

  bool pointDown = false;
  float time = 0;
  bool isLeft = false;

  /// Longest press (and longest gap between two presses) that still counts as short.
  static constexpr float kShortPress = 0.6f;

 private:
  bool IsLeftControl() const;
  bool IsRightControl() const;
};

}  // namespace lumatoy
