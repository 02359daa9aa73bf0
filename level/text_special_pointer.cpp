// Presses, holds and drags on a trick text.

#include <cmath>

#include "engine/content/instantiate.h"
#include "engine/content/template_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "level/game_mgr.h"
#include "level/text_special.h"
#include "ui/language_mgr.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

// PressOnLevel goes first because it sets m_KeepTime to 2 seconds on levels 23 and 54, and the
// test after it must compare m_Time with that new threshold for the hold to start.
void TextSpecial::OnPointerDown(engine::PointerEventData&) {
  PressOnLevel();
  // A press (re)starts a timer that has not reached its threshold: a hold must last the whole
  // time in one press, and the countdown of level 55 starts its current second again.
  if (m_Time < m_KeepTime) {
    m_IsTime = true;
    m_Time = 0;
  }
}

void TextSpecial::PressOnLevel() {
  switch (m_CurLevel) {
    case 23:
    case 54:
      m_KeepTime = kHoldSeconds;
      action = [this] { SpawnSecretButton(); };
      break;
    case 44:
      // The count moves on every press but acts once: presses one and two only count, the third
      // reveals the object, and a fourth gives 4 and does nothing.
      if (++m_Num == 3) RevealHiddenObject();
      break;
    case 76:
      GameMgr::Instance()->m_Jump = true;
      break;
    default:
      break;
  }
}

// Letting go stops the clock but keeps m_Time and action as they are; the next press below the
// threshold sets the time back to 0.
void TextSpecial::OnPointerUp(engine::PointerEventData&) { m_IsTime = false; }

void TextSpecial::SpawnSecretButton() {
  engine::GameObject* original = Linked(0);
  if (!original) return;
  engine::GameObject* clone = nullptr;
  // A failed clone is logged and ends the spawn here, so nothing further down has to handle a null
  // clone.
  try {
    clone = engine::Instantiate(*original, original->parent());
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("TextSpecial: the secret button cannot be cloned: ") + e.what());
    return;
  }
  clone->SetActive(true);
  if (m_CurLevel == 54) {
    bool english = LanguageMgr::CurrentLanguage() == LanguageMgr::LanguageEnum::English;
    clone->transform().SetLocalPosition(english ? kButtonPosEnglish : kButtonPosOther);
  }
  auto* button = clone->GetComponent<engine::Button>();
  if (!button) button = clone->AddComponent<engine::Button>();
  // The listener captures Refs rather than raw pointers and tests both on each click, so a click
  // does nothing once either of them reads as empty.
  engine::Ref<TextSpecial> self(this);
  engine::Ref<engine::GameObject> btn(clone);
  button->onClick.AddListener([self, btn] {
    if (self && btn) self->OnClickBtn(btn.Get());
  });
}

bool TextSpecial::IsDragLevel() const {
  return m_CurLevel == 6 || m_CurLevel == 53 || m_CurLevel == 60 || m_CurLevel == 63 ||
         m_CurLevel == 80;
}

void TextSpecial::OnBeginDrag(engine::PointerEventData& e) {
  // The level number is read again here, so the tests in OnDrag and OnEndDrag go by the level at
  // the start of this drag.
  m_CurLevel = GameMgr::Instance()->m_CurLevel;
  dragPos = e.position;
}

void TextSpecial::OnDrag(engine::PointerEventData& e) {
  if (IsDragLevel()) {
    engine::Transform* moved = &transform();
    if (m_CurLevel == 80) {
      engine::GameObject* cover = Linked(0);
      if (!cover) return;
      moved = &cover->transform();
    }
    // Each event moves the object by the step since the last one, which is why dragPos is renewed
    // at the end. A pointer going from x 100 to 110 to 125 gives steps of 10 and 15; without the
    // renewal the second step would be 25 and the object would run ahead.
    engine::Vec2 d = e.position - dragPos;
    engine::Vec3 p = moved->localPosition();
    moved->SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
    dragPos = e.position;
  } else if (m_CurLevel == 18) {
    Rotate(e);
  }
}

void TextSpecial::Rotate(const engine::PointerEventData& e) {
  std::optional<engine::Vec3> screen = CalculateWorldToScreenPos(transform().position());
  if (!screen) return;
  engine::Vec2 d = e.delta * m_RotateSpeed;
  float angle = 0;
  // The larger part of the movement decides the turn, and its sign depends on which side of the
  // text's centre the pointer is. With speed 2, a delta of (5, 1) becomes (10, 2): above the
  // centre that turns by -10 degrees, level with it or below by +10.
  if (std::abs(d.x) > std::abs(d.y))
    angle = e.position.y - screen->y > 0 ? -d.x : d.x;
  else
    angle = e.position.x - screen->x < 0 ? -d.y : d.y;
  engine::Vec3 euler = transform().localEulerAngles();
  transform().SetLocalEulerAngles({euler.x, euler.y, euler.z + angle});
}

void TextSpecial::OnEndDrag(engine::PointerEventData&) {
  if (m_CurLevel != 18) return;
  // fmod keeps the sign of its input, so a negative angle is lifted into 0..360 before the
  // comparison. An angle of -170 becomes 190, which is 10 from upside down and opens the door;
  // exactly 165 is 15 away and does not.
  float z = std::fmod(transform().localEulerAngles().z, 360.0f);
  if (z < 0) z += 360;
  if (std::abs(z - 180) < kOpenTolerance) GameMgr::Instance()->OpenDoor(true);
}

std::optional<engine::Vec3> TextSpecial::CalculateWorldToScreenPos(engine::Vec3 worldPos) const {
  UIMgr* ui = UIMgr::Existing();
  engine::Canvas* canvas = ui ? ui->canvas.Get() : nullptr;
  // The canvas held by UIMgr comes first; the search through the scene is the fallback when there
  // is no manager or it holds no canvas. With neither, Rotate receives nothing and leaves the
  // angle alone.
  if (!canvas) canvas = engine().FindObjectOfType<engine::Canvas>();
  if (!canvas) return std::nullopt;
  return canvas->WorldToScreenPoint(worldPos);
}

}  // namespace lumatoy
