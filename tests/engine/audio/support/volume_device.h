/*
 * Keeps one number, the media volume, which a test sets and the audio system reads against a fixed
 * maximum; the other queries return constants.
 */
#pragma once
// A device that only answers what the audio system asks: the media volume.

#include "engine/platform/device.h"

namespace fixtures {

class VolumeDevice : public engine::Device {
 public:
  engine::DeviceOrientation orientation() const override { return engine::DeviceOrientation::FaceUp; }
  engine::Vec3 acceleration() const override { return {0, 0, -1}; }
  int mediaVolume() const override { return m_Volume; }
  int maxMediaVolume() const override { return 15; }
  // Stored as given, without clamping, so tests must stay within 0 to 15.
  void SetMediaVolume(int volume) override { m_Volume = volume; }
  int screenBrightness() const override { return 255; }
  engine::NetworkReachability internetReachability() const override {
    return engine::NetworkReachability::NotReachable;
  }
  engine::LocalDateTime localNow() const override { return {}; }
  int64_t unixTimeSeconds() const override { return 0; }
  engine::SystemLanguage systemLanguage() const override { return engine::SystemLanguage::English; }
  std::string deviceModel() const override { return "test"; }
  std::string deviceUniqueIdentifier() const override { return "test"; }
  int processorCount() const override { return 1; }
  int systemMemoryMB() const override { return 1024; }
  int graphicsMemoryMB() const override { return 256; }

 private:
  // Starts at the maximum, so the device does not lower a gain until a test turns it down: 15 / 15
  // = 1.
  int m_Volume = 15;
};

}  // namespace fixtures
