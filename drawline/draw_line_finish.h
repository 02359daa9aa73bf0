#pragma once
// The finish marker of the draw-line mode (tagged "Finish"): dropping out of the play area
// starts the level over.

#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace lumatoy {

class DrawLineFinish : public engine::Component {
  LUMATOY_COMPONENT(DrawLineFinish)

 public:
  void Start() override;
  void Update() override;

  engine::Transform* m_Rect = nullptr;
  engine::Transform* m_Panel = nullptr;
};

}  // namespace lumatoy
