#pragma once
// What the phone reports: orientation, motion, volume, brightness, network, clock, language and
// hardware facts. On a phone these come from the system, on the desktop from the device panel
// and hot keys, in tests from a ScriptedDevice.

#include <cstdint>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace engine {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
enum class SystemLanguage { ChineseSimplified, ChineseTraditional, English, Other };

struct LocalDateTime {
  int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int dayOfWeek = 0;  ///< 0 = Sunday
};

class Device : public EngineSystem {
 public:
  virtual DeviceOrientation orientation() const = 0;
  /// Acceleration in g (about (0, -1, 0) held upright, (0, 0, -1) lying face up).
  virtual Vec3 acceleration() const = 0;
  virtual int mediaVolume() const = 0;
  virtual int maxMediaVolume() const = 0;
  virtual void SetMediaVolume(int volume) = 0;
  /// 0..255.
  virtual int screenBrightness() const = 0;
  /// Whether the system lets the game read the media volume and the screen brightness; a phone
  /// without the audio service or the settings provider gives no reading, and the readings
  /// above then mean nothing.
  virtual bool mediaVolumeReadable() const { return true; }
  virtual bool screenBrightnessReadable() const { return true; }
  virtual NetworkReachability internetReachability() const = 0;
  virtual LocalDateTime localNow() const = 0;
  /// Seconds since the Unix epoch (UTC).
  virtual int64_t unixTimeSeconds() const = 0;
  virtual SystemLanguage systemLanguage() const = 0;
  virtual std::string deviceModel() const = 0;
  virtual std::string deviceUniqueIdentifier() const = 0;
  virtual int processorCount() const = 0;
  virtual int systemMemoryMB() const = 0;
  virtual int graphicsMemoryMB() const = 0;
  /// The graphics device's PCI vendor id; 0 when unknown.
  virtual int graphicsVendorId() const { return 0; }
};

}  // namespace engine
