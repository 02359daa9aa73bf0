#pragma once
// The component of each draw-line level: where the ball and the finish marker start, and the
// drawing that shows the solving line once a hint was granted.

#include "engine/core/component.h"

namespace lumatoy {

class DrawLineLevels : public engine::Component {
  LUMATOY_COMPONENT(DrawLineLevels)

 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

  void ShowHint();
  void EndDraw();

  engine::Ref<engine::GameObject> playerpos;
  engine::Ref<engine::GameObject> finishpos;
  engine::Ref<engine::GameObject> hints;

 private:
  bool m_Listening = false;
};

}  // namespace lumatoy
