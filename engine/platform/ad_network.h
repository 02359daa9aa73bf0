#pragma once
// An advertising network as the game uses it: initialise once, then create banner,
// interstitial and rewarded advertisement objects for ad unit ids, load and show them. The
// network may call every event below from its own threads; receivers must be ready for that.
// A phone build puts its vendor SDK behind this; the desktop shows its own test overlays.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

/// What one advertisement object reports. Unset events are simply not reported.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> paid;
  std::function<void(const std::string& error)> failedToShow;
  std::function<void()> impression;
  /// Rewarded advertisements only: the player watched long enough.
  std::function<void()> earnedReward;
};

/// Where a banner goes: the standard banner at the bottom, or a custom rect in screen units.
struct BannerPlacement {
  bool custom = false;
  int width = 0, height = 0, x = 0, y = 0;
};

class AdObject {
 public:
  virtual ~AdObject() = default;
  /// Starts a load with a default request; the outcome comes as loaded or failedToLoad.
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  /// Banners only: takes the banner off the screen without destroying it.
  virtual void Hide() {}
  /// Removes the advertisement; no event of it is reported afterwards.
  virtual void Destroy() = 0;
};

class AdNetwork : public EngineSystem {
 public:
  /// `onComplete` comes once, from any thread; afterwards objects can be created and loaded.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  /// Requests from these devices receive test advertisements.
  virtual void SetTestDeviceIds(const std::vector<std::string>& ids) = 0;
  virtual std::unique_ptr<AdObject> CreateInterstitial(const std::string& unitId,
                                                       AdEvents events) = 0;
  virtual std::unique_ptr<AdObject> CreateRewarded(const std::string& unitId, AdEvents events) = 0;
  virtual std::unique_ptr<AdObject> CreateBanner(const std::string& unitId,
                                                 BannerPlacement placement, AdEvents events) = 0;
  /// Opens the network's own inspector view; `onClosed` gets "" or the error that closed it.
  virtual void OpenInspector(std::function<void(const std::string& error)> onClosed) {
    if (onClosed) onClosed("this ad network has no inspector");
  }
};

}  // namespace engine
