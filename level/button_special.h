#pragma once
// The number lock of a trick level: a row of wheels cloned from a hidden wheel template, one
// per initial position of the level's Level_Num.txt row. The door opens (with the key) while
// every wheel shows its answer and closes at the first tap that breaks it. On level 50 the
// answer is the phone's clock (hour and minute, four digits). On the screen after the last
// level the same component wires the rate and home buttons instead.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "level/buttons.h"

namespace lumatoy {

class ButtonSpecial : public engine::Component {
  LUMATOY_COMPONENT(ButtonSpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("btnList", btnList); }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Opens the door when every wheel shows its answer, else closes it.
  void CheckUnLock();
  /// Publishes the clock answer of level 50: the hour and minute as four digits.
  void SetAns(const engine::LocalDateTime& time);
  /// The store page of the game, to rate it.
  void OnClickReview();
  /// Leaves the end screen for the main menu.
  void OnClickHome();

  std::vector<std::unique_ptr<Buttons>> m_GameList;
  std::vector<engine::Ref<engine::GameObject>> btnList;
  int m_Hour = 0;
  int m_Minute = 0;
  int m_CurLevel = 0;

  static constexpr int kClockLevel = 50;

 private:
  void ClearWheels();
  void WireEndScreen();
  void BuildWheels();
};

}  // namespace lumatoy
