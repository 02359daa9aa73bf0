#include "sdk/sdk_loading.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace lumatoy {

void SdkLoading::Reflect(engine::FieldVisitor& v) { v.Field("m_Spinner", m_Spinner); }

void SdkLoading::Awake() {
  if (auto* input = engine().GetSystem<engine::Input>()) {
    input->CaptureKeys();
    m_HoldsKeys = true;
  }
}

void SdkLoading::OnDestroy() {
  if (!m_HoldsKeys) return;
  m_HoldsKeys = false;
  if (auto* input = engine().GetSystem<engine::Input>()) input->ReleaseKeyCapture();
}

void SdkLoading::Update() {
  if (!m_Spinner) return;
  engine::Transform& t = m_Spinner->transform();
  engine::Vec3 euler = t.localEulerAngles();
  euler.z -= kTurnSpeed * engine().time().unscaledDeltaTime();
  if (euler.z <= -360) euler.z += 360;
  t.SetLocalEulerAngles(euler);
}

}  // namespace lumatoy
