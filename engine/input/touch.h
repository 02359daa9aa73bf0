#pragma once
// One finger on the screen (the mouse counts as finger 0) as the game reads it each frame.

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       ///< canvas (world) units
  Vec2 deltaPosition;  ///< movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
