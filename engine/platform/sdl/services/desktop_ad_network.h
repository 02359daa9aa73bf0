#pragma once
// The desktop's ad network: loads answer from a worker thread after the delay the settings
// give (filled, failed or timed out), and showings are the test overlays of TestAdOverlay in
// the window. The settings live in "desktop-ads.json" in the data folder; the device panel
// changes them while the game runs.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/ad_network.h"
#include "engine/platform/sdl/services/delayed_calls.h"
#include "engine/platform/sdl/services/desktop_ad_settings.h"

namespace engine {

class Engine;

class DesktopAdNetwork : public AdNetwork {
 public:
  static constexpr const char* kSettingsFile = "desktop-ads.json";

  /// Overlays are made in `engine`; `settingsPath` keeps the settings ("" keeps them in memory).
  DesktopAdNetwork(Engine& engine, std::string settingsPath);
  ~DesktopAdNetwork() override;

  void Initialize(std::function<void()> onComplete) override;
  void SetTestDeviceIds(const std::vector<std::string>& ids) override;
  std::unique_ptr<AdObject> CreateInterstitial(const std::string& unitId, AdEvents events) override;
  std::unique_ptr<AdObject> CreateRewarded(const std::string& unitId, AdEvents events) override;
  std::unique_ptr<AdObject> CreateBanner(const std::string& unitId, BannerPlacement placement,
                                         AdEvents events) override;

  DesktopAdSettings settings() const;
  /// Applies and keeps new settings; loads started later follow them.
  void SetSettings(const DesktopAdSettings& settings);
  /// Device panel steps: the next outcome (fill → fail → time out), and the load delay.
  void CycleOutcome();
  void StepLoadDelay(float seconds);

  struct Shared;

 private:
  std::shared_ptr<Shared> m_Shared;
  std::string m_SettingsPath;
};

}  // namespace engine
