/*
 * Turns the assigned spinner about z in the negative direction.
 */
#include "sdk/sdk_loading.h"

#include "engine/core/engine.h"

namespace lumatoy {

void SdkLoading::Reflect(engine::FieldVisitor& v) { v.Field("m_Spinner", m_Spinner); }

void SdkLoading::Update() {
  if (!m_Spinner) return;
  engine::Transform& t = m_Spinner->transform();
  engine::Vec3 euler = t.localEulerAngles();
  euler.z -= kTurnSpeed * engine().time().unscaledDeltaTime();
  // Keeps the angle bounded: -350 less a 0.1 s step of 30 gives -380, stored as -20.
  if (euler.z <= -360) euler.z += 360;
  t.SetLocalEulerAngles(euler);
}

}  // namespace lumatoy
