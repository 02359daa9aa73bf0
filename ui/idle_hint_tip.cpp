#include "ui/idle_hint_tip.h"

namespace lumatoy {

bool IdleHintTip::Step(float& touchTime, float& tipTime, bool tipShown, bool touching, bool counting,
                       float dt) {
  if (touching) {
    touchTime = 0;
    return false;
  }
  if (!counting) return tipShown;
  touchTime += dt;
  if (touchTime <= kIdleBeforeBlink) return tipShown;
  tipTime += dt;
  if (tipShown && tipTime >= kShownFor) {
    tipTime = 0;
    return false;
  }
  if (!tipShown && tipTime >= kHiddenFor) {
    tipTime = 0;
    return true;
  }
  return tipShown;
}

}  // namespace lumatoy
