/*
 * Answers the game's questions about the phone from values set at run time and from facts of the
 * machine. Language, model, processors and memory are read once in the constructor and stay fixed,
 * while the clock is read on every call. BeginFrame has to run each frame, since it alone counts a
 * shake down and refreshes the online state that internetReachability reads.
 */
#include "engine/platform/sdl/desktop_device.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/calendar.h"
#include "engine/platform/network_probe.h"

namespace engine {

DesktopDevice::DesktopDevice(std::string dataDir)
    : m_Facts(std::move(dataDir)),
      m_MachineOnline(NetworkProbe::HasNonLoopbackInterfaceUp()),
      m_NetworkPollIn(kNetworkPollSeconds),
      m_Language(SystemDeviceFacts::Language()),
      m_Model(SystemDeviceFacts::Model()),
      m_Processors(SystemDeviceFacts::ProcessorCount()),
      m_MemoryMB(SystemDeviceFacts::SystemMemoryMB()) {}

Vec3 DesktopDevice::acceleration() const {
  // Gravity as the phone's sensor reports it in each resting position, in g.
  Vec3 rest;
  switch (m_Orientation) {
    case DeviceOrientation::Portrait: rest = {0, -1, 0}; break;
    case DeviceOrientation::PortraitUpsideDown: rest = {0, 1, 0}; break;
    case DeviceOrientation::LandscapeLeft: rest = {-1, 0, 0}; break;
    case DeviceOrientation::LandscapeRight: rest = {1, 0, 0}; break;
    case DeviceOrientation::FaceDown: rest = {0, 0, 1}; break;
    default: rest = {0, 0, -1}; break;
  }
  // The sine starts a quarter turn in, so the burst opens at its peak: in LandscapeLeft x goes
  // from -1 to 2.5 at once, then to -4.5 a twelfth of a second later.
  if (m_ShakeLeft <= 0) return rest;
  // A hand shakes about 6 times a second: the burst swings both ways well past 2 g.
  float swing = kShakePeak * std::sin(m_ShakeClock * 6.0f * 6.2831853f + 1.5707963f);
  return {rest.x + swing, rest.y, rest.z};
}

void DesktopDevice::SetMediaVolume(int volume) { m_Volume = std::clamp(volume, 0, kMaxVolume); }

void DesktopDevice::SetScreenBrightness(int brightness) {
  m_Brightness = std::clamp(brightness, 0, 255);
}

void DesktopDevice::StepScreenBrightness(int steps) {
  // 255 → 239 → … → 15 → 0 and back: the ends are always reachable.
  int next = m_Brightness + steps * kBrightnessStep;
  // Going up from 0 gives 16, 32 and so on to 224; the next sum, 240, is past 239 and becomes 255.
  // Going down, 15 - 16 is negative and the clamp makes it 0.
  if (steps > 0 && next > 255 - kBrightnessStep) next = 255;
  SetScreenBrightness(next);
}

LocalDateTime DesktopDevice::localNow() const {
  LocalDateTime machine = SystemDeviceFacts::LocalNow();
  if (m_ClockShift == 0) return machine;
  // Adding in seconds lets a shift carry over midnight, month ends and year ends.
  return Calendar::FromUnix(Calendar::ToUnix(machine) + m_ClockShift);  // day of week follows
}

NetworkReachability DesktopDevice::internetReachability() const {
  if (m_NetworkOff || !m_MachineOnline) return NetworkReachability::NotReachable;
  return NetworkReachability::ViaLocalAreaNetwork;
}

std::string DesktopDevice::deviceUniqueIdentifier() const { return m_Facts.UniqueId(); }

// 0 at brightness 255, about 0.43 at 127 and 0.85 at 0, so the picture never goes fully black.
float DesktopDevice::DimAlpha() const { return 0.85f * (1.0f - m_Brightness / 255.0f); }

void DesktopDevice::Shake() {
  m_ShakeLeft = kShakeSeconds;
  m_ShakeClock = 0;
}

void DesktopDevice::BeginFrame(Engine& engine) {
  float dt = engine.time().unscaledDeltaTime();
  if (m_ShakeLeft > 0) {
    m_ShakeClock += dt;
    m_ShakeLeft -= dt;
  }
  m_NetworkPollIn -= dt;
  if (m_NetworkPollIn <= 0) {
    // Starts a full interval again instead of adding to the remainder, so one long frame causes a
    // single poll and not a row of them.
    m_NetworkPollIn = kNetworkPollSeconds;
    m_MachineOnline = NetworkProbe::HasNonLoopbackInterfaceUp();
  }
}

const char* DeviceOrientationName(DeviceOrientation orientation) {
  switch (orientation) {
    case DeviceOrientation::Portrait: return "portrait";
    case DeviceOrientation::PortraitUpsideDown: return "portrait upside down";
    case DeviceOrientation::LandscapeLeft: return "landscape left";
    case DeviceOrientation::LandscapeRight: return "landscape right";
    case DeviceOrientation::FaceUp: return "face up";
    case DeviceOrientation::FaceDown: return "face down";
    default: return "unknown";
  }
}

}  // namespace engine
