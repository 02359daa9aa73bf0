#pragma once
// The exit door when the door itself is the riddle: a tap opens it (12), it can be dragged
// aside (20), holding it 2 seconds brings out a button that opens it (39, one button per hold;
// list[0] is the hidden button to copy), and it opens while the phone lies face down (42).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class DoorSpecial : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler {
  LUMATOY_COMPONENT(DoorSpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

  /// Opens the door with the key and hides `btn` (the button brought out on level 39).
  void OnClickBtn(engine::GameObject* btn);

  /// Level 39: seconds of holding that bring out a button, and where it appears.
  static constexpr float kHoldSeconds = 2;
  static constexpr float kButtonOffsetX = -350;

  int m_CurLevel = 0;
  float time = 0;
  bool isUpdate = false;
  std::vector<engine::Ref<engine::GameObject>> list;
  engine::Vec2 dragPos;

 private:
  void BringOutButton();
};

}  // namespace lumatoy
