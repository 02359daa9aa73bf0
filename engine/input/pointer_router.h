#pragma once
// Turns the fingers of a frame into pointer events on objects. A press goes to the topmost
// raycast target under the finger (later siblings and children draw over earlier ones); each
// event goes to the nearest object from there upward with a handler for it. Order for one
// finger: down → begin drag (after moving kDragThreshold from the press) → drag … → up →
// click (when released over the object that took the press) → end drag. When a drag starts on
// another object than the one that took the press (a button inside a dragged list), that press
// ends with an up and no click.

#include <map>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/input/touch.h"

namespace engine {

class Engine;
class GameObject;

class PointerRouter {
 public:
  /// Canvas units a finger must move from its press before a drag begins.
  static constexpr float kDragThreshold = 10.0f;

  /// Delivers the events of this frame's touches, in their order.
  void Route(Engine& engine, const std::vector<Touch>& touches);
  /// The topmost raycast target at `point`, or nullptr.
  static GameObject* Raycast(Engine& engine, Vec2 point);
  /// The state of a finger that is down, or nullptr.
  const PointerEventData* Pointer(int pointerId) const;

 private:
  void Press(Engine& engine, int id, Vec2 position);
  void Move(Engine& engine, PointerEventData& data, Vec2 position);
  void Release(Engine& engine, PointerEventData& data, bool canceled);

  std::map<int, PointerEventData> m_Pointers;
};

}  // namespace engine
