/*
 * Changes the look and height of a level piece on behalf of the trick components. The functions
 * keep no state of their own: images are looked up on each call, and the tween system is reached
 * through the object's engine.
 */
#include "level/trick_util.h"

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"

namespace lumatoy::TrickUtil {

void SetImageAlpha(engine::GameObject& object, float alpha) {
  // A tile is drawn by several images (earth, grain, grass): they fade together.
  for (auto* image : object.GetComponentsInChildren<engine::Image>(true)) image->SetAlpha(alpha);
}

void SetImagesEnabled(engine::GameObject& object, bool enabled) {
  for (auto* image : object.GetComponentsInChildren<engine::Image>(true))
    image->SetEnabled(enabled);
}

void TweenLocalY(engine::GameObject& object, float y, float seconds, bool linear) {
  // Older tweens go first, or two of them would write the same height at once. Without a tween
  // system this step is skipped.
  if (auto* tweens = object.engine().GetSystem<engine::TweenSystem>()) tweens->Kill(&object);
  engine::Tween tween = engine::Tween::LocalMoveY(object.transform(), y, seconds);
  if (linear) tween.SetEase(engine::Ease::Linear);
}

}  // namespace lumatoy::TrickUtil
