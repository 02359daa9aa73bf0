/*
 * Gives a wall cell one reaction, chosen by the level number that Awake stores and the event
 * methods test. Contacts and clicks act at once, the shake is polled in Update, and the fade on
 * level 59 arrives as a ChangeAlpha event. Start registers for that event and OnDestroy removes
 * the registration, with m_Listening keeping the two in step.
 */
#include "level/wall_special.h"

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "level/trick_util.h"

namespace lumatoy {

void WallSpecial::Reflect(engine::FieldVisitor& v) { v.Field("strength", strength); }

void WallSpecial::Awake() { m_CurLevel = GameMgr::Instance()->m_CurLevel; }

void WallSpecial::Start() {
  // This arms the shake test in Update; it is cleared after the first fall, so the tween is not
  // restarted on every later shake.
  if (m_CurLevel == 73) bol = true;
  if (m_CurLevel == 59 && !m_Listening) {
    Dispather::Instance()->AddEventListener(Config::ChangeAlpha, this, &WallSpecial::ChangeAlpha);
    m_Listening = true;
  }
}

void WallSpecial::OnDestroy() {
  if (!m_Listening) return;
  // The removal names the same event, object and method as the registration, so the dispatcher
  // does not go on calling a destroyed wall.
  Dispather::Instance()->RemoveEventListener(Config::ChangeAlpha, this, &WallSpecial::ChangeAlpha);
  m_Listening = false;
}

void WallSpecial::Update() {
  if (m_CurLevel != 73 || !bol) return;
  auto* device = engine().GetSystem<engine::Device>();
  if (!device) return;
  engine::Vec3 a = device->acceleration();
  // One axis is enough and the comparison is strict: with strength 2, a reading of 2.5 on x drops
  // the wall, while exactly 2 does not.
  if (a.x > strength || a.y > strength || a.z > strength) {
    FallOff();
    bol = false;
  }
}

void WallSpecial::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (m_CurLevel == 16 && TrickUtil::Touches(collision, TrickUtil::kPlayer))
    gameObject().SetActive(false);
}

void WallSpecial::OnTriggerEnter2D(engine::Collider2D* other) {
  if (m_CurLevel == 34 && TrickUtil::Touches(other, TrickUtil::kPlayer)) ChangeAlpha();
  if (m_CurLevel == 79 && TrickUtil::Touches(other, TrickUtil::kPlayerHead))
    gameObject().SetActive(false);
}

void WallSpecial::OnPointerClick(engine::PointerEventData&) {
  if (m_CurLevel == 21) gameObject().SetActive(false);
}

void WallSpecial::ChangeAlpha() { TrickUtil::SetImageAlpha(gameObject(), kFadedAlpha); }

void WallSpecial::FallOff() { TrickUtil::TweenLocalY(gameObject(), kFallTo, kFallSeconds, true); }

}  // namespace lumatoy
