/*
 * Separates the blink rule, which works only on values and counters owned by the caller, from the
 * per-frame wrapper that reads the engine.
 */
#include "ui/idle_hint_tip.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "ui/panel_util.h"

namespace lumatoy {

bool IdleHintTip::Step(float& touchTime, float& tipTime, bool tipShown, bool touching, bool counting,
                       float dt) {
  if (touching) {
    touchTime = 0;
    return false;
  }
  if (!counting) return tipShown;
  touchTime += dt;
  // While this delay runs, tipTime stands still. If a touch comes with the tip hidden and tipTime
  // at 2, the tip returns about 4 s later: 3 s of delay and the 1 s left.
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

void IdleHintTip::Frame(engine::Engine& engine, const engine::Ref<engine::GameObject>& tip, float& touchTime,
                        float& tipTime, bool counting) {
  auto* input = engine.GetSystem<engine::Input>();
  bool touching = input && input->touchCount() > 0;
  bool shown = PanelUtil::IsActive(tip);
  bool show = Step(touchTime, tipTime, shown, touching, counting, engine.time().deltaTime());
  if (show != shown) PanelUtil::SetActive(tip, show);
}

}  // namespace lumatoy
