#pragma once
// A Device whose every reading is set by the test (or a scripted walkthrough). Readings are
// kept within their ranges as a phone would report them: volume 0..max, brightness 0..255.
// The clock stands still unless advanced, or follows the engine's unscaled frame time when
// asked to.

#include "engine/platform/device.h"

namespace engine {

class ScriptedDevice : public Device {
 public:
  ScriptedDevice();

  DeviceOrientation orientation() const override { return m_Orientation; }
  Vec3 acceleration() const override { return m_Acceleration; }
  int mediaVolume() const override { return m_Volume; }
  int maxMediaVolume() const override { return m_MaxVolume; }
  void SetMediaVolume(int volume) override;
  int screenBrightness() const override { return m_Brightness; }
  bool mediaVolumeReadable() const override { return m_VolumeReadable; }
  bool screenBrightnessReadable() const override { return m_BrightnessReadable; }
  NetworkReachability internetReachability() const override { return m_Reachability; }
  LocalDateTime localNow() const override;
  int64_t unixTimeSeconds() const override { return m_UnixSeconds; }
  SystemLanguage systemLanguage() const override { return m_Language; }
  std::string deviceModel() const override { return m_Model; }
  std::string deviceUniqueIdentifier() const override { return m_UniqueId; }
  int processorCount() const override { return m_Processors; }
  int systemMemoryMB() const override { return m_MemoryMB; }
  int graphicsMemoryMB() const override { return m_GraphicsMemoryMB; }
  int graphicsVendorId() const override { return m_GraphicsVendorId; }

  void SetOrientation(DeviceOrientation orientation) { m_Orientation = orientation; }
  void SetAcceleration(Vec3 acceleration) { m_Acceleration = acceleration; }
  /// At least 1; the current volume is clamped into the new range.
  void SetMaxMediaVolume(int maxVolume);
  void SetScreenBrightness(int brightness);
  /// A phone whose audio service or settings provider cannot be reached.
  void SetMediaVolumeReadable(bool readable) { m_VolumeReadable = readable; }
  void SetScreenBrightnessReadable(bool readable) { m_BrightnessReadable = readable; }
  void SetInternetReachability(NetworkReachability reachability) { m_Reachability = reachability; }
  void SetLanguage(SystemLanguage language) { m_Language = language; }
  void SetModel(std::string model) { m_Model = std::move(model); }
  void SetUniqueId(std::string id) { m_UniqueId = std::move(id); }
  void SetProcessorCount(int count) { m_Processors = count; }
  void SetSystemMemoryMB(int mb) { m_MemoryMB = mb; }
  void SetGraphicsMemoryMB(int mb) { m_GraphicsMemoryMB = mb; }
  void SetGraphicsVendorId(int id) { m_GraphicsVendorId = id; }

  // ---- clock ----
  void SetUnixTime(int64_t seconds);
  /// Sets the clock so that localNow() reads `local` (dayOfWeek is derived, not taken).
  void SetLocalNow(const LocalDateTime& local);
  /// Local time minus UTC, in seconds (28800 for UTC+8). Keeps the Unix time.
  void SetUtcOffsetSeconds(int offset) { m_UtcOffset = offset; }
  /// Moves the clock on; fractions of a second accumulate.
  void AdvanceClock(double seconds);
  /// When on, every frame advances the clock by the frame's unscaled duration.
  void SetClockFollowsFrames(bool follow) { m_ClockFollowsFrames = follow; }

  void BeginFrame(Engine& engine) override;

 private:
  DeviceOrientation m_Orientation = DeviceOrientation::Portrait;
  Vec3 m_Acceleration{0, -1, 0};
  int m_Volume = 7;
  int m_MaxVolume = 15;
  int m_Brightness = 128;
  bool m_VolumeReadable = true;
  bool m_BrightnessReadable = true;
  NetworkReachability m_Reachability = NetworkReachability::ViaLocalAreaNetwork;
  SystemLanguage m_Language = SystemLanguage::English;
  std::string m_Model = "ScriptedDevice";
  std::string m_UniqueId = "scripted-device-0001";
  int m_Processors = 8;
  int m_MemoryMB = 4096;
  int m_GraphicsMemoryMB = 1024;
  int m_GraphicsVendorId = 0;
  int64_t m_UnixSeconds;
  double m_SecondFraction = 0;
  int m_UtcOffset = 0;
  bool m_ClockFollowsFrames = false;
};

}  // namespace engine
