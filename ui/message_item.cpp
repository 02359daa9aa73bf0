#include "ui/message_item.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace lumatoy {

void MessageItem::Reflect(engine::FieldVisitor& v) { v.Field("message", message); }

// The whole pop-up rises, not the text alone, so a backing plate on the pop-up's own object
// travels with its text and keeps it readable over any screen; the plate fades with the text.
void MessageItem::FlyTo(engine::Graphic& graphic) {
  engine::Transform& t = transform();
  const float startY = t.position().y;
  engine::Image* plate = gameObject().GetComponent<engine::Image>();
  const float plateAlpha = plate ? plate->color().a : 0;
  graphic.SetAlpha(0);
  if (plate) plate->SetAlpha(0);
  engine::Sequence sequence = engine::Sequence::Create(engine());
  sequence.Append(engine::Tween::MoveY(t, startY + kRiseStep, kHalfSeconds))
      .Join(engine::Tween::Fade(graphic, 1, kHalfSeconds));
  if (plate) sequence.Join(engine::Tween::Fade(*plate, plateAlpha, kHalfSeconds));
  sequence.Append(engine::Tween::MoveY(t, startY + 2 * kRiseStep, kHalfSeconds))
      .Join(engine::Tween::Fade(graphic, 0, kHalfSeconds));
  if (plate) sequence.Join(engine::Tween::Fade(*plate, 0, kHalfSeconds));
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
