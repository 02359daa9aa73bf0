#pragma once
// A wall cell with a trick: it hides when the hero runs into it (16), when tapped (21) or when
// the hero's head knocks it (79), fades when walked through (34) or when a nail is touched (59),
// and drops when the phone is shaken (73).

#include "engine/core/component.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class WallSpecial : public engine::Component, public engine::IPointerClickHandler {
  LUMATOY_COMPONENT(WallSpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  /// The wall's image at half alpha, colour kept.
  void ChangeAlpha();
  /// Stops the wall's tweens and lowers it to local y 280 in 0.5 s, linear.
  void FallOff();

  int m_CurLevel = 0;
  float time = 0;
  bool bol = false;
  /// Acceleration (in g) along one axis that a shake must exceed.
  float strength = 2;

  static constexpr float kFallTo = 280;
  static constexpr float kFallSeconds = 0.5f;
  static constexpr float kFadedAlpha = 0.5f;

 private:
  bool m_Listening = false;
};

}  // namespace lumatoy
