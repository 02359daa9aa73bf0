/*
 * Runs the door riddles by level number: Awake copies the level in play, and each handler then
 * acts on its own level and ignores the rest. The pointer handlers and Update share isUpdate and
 * time, through which a press is measured as a hold. A solved riddle ends in
 * GameMgr::OpenDoor(true), except on level 20, where dragging just moves the door.
 */
#include "level/door_special.h"

#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "level/game_mgr.h"
#include "level/level_content.h"

namespace lumatoy {

void DoorSpecial::Reflect(engine::FieldVisitor& v) { v.Field("list", list); }

void DoorSpecial::Awake() { m_CurLevel = GameMgr::Instance()->m_CurLevel; }

void DoorSpecial::Start() {
  if (m_CurLevel == 42) isUpdate = true;
  if (m_CurLevel == 39) {
    isUpdate = false;
    time = 0;
  }
}

void DoorSpecial::Update() {
  if (LeavingScene(gameObject())) return;
  if (m_CurLevel == 42) {
    const auto* device = engine().GetSystem<engine::Device>();
    if (isUpdate && device && device->orientation() == engine::DeviceOrientation::FaceDown)
      GameMgr::Instance()->OpenDoor(true);
  } else if (m_CurLevel == 39 && isUpdate) {
    // Time adds up frame by frame while the press lasts; letting go sets it back to 0, so two
    // holds of 1.5 seconds do not add up to one of 2.
    time += engine().time().deltaTime();
    if (time >= kHoldSeconds) BringOutButton();
  }
}

void DoorSpecial::BringOutButton() {
  isUpdate = false;
  time = 0;
  engine::GameObject* original = list.empty() ? nullptr : list[0].Get();
  if (!original) return;
  engine::GameObject* button = engine::Instantiate(*original, original->parent());
  if (!button) return;
  button->SetActive(true);
  button->transform().SetPosition(transform().position() + engine::Vec3{kButtonOffsetX, 0, 0});
  auto* click = button->GetComponent<engine::Button>();
  if (!click) click = button->AddComponent<engine::Button>();
  // The listener keeps Refs and tests both before use, so a click does nothing once the door or
  // the button is gone.
  engine::Ref<DoorSpecial> self = this;
  engine::Ref<engine::GameObject> target = button;
  click->onClick.AddListener([self, target] {
    if (self && target) self->OnClickBtn(target.Get());
  });
}

void DoorSpecial::OnClickBtn(engine::GameObject* btn) {
  GameMgr::Instance()->OpenDoor(true);
  if (btn) btn->SetActive(false);
}

void DoorSpecial::OnPointerDown(engine::PointerEventData&) {
  if (m_CurLevel != 39) return;
  isUpdate = true;
  time = 0;
}

void DoorSpecial::OnPointerUp(engine::PointerEventData&) {
  if (m_CurLevel != 39) return;
  isUpdate = false;
  time = 0;
}

void DoorSpecial::OnPointerClick(engine::PointerEventData&) {
  if (m_CurLevel == 12) GameMgr::Instance()->OpenDoor(true);
}

void DoorSpecial::OnBeginDrag(engine::PointerEventData& e) {
  if (m_CurLevel == 20) dragPos = e.position;
}

void DoorSpecial::OnDrag(engine::PointerEventData& e) {
  if (m_CurLevel != 20) return;
  engine::Vec3 p = transform().localPosition();
  engine::Vec2 d = e.position - dragPos;
  transform().SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
  // Moving the reference point along makes each event add just its own step: from x 100 to 130
  // moves the door 30, then on to 135 moves it 5 more.
  dragPos = e.position;
}

}  // namespace lumatoy
