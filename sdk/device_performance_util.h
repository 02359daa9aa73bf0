#pragma once
// Classifies the device by its graphics vendor, processors and memory.
#include <cstdint>

namespace engine {
class Device;
}

namespace lumatoy {

enum class DevicePerformanceLevel : int32_t { Low = 0, Mid = 1, High = 2 };

class DevicePerformanceUtil {
 public:
  /// The graphics vendor id that always reads as Low (integrated graphics).
  static constexpr int kLowVendorId = 0x8086;

  /// The level of the current engine's device (Low without one).
  static DevicePerformanceLevel GetDevicePerformanceLevel();
  static DevicePerformanceLevel Classify(int graphicsVendorId, int processorCount,
                                         int graphicsMemoryMB, int systemMemoryMB);
};

}  // namespace lumatoy
