#pragma once
// A marker that templates put on objects the code looks up; it has no behaviour.

#include "engine/core/component.h"

namespace lumatoy {

class UIBind : public engine::Component {
  LUMATOY_COMPONENT(UIBind)
};

}  // namespace lumatoy
