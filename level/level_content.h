#pragma once
// Questions the trick components ask about the level content they sit in.

#include "engine/core/game_object.h"

namespace lumatoy {

/// The object belongs to content being removed this frame: a level entry (also a reset) removes
/// the old content at the end of the frame it is asked in, and until then the old tricks still
/// get their frame. A trick that acts on the hero, the door or the device must not act then, or
/// it would act on the level just entered.
inline bool LeavingScene(const engine::GameObject& object) {
  for (const engine::GameObject* at = &object; at; at = at->parent())
    if (at->destroyPending()) return true;
  return false;
}

}  // namespace lumatoy
