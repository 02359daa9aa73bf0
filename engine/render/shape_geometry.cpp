/*
 * Builds point lists for procedural shapes. The outline functions return the perimeter in order,
 * which FanTriangles then cuts into triangles, while PolylineTriangles hands its points to the
 * stroke code and returns triangles directly. Curved outlines share AppendArc, whose piece count
 * follows the larger radius.
 */
#include "engine/render/shape_geometry.h"

#include "engine/render/stroke_geometry.h"

namespace engine::shapes {
namespace {

constexpr float kPi = 3.14159265358979f;

int ArcSegments(float radius) {
  // About one piece per 2 units of radius (a 70-unit ball shows as round, not as an octagon),
  // in fours, so that a circle still reaches the edges of its rect.
  int pieces = std::clamp(static_cast<int>(radius / 2.0f), 8, 48);
  // Rounds up to a multiple of four: radius 70 gives 35, then 36. The upper limit of 48 is itself
  // a multiple, so rounding never exceeds it.
  return (pieces + 3) / 4 * 4;
}

void AppendArc(std::vector<Vec2>& out, Vec2 centre, float rx, float ry, float from, float to) {
  int n = ArcSegments(std::max(rx, ry));
  // Both ends are included, so n pieces give n + 1 points.
  for (int i = 0; i <= n; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / n;
    out.push_back({centre.x + std::cos(a) * rx, centre.y + std::sin(a) * ry});
  }
}

}  // namespace

std::vector<Vec2> FanTriangles(const std::vector<Vec2>& polygon) {
  std::vector<Vec2> out;
  if (polygon.size() < 3) return out;
  out.reserve((polygon.size() - 2) * 3);
  // Each triangle shares corner 0, so four points give (0,1,2) and (0,2,3); this is correct for
  // convex polygons only.
  for (size_t i = 1; i + 1 < polygon.size(); ++i) {
    out.push_back(polygon[0]);
    out.push_back(polygon[i]);
    out.push_back(polygon[i + 1]);
  }
  return out;
}

std::vector<Vec2> RoundedRectOutline(Rect r, float radius) {
  // A 40 x 20 rect asked for radius 50 gets 10; a negative radius becomes 0 and takes the plain
  // four-corner path.
  float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  if (rad <= 0) return {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
  std::vector<Vec2> out;
  Vec2 lo = r.Min() + Vec2{rad, rad}, hi = r.Max() - Vec2{rad, rad};
  // The arcs run counter-clockwise from the right edge, and the straight sides are simply the gaps
  // between one arc's end and the next one's start.
  AppendArc(out, {hi.x, hi.y}, rad, rad, 0, kPi / 2);
  AppendArc(out, {lo.x, hi.y}, rad, rad, kPi / 2, kPi);
  AppendArc(out, {lo.x, lo.y}, rad, rad, kPi, kPi * 1.5f);
  AppendArc(out, {hi.x, lo.y}, rad, rad, kPi * 1.5f, kPi * 2);
  return out;
}

std::vector<Vec2> EllipseOutline(Rect r) {
  std::vector<Vec2> out;
  AppendArc(out, r.Center(), r.width * 0.5f, r.height * 0.5f, 0, kPi * 2);
  out.pop_back();  // the last point repeats the first
  return out;
}

std::vector<Vec2> CapsuleOutline(Rect r) {
  return RoundedRectOutline(r, std::min(r.width, r.height) * 0.5f);
}

std::vector<Vec2> TriangleOutline(Rect r) {
  return {r.Min(), {r.x + r.width * 0.5f, r.y + r.height}, {r.x + r.width, r.y}};
}

std::vector<Vec2> PolylineTriangles(const std::vector<Vec2>& pts, float width, bool closed) {
  return StrokeTriangles(pts, width, closed);
}

}  // namespace engine::shapes
