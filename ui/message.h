#pragma once
// The record a pop-up message travels in (the argument of "Const_ShowMessageEvent").

#include <cstdint>

#include "engine/core/math.h"

namespace lumatoy {

enum class MessageEffects : int32_t {
  No = -1,  ///< shown where asked, neither animated nor removed
  Fly = 0,  ///< rises, fades in and out, and is removed after 1.1 s
};

struct Message {
  /// Anchored position of the pop-up under the panels' parent.
  engine::Vec3 MessageShowPosition{0, 0, 0};
  /// Number of a user interface text (kind 1).
  int MessageText = 0;
  lumatoy::MessageEffects MessageEffects = lumatoy::MessageEffects::Fly;
  engine::Color MessageColor = engine::Color::White();
};

}  // namespace lumatoy
