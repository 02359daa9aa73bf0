#pragma once
// The phone readings on a desktop: what the player sets with the device panel and its hot keys
// (turn the phone, lay it down, shake it, volume, brightness, go offline, set the clock), and the machine's own
// facts (clock, language, processors, memory, a stored id). Network reachability is the real
// state of the machine unless switched off here.

#include <string>

#include "engine/platform/device.h"
#include "engine/platform/system_device_facts.h"

namespace engine {

class DesktopDevice : public Device {
 public:
  /// `dataDir` keeps the device's unique id.
  explicit DesktopDevice(std::string dataDir);

  DeviceOrientation orientation() const override { return m_Orientation; }
  Vec3 acceleration() const override;
  int mediaVolume() const override { return m_Volume; }
  int maxMediaVolume() const override { return kMaxVolume; }
  void SetMediaVolume(int volume) override;
  int screenBrightness() const override { return m_Brightness; }
  NetworkReachability internetReachability() const override;
  /// The machine's clock moved by the clock shift set here.
  LocalDateTime localNow() const override;
  int64_t unixTimeSeconds() const override { return SystemDeviceFacts::UnixTimeSeconds() + m_ClockShift; }
  SystemLanguage systemLanguage() const override { return m_Language; }
  std::string deviceModel() const override { return m_Model; }
  std::string deviceUniqueIdentifier() const override;
  int processorCount() const override { return m_Processors; }
  int systemMemoryMB() const override { return m_MemoryMB; }
  /// A desktop does not say; 0 means unknown.
  int graphicsMemoryMB() const override { return 0; }

  // ---- what the panel and hot keys set ----
  void SetOrientation(DeviceOrientation orientation) { m_Orientation = orientation; }
  /// An acceleration burst along x swinging kShakePeak g each way (above 2 g in every
  /// position) for kShakeSeconds.
  void Shake();
  bool shaking() const { return m_ShakeLeft > 0; }
  void StepMediaVolume(int delta) { SetMediaVolume(m_Volume + delta); }
  void SetScreenBrightness(int brightness);
  /// Steps of kBrightnessStep that still reach both ends (0 and 255).
  void StepScreenBrightness(int steps);
  /// Moves the phone's clock away from the machine's (a player setting the phone's time).
  void ShiftClock(int64_t seconds) { m_ClockShift += seconds; }
  void ResetClock() { m_ClockShift = 0; }
  int64_t clockShift() const { return m_ClockShift; }
  void SetNetworkSwitchedOff(bool off) { m_NetworkOff = off; }
  bool networkSwitchedOff() const { return m_NetworkOff; }
  /// What the machine itself says, as last polled.
  bool machineOnline() const { return m_MachineOnline; }
  /// Black drawn over the picture: none at full brightness, most of it at 0.
  float DimAlpha() const;

  /// Runs the shake and polls the machine's network once a second (on real time).
  void BeginFrame(Engine& engine) override;

  static constexpr int kMaxVolume = 15;
  static constexpr int kBrightnessStep = 16;
  static constexpr float kShakeSeconds = 0.6f;
  static constexpr float kShakePeak = 3.5f;
  static constexpr float kNetworkPollSeconds = 1.0f;

 private:
  mutable SystemDeviceFacts m_Facts;
  DeviceOrientation m_Orientation = DeviceOrientation::LandscapeLeft;
  int m_Volume = 10;
  int m_Brightness = 255;
  bool m_NetworkOff = false;
  bool m_MachineOnline = false;
  float m_NetworkPollIn = 0;
  float m_ShakeLeft = 0;
  float m_ShakeClock = 0;
  int64_t m_ClockShift = 0;
  SystemLanguage m_Language;
  std::string m_Model;
  int m_Processors;
  int m_MemoryMB;
};

const char* DeviceOrientationName(DeviceOrientation orientation);

}  // namespace engine
