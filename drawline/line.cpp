/*
 * Grows a line so that its picture and its colliders stay in step. Each accepted point goes into
 * the point list, a new circle collider, the renderer and the edge collider. Width and minimum
 * distance must be set before the first point, because they apply only to points added later.
 */
#include "drawline/line.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/line_renderer.h"

namespace lumatoy {

void Line::Reflect(engine::FieldVisitor& v) {
  v.Field("lineRenderer", lineRenderer);
  v.Field("edgeCollider", edgeCollider);
  v.Field("rigidBody", rigidBody);
  v.Field("pointsMinDistance", pointsMinDistance);
  v.Field("circleColliderRadius", circleColliderRadius);
}

void Line::AddPoint(engine::Vec2 newPoint) {
  // NaN must be stopped here: its distance compares false with the minimum, so the next test would
  // let it through.
  if (!std::isfinite(newPoint.x) || !std::isfinite(newPoint.y)) return;
  if (pointCount >= 1 && engine::Vec2::Distance(newPoint, GetLastPoint()) < pointsMinDistance)
    return;
  points.push_back(newPoint);
  ++pointCount;
  auto* circle = gameObject().AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(circleColliderRadius);
  circle->SetOffset(newPoint);
  if (lineRenderer) {
    // The renderer needs room for the new point before its position can be written.
    lineRenderer->SetPositionCount(pointCount);
    lineRenderer->SetPosition(pointCount - 1, {newPoint.x, newPoint.y, 0});
  }
  if (pointCount >= 2 && edgeCollider) {
    edgeCollider->SetPoints(points);
    // The template keeps the edge off until it has a segment: an edge of one point has no shape.
    edgeCollider->SetEnabled(true);
  }
}

engine::Vec2 Line::GetLastPoint() const {
  // Without a renderer the point list answers instead, so the spacing test still works.
  if (!lineRenderer || pointCount < 1) return points.empty() ? engine::Vec2{} : points.back();
  return lineRenderer->GetPosition(pointCount - 1).xy();
}

void Line::SetLineWidth(float width) {
  // A width of 20 gives both colliders a radius of 10; a negative or non-finite width becomes 0.
  // Circles already added keep their old radius.
  float half = std::isfinite(width) && width > 0 ? width * 0.5f : 0.0f;
  if (lineRenderer) lineRenderer->SetWidth(half * 2);
  circleColliderRadius = half;
  if (edgeCollider) edgeCollider->SetEdgeRadius(half);
}

void Line::SetPointsMinDistance(float distance) {
  // At 0 the spacing test rejects nothing, so even repeated points are added.
  pointsMinDistance = std::isfinite(distance) && distance > 0 ? distance : 0.0f;
}

void Line::SetLineColor(engine::Color color) {
  if (lineRenderer) lineRenderer->SetColor(color);
}

void Line::UsePhysics(bool usePhysics) {
  if (rigidBody)
    rigidBody->SetBodyType(usePhysics ? engine::RigidbodyType2D::Dynamic
                                      : engine::RigidbodyType2D::Kinematic);
}

}  // namespace lumatoy
