/*
 * Moves an object along a polyline at even speed, in local or world space. Both factories go
 * through MakePath, which hands Make two closures: the first measures the line when the tween
 * begins, the second turns each eased share into a point and sets it. They share one Polyline, and
 * At reads the last length without checking, so Build has to run first.
 */
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace engine {

namespace {
/// A polyline walked at even speed: share 0..1 of its length to a point.
struct Polyline {
  std::vector<Vec3> points;
  std::vector<float> lengths;  // distance from the first point to each point

  void Build(Vec3 start, const std::vector<Vec3>& rest) {
    points.clear();
    lengths.clear();
    points.push_back(start);
    points.insert(points.end(), rest.begin(), rest.end());
    float total = 0;
    lengths.push_back(0);
    for (size_t i = 1; i < points.size(); ++i) {
      total += (points[i] - points[i - 1]).Length();
      lengths.push_back(total);
    }
  }

  Vec3 At(float share) const {
    float total = lengths.back();
    // A line whose points all coincide has no length to divide up, so it goes straight to its last
    // point.
    if (total <= 0 || share >= 1) return points.back();
    float distance = share * total;
    // With lengths 0, 3 and 7, share 0.5 is distance 3.5: the walk stops at i = 2 and local is 0.5
    // / 4 = 0.125.
    size_t i = 1;
    while (i + 1 < points.size() && lengths[i] < distance) ++i;
    float segment = lengths[i] - lengths[i - 1];
    float local = segment > 0 ? (distance - lengths[i - 1]) / segment : 1;
    return Vec3::Lerp(points[i - 1], points[i], local);
  }
};
}  // namespace

Tween Tween::MakePath(Transform& target, std::vector<Vec3> points, float seconds, bool local) {
  if (points.empty()) {
    Log::Error("path tween on '" + target.gameObject().name() + "' not made: no points");
    return {};
  }
  Ref<GameObject> object(&target.gameObject());
  auto path = std::make_shared<Polyline>();
  auto rest = std::make_shared<std::vector<Vec3>>(std::move(points));
  return Make(
      target.gameObject(), seconds,
      [object, path, rest, local] {
        Transform& t = object->transform();
        // The line starts where the object stands once the delay has passed, not where it stood
        // when the tween was made.
        path->Build(local ? t.localPosition() : t.position(), *rest);
      },
      [object, path, local](float share) {
        Vec3 p = path->At(share);
        if (local) {
          object->transform().SetLocalPosition(p);
        } else {
          object->transform().SetPosition(p);
        }
      });
}

Tween Tween::LocalPath(Transform& target, std::vector<Vec3> points, float seconds) {
  return MakePath(target, std::move(points), seconds, true);
}

Tween Tween::Path(Transform& target, std::vector<Vec3> points, float seconds) {
  return MakePath(target, std::move(points), seconds, false);
}

}  // namespace engine
