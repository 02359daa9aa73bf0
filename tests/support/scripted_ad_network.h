#pragma once
// An ad network the test drives by hand: it records every advertisement object made, and the
// test makes them load, fail, open, earn and close, on the test's thread or from another
// thread (as a real network's callbacks come).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ad_network.h"

namespace lumatoy::test {

class ScriptedAdNetwork : public engine::AdNetwork {
 public:
  enum class Kind { Interstitial, Rewarded, Banner };

  struct Ad {
    Kind kind;
    std::string unitId;
    engine::AdEvents events;
    engine::BannerPlacement placement;
    bool loaded = false, destroyed = false, visible = false;
    int loads = 0, shows = 0;
  };

  /// The object handed to the game; it only flips the record.
  class Handle : public engine::AdObject {
   public:
    explicit Handle(std::shared_ptr<Ad> ad) : m_Ad(std::move(ad)) {}
    void Load() override { ++m_Ad->loads; }
    bool IsLoaded() const override { return m_Ad->loaded && !m_Ad->destroyed; }
    void Show() override {
      ++m_Ad->shows;
      m_Ad->visible = true;
    }
    void Hide() override { m_Ad->visible = false; }
    void Destroy() override { m_Ad->destroyed = true; }

   private:
    std::shared_ptr<Ad> m_Ad;
  };

  void Initialize(std::function<void()> onComplete) override {
    ++initializeCalls;
    m_OnInit = std::move(onComplete);
  }
  void SetTestDeviceIds(const std::vector<std::string>& ids) override { testDeviceIds = ids; }
  std::unique_ptr<engine::AdObject> CreateInterstitial(const std::string& unitId,
                                                       engine::AdEvents events) override {
    return Make(Kind::Interstitial, unitId, std::move(events), {});
  }
  std::unique_ptr<engine::AdObject> CreateRewarded(const std::string& unitId,
                                                   engine::AdEvents events) override {
    return Make(Kind::Rewarded, unitId, std::move(events), {});
  }
  std::unique_ptr<engine::AdObject> CreateBanner(const std::string& unitId,
                                                 engine::BannerPlacement placement,
                                                 engine::AdEvents events) override {
    return Make(Kind::Banner, unitId, std::move(events), placement);
  }

  /// Completes the initialisation asked for (on this thread).
  void CompleteInit() {
    if (m_OnInit) m_OnInit();
  }

  /// Every object made of `kind`, oldest first; Live: those not destroyed.
  std::vector<std::shared_ptr<Ad>> All(Kind kind) const;
  std::shared_ptr<Ad> Live(Kind kind, size_t index = 0) const;
  size_t LiveCount(Kind kind) const;

  // What the network reports, for one advertisement (on the caller's thread).
  static void Loaded(Ad& ad);
  static void FailLoad(Ad& ad, const std::string& error = "no fill");
  /// Opening, then (when `earn`) the reward, then closed.
  static void Watch(Ad& ad, bool earn);
  static void FailShow(Ad& ad, const std::string& error = "cannot show");
  /// Runs `report` on a new thread and waits for it.
  static void FromOtherThread(const std::function<void()>& report);

  int initializeCalls = 0;
  std::vector<std::string> testDeviceIds;

 private:
  std::unique_ptr<engine::AdObject> Make(Kind kind, const std::string& unitId,
                                         engine::AdEvents events,
                                         engine::BannerPlacement placement);
  std::function<void()> m_OnInit;
  std::vector<std::shared_ptr<Ad>> m_Ads;
};

}  // namespace lumatoy::test
