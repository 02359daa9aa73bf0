#pragma once
// The spinner shown while a rewarded advertisement is still loading: hidden as soon as the
// advertising layer reports one loaded ("RewardLoaded" true), shown again when it reports none.
// The spinner turns while it is shown.

#include <any>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace lumatoy {

class ADLoaing : public engine::Component {
  LUMATOY_COMPONENT(ADLoaing)

 public:
  /// Degrees per second the spinner turns (clockwise), on real time so a pause does not stop it.
  static constexpr float kTurnSpeed = 270;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Handler of "RewardLoaded": `loaded` holds a bool (anything else is logged and ignored).
  void RewardLoaded(std::any loaded);

  engine::Ref<engine::GameObject> m_LoadingGo;

 private:
  void SetSpinner(bool visible);
  bool m_Registered = false;
};

}  // namespace lumatoy
