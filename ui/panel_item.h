#pragma once
// The object references of a row or list item, set by its template and read by index by the
// code that owns the row (the level buttons, the wheels of a number lock).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace lumatoy {

class PanelItem : public engine::Component {
  LUMATOY_COMPONENT(PanelItem)

 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("list", list); }

  /// The entry at `index`, or nullptr when the index is outside the list or the object is gone.
  engine::GameObject* At(int index) const {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].Get();
  }

  std::vector<engine::Ref<engine::GameObject>> list;
};

}  // namespace lumatoy
