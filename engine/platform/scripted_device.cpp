/*
 * Keeps the scripted readings in range and runs the clock. Only Unix seconds plus a fraction are
 * stored; local time is computed from them and the UTC offset on request.
 */
#include "engine/platform/scripted_device.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/calendar.h"

namespace engine {

ScriptedDevice::ScriptedDevice() : m_UnixSeconds(Calendar::ToUnix(LocalDateTime{})) {}

void ScriptedDevice::SetMediaVolume(int volume) {
  m_Volume = std::clamp(volume, 0, m_MaxVolume);
}

// Lowering the maximum from 15 to 5 pulls a volume of 7 down to 5; raising it again does not bring
// the 7 back.
void ScriptedDevice::SetMaxMediaVolume(int maxVolume) {
  m_MaxVolume = std::max(1, maxVolume);
  m_Volume = std::clamp(m_Volume, 0, m_MaxVolume);
}

void ScriptedDevice::SetScreenBrightness(int brightness) {
  m_Brightness = std::clamp(brightness, 0, 255);
}

LocalDateTime ScriptedDevice::localNow() const {
  return Calendar::FromUnix(m_UnixSeconds + m_UtcOffset);
}

void ScriptedDevice::SetUnixTime(int64_t seconds) {
  m_UnixSeconds = seconds;
  m_SecondFraction = 0;
}

void ScriptedDevice::SetLocalNow(const LocalDateTime& local) {
  SetUnixTime(Calendar::ToUnix(local) - m_UtcOffset);
}

void ScriptedDevice::AdvanceClock(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;  // a phone clock never runs backwards
  // Two steps of 0.6 give 0.6, then 1.2: one whole second is added and about 0.2 is carried over.
  double total = m_SecondFraction + seconds;
  double whole = std::floor(total);
  m_UnixSeconds += static_cast<int64_t>(whole);
  m_SecondFraction = total - whole;
}

void ScriptedDevice::BeginFrame(Engine& engine) {
  if (m_ClockFollowsFrames) AdvanceClock(engine.time().unscaledDeltaTime());
}

}  // namespace engine
