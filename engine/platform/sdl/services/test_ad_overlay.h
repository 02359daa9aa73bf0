#pragma once
// What the desktop shows for an advertisement: our own, clearly marked test overlays drawn over
// the game. An interstitial covers the window with a close button; a rewarded advertisement
// counts down its time, earns its reward when the count ends and can be closed at any moment
// (closed early, it earns nothing); a banner is a strip at the bottom (or at a custom place).

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace engine {

class Engine;

class TestAdOverlay : public Component {
  LUMATOY_COMPONENT(TestAdOverlay)

 public:
  enum class Kind { Interstitial, Rewarded };

  /// Builds the full-screen overlay as a new root. `onReward` runs once when the count ends,
  /// `onClose` when the player closes it (the overlay then destroys itself).
  static TestAdOverlay* Open(Engine& engine, Kind kind, const std::string& unitId,
                             float rewardSeconds, std::function<void()> onReward,
                             std::function<void()> onClose);
  /// The banner strip as a new root; hidden until shown.
  static GameObject* OpenBanner(Engine& engine, const std::string& unitId, bool custom, int width,
                                int height, int x, int y);

  static constexpr int kSortingOrder = 950;

  void Update() override;
  void Close();
  float secondsLeft() const { return m_Left; }
  bool rewarded() const { return m_Rewarded; }

 private:
  void ShowCountdown();

  Kind m_Kind = Kind::Interstitial;
  float m_Left = 0;
  bool m_Rewarded = false;
  bool m_Closed = false;
  Ref<Text> m_Countdown;
  std::function<void()> m_OnReward, m_OnClose;
};

}  // namespace engine
