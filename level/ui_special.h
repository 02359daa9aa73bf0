#pragma once
// A button of the game panel that the player can drag into the level: the pause button on
// level 75, the reset button on level 68. While it is dragged GameMgr.m_BtnClick is false, so
// the click that ends the drag (it comes before the drag's end) does not press the button.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class UISpecial : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  LUMATOY_COMPONENT(UISpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("list", list); }
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnDisable() override;

  std::vector<engine::Ref<engine::GameObject>> list;
  engine::Vec2 dragPos;

 private:
  /// Whether this button is the one the current level lets the player drag.
  bool Draggable() const;
  static bool IsDragLevel(int level) { return level == 68 || level == 75; }
  bool m_Dragging = false;
};

}  // namespace lumatoy
