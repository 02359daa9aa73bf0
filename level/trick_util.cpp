#include "level/trick_util.h"

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"

namespace lumatoy::TrickUtil {

void SetImageAlpha(engine::GameObject& object, float alpha) {
  if (auto* image = object.GetComponent<engine::Image>()) image->SetAlpha(alpha);
}

void TweenLocalY(engine::GameObject& object, float y, float seconds, bool linear) {
  if (auto* tweens = object.engine().GetSystem<engine::TweenSystem>()) tweens->Kill(&object);
  engine::Tween tween = engine::Tween::LocalMoveY(object.transform(), y, seconds);
  if (linear) tween.SetEase(engine::Ease::Linear);
}

}  // namespace lumatoy::TrickUtil
