/*
 * Moves a finger along waypoints with an endless tween and fades it out after a line is drawn.
 * Awake subscribes to EndDraw and OnDestroy unsubscribes, with m_Listening keeping the two paired.
 * The event only sets a flag; Update does the fading over the following frames and clears the flag
 * when it is done.
 */
#include "drawline/draw_line_guide.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "foundation/dispather.h"
#include "level/config.h"

namespace lumatoy {

void DrawLineGuide::Reflect(engine::FieldVisitor& v) {
  v.Field("finger", finger);
  v.Field("posList", posList);
}

void DrawLineGuide::Awake() {
  Dispather::Instance()->AddEventListener(Config::EndDraw, this, &DrawLineGuide::EndDraw);
  m_Listening = true;
}

void DrawLineGuide::OnDestroy() {
  if (!m_Listening) return;
  Dispather::Instance()->RemoveEventListener(Config::EndDraw, this, &DrawLineGuide::EndDraw);
  m_Listening = false;
}

void DrawLineGuide::Start() {
  group = gameObject().GetComponent<engine::CanvasGroup>();
  std::vector<engine::Vec3> path;
  // Unset waypoints are skipped, so the path may be shorter than posList.
  for (const auto& waypoint : posList)
    if (waypoint) path.push_back(waypoint->transform().localPosition());
  if (!finger || path.empty()) {
    engine::Log::Warning("DrawLineGuide on " + gameObject().Path() +
                         " has no finger or no waypoints");
    return;
  }
  engine::Transform& hand = finger->transform();
  hand.SetLocalPosition(path.front());
  if (auto* tweens = engine().GetSystem<engine::TweenSystem>()) tweens->Kill(finger.Get());
  // The path starts where the finger stands, so the first waypoint is not walked to twice.
  std::vector<engine::Vec3> rest(path.begin() + 1, path.end());
  // A single waypoint leaves the finger standing on it, with no tween.
  if (rest.empty()) return;
  engine::Tween::LocalPath(hand, rest, kRunSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void DrawLineGuide::EndDraw() { isEndDraw = true; }

void DrawLineGuide::Update() {
  if (!isEndDraw) return;
  if (!group) {
    // With no canvas group there is nothing to fade, so the request is dropped.
    isEndDraw = false;
    return;
  }
  // Scaled by frame time: from full opacity, 2 per second takes half a second at any frame rate.
  group->SetAlpha(group->alpha() - kFadePerSecond * engine().time().deltaTime());
  if (group->alpha() <= 0) isEndDraw = false;
}

}  // namespace lumatoy
