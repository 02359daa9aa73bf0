#include "ui/message_item.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace lumatoy {

void MessageItem::Reflect(engine::FieldVisitor& v) { v.Field("message", message); }

void MessageItem::FlyTo(engine::Graphic& graphic) {
  graphic.SetAlpha(0);
  engine::Transform& t = graphic.transform();
  const float startY = t.position().y;
  engine::Sequence::Create(engine())
      .Append(engine::Tween::MoveY(t, startY + kRiseStep, kHalfSeconds))
      .Join(engine::Tween::Fade(graphic, 1, kHalfSeconds))
      .Append(engine::Tween::MoveY(t, startY + 2 * kRiseStep, kHalfSeconds))
      .Join(engine::Tween::Fade(graphic, 0, kHalfSeconds));
  ShowUI(kFlyShowTime);
}

void MessageItem::ShowUI(float ShowTime) {
  m_Counting = true;
  m_Remaining = ShowTime;
}

void MessageItem::Update() {
  if (!m_Counting) return;
  m_Remaining -= engine().time().deltaTime();
  if (m_Remaining > 0) return;
  m_Counting = false;
  engine().Destroy(&gameObject());
}

}  // namespace lumatoy
