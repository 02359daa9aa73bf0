#pragma once
// A wind blade of the level template (tagged "Wind": the hero touching it resets the level). It
// turns about its own axis unless stopped: by the pause panel ("StopGame" true, turning again on
// false) or for good by touching an object tagged "Stop", which it hides. Level 47 reverses it
// for good once the phone is turned to the other landscape side; on level 52 a tap reverses it.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class WindSpecial : public engine::Component, public engine::IPointerClickHandler {
  LUMATOY_COMPONENT(WindSpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  /// Listens for "StopGame" and records the phone's side.
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  void StopGame(bool stop);

  /// Degrees per second.
  static constexpr float kTurnSpeed = 80;

  /// Counter-clockwise when set, clockwise otherwise (set by the template).
  bool IsLeft = false;
  int m_CurLevel = 0;
  bool m_StopGame = false;
  bool phoneLeft = false;

 private:
  bool m_Listening = false;
};

}  // namespace lumatoy
