#pragma once
// The level's key with a trick: opened by a tap (22), fleeing upward unless a finger holds it
// (30), dodging twice and then hiding for the pause panel to open the door (32), jumping above
// a mark first (36), jumping to the other end of the level after a long press under it (66),
// or hopping between blocks until the hero's head has knocked them all out (79).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class KeySpecial : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
  LUMATOY_COMPONENT(KeySpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("list", list); }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  int m_CurLevel = 0;
  bool isClick = false;
  engine::Vec3 pos{};
  engine::Vec3 pos2{};
  int m_Num = 0;
  std::vector<engine::Ref<engine::GameObject>> list;
  std::vector<engine::Ref<engine::GameObject>> groundList;

  static constexpr float kFleeTo = 700;  ///< level 30: local y
  static constexpr float kFleeSeconds = 0.5f;
  static constexpr float kMarkRaise = 120;  ///< level 36: above the mark
  static constexpr float kLeftEnd = 180, kRightEnd = 1860, kMiddle = 1000;  ///< level 66
  static constexpr float kHopSeconds = 0.3f;                                ///< level 79

 private:
  void Flee();
  void Dodge();
  void JumpOverMark();
  void HopToBlock();
  void PlaceWorld(engine::Vec3 at);
};

}  // namespace lumatoy
