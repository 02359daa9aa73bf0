#pragma once
// The blinking tip that points at the hint button after the player has not touched the screen
// for a while: first shown 6 s after the last touch, then 2 s shown and 3 s hidden in turn. A
// touch hides it and pauses the count without resetting the blink phase.

#include "engine/core/object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace lumatoy {

class IdleHintTip {
 public:
  static constexpr float kIdleBeforeBlink = 3;
  static constexpr float kShownFor = 2;
  static constexpr float kHiddenFor = 3;

  /// Advances by `dt`; returns whether the tip is to be shown now. `counting` is false when the
  /// tip may not blink at all (it then only hides on touch).
  static bool Step(float& touchTime, float& tipTime, bool tipShown, bool touching, bool counting,
                   float dt);

  /// One frame of `tip` on the play screen: reads the touches and the frame time of `engine`
  /// and shows or hides the tip as `Step` decides.
  static void Frame(engine::Engine& engine, const engine::Ref<engine::GameObject>& tip, float& touchTime,
                    float& tipTime, bool counting);
};

}  // namespace lumatoy
