#pragma once
// The drawing layer of the draw-line panel: turns one finger drag into one line per attempt.
// A drag that begins makes a line from the template "line" under this object; each move adds
// the finger's point (in the line's own space); the drag's end raises "EndDraw" and lets the
// line fall. Further drags draw nothing until ResetDraw.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/pointer_events.h"

namespace lumatoy {

class Line;

class LinesDrawer : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
  LUMATOY_COMPONENT(LinesDrawer)

 public:
  static constexpr const char* kLayerName = "CantDrawOver";

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  /// Finishes the line being drawn: a line of at most one point is removed, a longer one
  /// moves to the "CantDrawOver" layer and starts to fall.
  void EndDrag();
  /// Allows a new line (the panel removes the old ones first).
  void ResetDraw() {
    draw = false;
    currentLine = nullptr;
  }

  int cantDrawOverLayer = 0;
  int cantDrawOverLayerIndex = -1;
  bool draw = false;
  engine::Color lineColor = engine::Color::White();
  float linePointsMinDistance = 0.1f;
  float lineWidth = 20;
  engine::Ref<Line> currentLine;

 private:
  /// A finger position (canvas units) in the current line's own space.
  engine::Vec2 ToLineSpace(engine::Vec2 canvasPoint) const;
  Line* CreateLine();
};

}  // namespace lumatoy
