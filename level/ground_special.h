#pragma once
// A ground cell with a trick: it slides when dragged (14 freely, 58 up to 240 above its start,
// 65 up to 360 to the right), hides (36) or fades (41) when walked into, turns solid when
// tapped (46), exists only while the phone is online (61), tells the key of level 66 that the
// hero stands under it, and drops the falling walls of level 73 when the hero reaches it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class GroundSpecial : public engine::Component,
                      public engine::IPointerClickHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler {
  LUMATOY_COMPONENT(GroundSpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

  int m_CurLevel = 0;
  engine::Vec3 pos{};
  engine::Vec3 startPos{};
  float time = 0;
  bool m_Internet = false;
  std::vector<engine::Ref<engine::GameObject>> list;

  static constexpr float kRiseRange = 240;   ///< level 58
  static constexpr float kSlideRange = 360;  ///< level 65
  static constexpr float kCheckSeconds = 1;  ///< level 61: between two network checks
  static constexpr int kOnlineText = 161;
  static constexpr int kOfflineText = 186;
  static constexpr float kWallsDownTo = 280;  ///< level 73
  static constexpr float kWallsSeconds = 0.5f;

 private:
  void CheckNetwork();
  void ShowBridge(bool online);
  void DropWalls();
  void MoveLocal(engine::Vec2 by);
  /// Parts of the hero that touch this ground now (its box and wheels meet it apart).
  int m_HeroContacts = 0;
};

}  // namespace lumatoy
