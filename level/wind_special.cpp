/*
 * Turns the blade by rewriting its local z angle in Update, with IsLeft giving the sign of the
 * step and m_StopGame holding the angle still. Events, triggers and clicks change those flags, and
 * a later Update acts on them.
 */
#include "level/wind_special.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/device.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"

namespace lumatoy {

namespace {

// Without a Device system this gives Unknown, which equals neither landscape side, so the level 47
// check in Update stays false.
engine::DeviceOrientation OrientationOf(const engine::Engine& engine) {
  const auto* device = engine.GetSystem<engine::Device>();
  return device ? device->orientation() : engine::DeviceOrientation::Unknown;
}

}  // namespace

void WindSpecial::Reflect(engine::FieldVisitor& v) { v.Field("IsLeft", IsLeft); }

void WindSpecial::Awake() { m_CurLevel = GameMgr::Instance()->m_CurLevel; }

void WindSpecial::Start() {
  Dispather::Instance()->AddEventListener<WindSpecial, bool>(Config::StopGame, this,
                                                             &WindSpecial::StopGame);
  m_Listening = true;
  // Any start other than LandscapeLeft, Unknown included, leaves phoneLeft false, and
  // LandscapeLeft then counts as the turned side.
  phoneLeft = OrientationOf(engine()) == engine::DeviceOrientation::LandscapeLeft;
}

void WindSpecial::OnDestroy() {
  // A blade destroyed before its first frame never listened.
  if (m_Listening)
    Dispather::Instance()->RemoveEventListener<WindSpecial, bool>(Config::StopGame, this,
                                                                  &WindSpecial::StopGame);
}

void WindSpecial::StopGame(bool stop) { m_StopGame = stop; }

void WindSpecial::Update() {
  if (m_CurLevel == 47) {
    auto turned = phoneLeft ? engine::DeviceOrientation::LandscapeRight
                            : engine::DeviceOrientation::LandscapeLeft;
    // Tested before the stop check, so a turn of the phone is noted while the blade stands still.
    if (OrientationOf(engine()) == turned) IsLeft = true;
  }
  if (m_StopGame) return;
  // A 0.05 s frame gives a step of 4 degrees: from 358 with IsLeft set, 362 wraps to 2.
  float step = kTurnSpeed * engine().time().deltaTime();
  engine::Vec3 angles = transform().localEulerAngles();
  angles.z = std::fmod(angles.z + (IsLeft ? step : -step), 360.0f);  // stays precise for hours
  transform().SetLocalEulerAngles(angles);
}

void WindSpecial::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject().CompareTag("Stop")) return;
  other->gameObject().SetActive(false);
  m_StopGame = true;
}

void WindSpecial::OnPointerClick(engine::PointerEventData&) {
  if (m_CurLevel == 52) IsLeft = !IsLeft;
}

}  // namespace lumatoy
