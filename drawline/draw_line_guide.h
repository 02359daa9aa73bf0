#pragma once
// An animated finger that shows where to draw: it walks its waypoints over and over, and fades
// away once a line is finished (the walk goes on unseen).

#include <vector>

#include "engine/core/component.h"

namespace engine {
class CanvasGroup;
}

namespace lumatoy {

class DrawLineGuide : public engine::Component {
  LUMATOY_COMPONENT(DrawLineGuide)

 public:
  /// Seconds for one walk through all waypoints.
  static constexpr float kRunSeconds = 2;
  /// Opacity lost per second once a line is finished.
  static constexpr float kFadePerSecond = 2;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void EndDraw();

  engine::Ref<engine::GameObject> finger;
  std::vector<engine::Ref<engine::GameObject>> posList;
  bool isEndDraw = false;
  engine::Ref<engine::CanvasGroup> group;

 private:
  bool m_Listening = false;
};

}  // namespace lumatoy
