/*
 * Imitates an advertisement network on the desktop: loads are answered after a delay with the
 * outcome the settings choose, and shows open a test overlay in the scene. The network and its
 * advertisements hold the same Shared block, whose worker thread delivers the load answers. Each
 * advertisement keeps its flags and events in a State of its own that pending answers also hold.
 * An interstitial or rewarded advertisement must be loaded again after each show, while a banner
 * stays loaded until it is destroyed.
 */
#include "engine/platform/sdl/services/desktop_ad_network.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/services/test_ad_overlay.h"

namespace engine {

/// What the network and its advertisements share with the worker thread's pending answers.
struct DesktopAdNetwork::Shared {
  explicit Shared(Engine& e) : engine(e) {}
  Engine& engine;
  std::mutex lock;
  DesktopAdSettings settings;
  // Declared last so that it is destroyed first: its thread is joined while the lock and the
  // settings still exist.
  DelayedCalls worker;
};

namespace {

enum class Kind { Interstitial, Rewarded, Banner };

/// One advertisement. Its state is shared with the answers in flight, which check `destroyed`
/// under the lock, so nothing is reported once the game has destroyed the object.
class DesktopAd : public AdObject {
 public:
  DesktopAd(std::shared_ptr<DesktopAdNetwork::Shared> network, Kind kind, std::string unitId,
            AdEvents events, BannerPlacement placement = {})
      : m_Network(std::move(network)), m_State(std::make_shared<State>()) {
    m_State->kind = kind;
    m_State->unitId = std::move(unitId);
    m_State->events = std::move(events);
    m_State->placement = placement;
  }
  ~DesktopAd() override { Destroy(); }

  void Load() override;
  bool IsLoaded() const override {
    // The worker thread writes this flag when a load is answered, hence the lock even for a plain
    // read.
    std::lock_guard lock(m_State->lock);
    return m_State->loaded;
  }
  void Show() override;
  void Hide() override {
    // Only switches the banner off; the object is kept, and the next Show switches it on again.
    // Full-screen advertisements have no m_Banner, so nothing happens for them.
    if (m_Banner) m_Banner->SetActive(false);
  }
  void Destroy() override;

 private:
  // The kind, unit id and placement are written only in the constructor, before an answer can be
  // in flight, so they are read without the lock. The three flags change later and need it.
  struct State {
    std::mutex lock;
    Kind kind = Kind::Interstitial;
    std::string unitId;
    AdEvents events;
    BannerPlacement placement;
    bool loaded = false, loading = false, destroyed = false;
  };

  void ShowFullScreen();
  void ShowBanner();

  std::shared_ptr<DesktopAdNetwork::Shared> m_Network;
  std::shared_ptr<State> m_State;
  Ref<GameObject> m_Banner;
  Ref<TestAdOverlay> m_Overlay;
};

// An event the game left empty is skipped. Events that take a text need Report<const std::string&>
// spelled out, because deduction from the argument would give a plain std::string and clash with
// the event's signature.
template <class... Args>
void Report(const std::function<void(Args...)>& event, Args... args) {
  if (event) event(args...);
}

void DesktopAd::Load() {
  DesktopAdSettings settings;
  {
    // Works on a copy, so changing the settings later does not alter a request already under way.
    // This lock is released before the state's lock is taken, so the two are never held together
    // here.
    std::lock_guard lock(m_Network->lock);
    settings = m_Network->settings;
  }
  std::shared_ptr<State> state = m_State;
  {
    std::lock_guard lock(state->lock);
    // A repeated Load while one is pending, or once loaded, is ignored without an event. After a
    // failure both flags are false, so the game may try again.
    if (state->destroyed || state->loaded || state->loading) return;
    state->loading = true;
  }
  float delay = settings.loadDelaySeconds;
  std::string error;
  // A missing unit id outranks the chosen outcome. Even with a delay of 0 the failure is reported
  // from the worker thread, not from inside Load.
  if (state->unitId.empty()) {
    delay = 0;
    error = "no ad unit id is configured for this build";
  } else if (settings.outcome == DesktopAdSettings::Outcome::Fail) {
    error = "no fill (desktop test setting)";
  } else if (settings.outcome == DesktopAdSettings::Outcome::TimeOut) {
    delay = settings.timeOutSeconds;
    error = "the request timed out (desktop test setting)";
  }
  // Captures the state and not `this`, since the advertisement may be gone when the answer falls
  // due. Capturing the Shared block instead would let a queued call keep alive the very worker
  // that holds it.
  m_Network->worker.After(delay, [state, error] {
    AdEvents events;
    {
      std::lock_guard lock(state->lock);
      if (state->destroyed) return;
      state->loading = false;
      state->loaded = error.empty();
      // The events are copied so they can be reported after the lock is released. A handler may
      // call IsLoaded or Show, which take the same non-recursive mutex.
      events = state->events;
    }
    if (error.empty())
      Report(events.loaded);
    else
      Report<const std::string&>(events.failedToLoad, error);
  });
}

void DesktopAd::Show() {
  AdEvents events;
  bool loaded;
  {
    std::lock_guard lock(m_State->lock);
    if (m_State->destroyed) return;
    loaded = m_State->loaded;
    events = m_State->events;
  }
  if (m_State->kind == Kind::Banner) return ShowBanner();
  if (!loaded)
    return Report<const std::string&>(events.failedToShow, "the advertisement is not loaded");
  if (m_Network->engine.tearingDown()) return;
  ShowFullScreen();
}

void DesktopAd::ShowFullScreen() {
  AdEvents events;
  {
    std::lock_guard lock(m_State->lock);
    // Cleared before the overlay opens, so a second Show reports failedToShow until another Load
    // has succeeded.
    m_State->loaded = false;  // an advertisement shows once
    events = m_State->events;
  }
  float rewardSeconds;
  {
    std::lock_guard lock(m_Network->lock);
    rewardSeconds = m_Network->settings.rewardSeconds;
  }
  std::shared_ptr<State> state = m_State;
  // Looks the events up when the overlay reports, not when it opens: after Destroy it yields an
  // empty AdEvents, so Report has nothing to call. The lock is released as the lambda returns,
  // before the handler runs.
  auto live = [state] {
    std::lock_guard lock(state->lock);
    return state->destroyed ? AdEvents{} : state->events;
  };
  bool rewarded = m_State->kind == Kind::Rewarded;
  m_Overlay = TestAdOverlay::Open(
      m_Network->engine,
      rewarded ? TestAdOverlay::Kind::Rewarded : TestAdOverlay::Kind::Interstitial, m_State->unitId,
      rewardSeconds, [live] { Report(live().earnedReward); }, [live] { Report(live().closed); });
  Report(events.opening);
  Report(events.impression);
  Report(events.paid);
}

void DesktopAd::ShowBanner() {
  bool loaded;
  {
    std::lock_guard lock(m_State->lock);
    loaded = m_State->loaded;
  }
  // Unlike a full-screen advertisement, a banner that is not loaded gives no failedToShow event.
  if (!loaded || m_Network->engine.tearingDown()) return;  // a banner shows once it has loaded
  // The banner object is made on the first show and reused by later ones.
  if (!m_Banner) {
    const BannerPlacement& p = m_State->placement;
    m_Banner = TestAdOverlay::OpenBanner(m_Network->engine, m_State->unitId, p.custom, p.width,
                                         p.height, p.x, p.y);
  }
  m_Banner->SetActive(true);
}

void DesktopAd::Destroy() {
  {
    std::lock_guard lock(m_State->lock);
    // The destructor calls Destroy too, so after an explicit call the second one ends here.
    if (m_State->destroyed) return;
    m_State->destroyed = true;
    m_State->loaded = false;
  }
  Engine& engine = m_Network->engine;
  if (engine.tearingDown()) return;  // the scene goes with the engine
  if (m_Banner) engine.Destroy(m_Banner.Get());
  if (m_Overlay) engine.Destroy(&m_Overlay->gameObject());
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(Engine& engine, std::string settingsPath)
    : m_Shared(std::make_shared<Shared>(engine)), m_SettingsPath(std::move(settingsPath)) {
  // No lock is needed yet: nothing has been scheduled on the worker and no advertisement shares
  // the block.
  if (!m_SettingsPath.empty()) m_Shared->settings = DesktopAdSettings::Load(m_SettingsPath);
}

DesktopAdNetwork::~DesktopAdNetwork() = default;

void DesktopAdNetwork::Initialize(std::function<void()> onComplete) {
  Log::Info("test ads: the desktop test ad network starts (" + settings().Describe() + ")");
  // The completion handler runs on the worker thread, and the call captures only that handler, not
  // the network.
  m_Shared->worker.After(0.2f, [onComplete] {
    if (onComplete) onComplete();
  });
}

void DesktopAdNetwork::SetTestDeviceIds(const std::vector<std::string>& ids) {
  Log::Info("test ads: " + std::to_string(ids.size()) +
            " test device id(s); every desktop advertisement is a test one");
}

std::unique_ptr<AdObject> DesktopAdNetwork::CreateInterstitial(const std::string& unitId,
                                                               AdEvents events) {
  return std::make_unique<DesktopAd>(m_Shared, Kind::Interstitial, unitId, std::move(events));
}

std::unique_ptr<AdObject> DesktopAdNetwork::CreateRewarded(const std::string& unitId,
                                                           AdEvents events) {
  return std::make_unique<DesktopAd>(m_Shared, Kind::Rewarded, unitId, std::move(events));
}

std::unique_ptr<AdObject> DesktopAdNetwork::CreateBanner(const std::string& unitId,
                                                         BannerPlacement placement,
                                                         AdEvents events) {
  return std::make_unique<DesktopAd>(m_Shared, Kind::Banner, unitId, std::move(events), placement);
}

DesktopAdSettings DesktopAdNetwork::settings() const {
  std::lock_guard lock(m_Shared->lock);
  return m_Shared->settings;
}

void DesktopAdNetwork::SetSettings(const DesktopAdSettings& settings) {
  {
    std::lock_guard lock(m_Shared->lock);
    m_Shared->settings = settings;
  }
  // Saving and logging happen after the lock is released, so a slow disk does not hold up a Load
  // that needs the settings.
  if (!m_SettingsPath.empty()) settings.Save(m_SettingsPath);
  Log::Info("test ads: loads now " + settings.Describe());
}

void DesktopAdNetwork::CycleOutcome() {
  DesktopAdSettings s = settings();
  using O = DesktopAdSettings::Outcome;
  // The order is Fill, Fail, TimeOut and back to Fill.
  s.outcome = s.outcome == O::Fill ? O::Fail : s.outcome == O::Fail ? O::TimeOut : O::Fill;
  SetSettings(s);
}

void DesktopAdNetwork::StepLoadDelay(float seconds) {
  DesktopAdSettings s = settings();
  // Keeps the delay within 0 to 60 s: 0.5 stepped by -1 gives 0, and 59.5 stepped by 1 gives 60.
  s.loadDelaySeconds = std::clamp(s.loadDelaySeconds + seconds, 0.0f, 60.0f);
  SetSettings(s);
}

}  // namespace engine
