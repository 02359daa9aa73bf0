/*
 * Sorts a device into Low, Mid or High by a chain of early exits: vendor, then processors, then
 * the two memory sizes. A value is logged only once the checks before it have passed, so a short
 * log shows where the chain ended.
 */
#include "sdk/device_performance_util.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace lumatoy {

DevicePerformanceLevel DevicePerformanceUtil::GetDevicePerformanceLevel() {
  engine::Engine* current = engine::Engine::Current();
  auto* device = current ? current->GetSystem<engine::Device>() : nullptr;
  if (!device) return DevicePerformanceLevel::Low;
  return Classify(device->graphicsVendorId(), device->processorCount(), device->graphicsMemoryMB(),
                  device->systemMemoryMB());
}

DevicePerformanceLevel DevicePerformanceUtil::Classify(int graphicsVendorId, int processorCount,
                                                       int graphicsMemoryMB, int systemMemoryMB) {
  if (graphicsVendorId == kLowVendorId) return DevicePerformanceLevel::Low;
  engine::Log::Info("CPU核心数:" + std::to_string(processorCount));
  if (processorCount <= 4) return DevicePerformanceLevel::Low;
  engine::Log::Info("显存:  " + std::to_string(graphicsMemoryMB));
  engine::Log::Info("内存:  " + std::to_string(systemMemoryMB));
  if (graphicsMemoryMB >= 6000) {
    if (systemMemoryMB >= 8000) return DevicePerformanceLevel::High;
    return systemMemoryMB >= 4000 ? DevicePerformanceLevel::Mid : DevicePerformanceLevel::Low;
  }
  // High needs 6000 MB of graphics memory, so 8 processors with 4000 MB graphics and 16000 MB
  // system memory pass this check and still end as Mid.
  if (graphicsMemoryMB < 2000 || systemMemoryMB < 4000) return DevicePerformanceLevel::Low;
  return DevicePerformanceLevel::Mid;
}

}  // namespace lumatoy
