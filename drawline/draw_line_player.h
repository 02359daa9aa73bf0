#pragma once
// The ball of the draw-line mode: touching the finish marker wins the level, dropping out of
// the play area starts it over.

#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace lumatoy {

class DrawLinePlayer : public engine::Component {
  LUMATOY_COMPONENT(DrawLinePlayer)

 public:
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  /// Its own rectangle and its parent's (the play container); taken on the first frame.
  engine::Transform* m_Rect = nullptr;
  engine::Transform* m_Panel = nullptr;
};

}  // namespace lumatoy
