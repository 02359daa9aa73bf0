#pragma once
// One drawn line: a polyline of fixed width backed, point by point, by one circle collider per
// accepted point and one edge collider along all of them, all as thick as the stroke. The
// line's body is kinematic while it is drawn and dynamic once the finger lifts.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class EdgeCollider2D;
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace lumatoy {

class Line : public engine::Component {
  LUMATOY_COMPONENT(Line)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  /// Grows the line by `newPoint` (line-local units) unless it lies closer than
  /// `pointsMinDistance` to the last point.
  void AddPoint(engine::Vec2 newPoint);
  /// The renderer's last position without its depth; the origin while the line is empty.
  engine::Vec2 GetLastPoint() const;
  void SetLineWidth(float width);
  void SetPointsMinDistance(float distance);
  void SetLineColor(engine::Color color);
  /// Dynamic when true (falls and collides), kinematic when false.
  void UsePhysics(bool usePhysics);

  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::EdgeCollider2D> edgeCollider;
  engine::Ref<engine::Rigidbody2D> rigidBody;
  std::vector<engine::Vec2> points;
  int pointCount = 0;
  float pointsMinDistance = 0.1f;
  float circleColliderRadius = 0;
};

}  // namespace lumatoy
