// The stroke of a drawn line: every point within half the width of the polyline is covered
// exactly once, nothing beyond it is covered, whatever the bends.

#include "engine/render/stroke_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using shapes::StrokeTriangles;

namespace {

// Projects p onto the line through a and b and clamps the result to the segment, so past an end
// the distance is to that end point. With a (0, 0), b (10, 0) and p (13, 4), t is 130 / 100,
// clamped to 1, and the distance is 5. A segment of no length uses t = 0 instead of dividing by
// zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.Dot(ab);
  float t = len2 > 0 ? std::clamp((p - a).Dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vec2::Distance(p, a + ab * t);
}

// Needs at least one point: front() requires it, and size() - 1 would wrap around for an empty
// list. When closed, the modulo adds the segment from the last point back to the first.
float PolylineDistance(Vec2 p, const std::vector<Vec2>& pts, bool closed) {
  float best = Vec2::Distance(p, pts.front());
  size_t n = closed ? pts.size() : pts.size() - 1;
  for (size_t i = 0; i < n; ++i)
    best = std::min(best, SegmentDistance(p, pts[i], pts[(i + 1) % pts.size()]));
  return best;
}

// The three cross products share a sign when p is inside, whichever way the triangle winds. A zero
// counts for neither sign, so points on an edge are inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto side = [](Vec2 o, Vec2 u, Vec2 v) {
    return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
  };
  float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// Counts the triangles over p instead of stopping at the first, so an overlap shows up as 2 and a
// gap as 0.
int Coverage(const std::vector<Vec2>& tris, Vec2 p) {
  int n = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    n += InTriangle(p, tris[i], tris[i + 1], tris[i + 2]);
  return n;
}

struct StrokeCase {
  const char* name;
  std::vector<Vec2> points;
  bool closed;
};

}  // namespace

TEST(StrokeGeometry, CoversTheBandAroundThePolylineOnceAndNothingBeyond) {
  const float width = 20, half = width / 2;
  StrokeCase cases[] = {
      {"straight", {{0, 0}, {200, 0}}, false},
      {"right angle", {{0, 0}, {120, 0}, {120, 120}}, false},
      {"zigzag", {{0, 0}, {60, 80}, {120, 0}, {180, 80}}, false},
      {"gentle curve", {{0, 0}, {40, 8}, {80, 24}, {120, 48}, {160, 80}}, false},
      {"right turns", {{0, 100}, {100, 100}, {150, 40}, {160, -40}}, false},
      {"closed square", {{0, 0}, {0, 120}, {120, 120}, {120, 0}}, true},
  };
  for (const StrokeCase& c : cases) {
    std::vector<Vec2> tris = StrokeTriangles(c.points, width, c.closed);
    ASSERT_FALSE(tris.empty()) << c.name;
    int wrong = 0;
    // Sample on a grid that is offset so that no sample sits on a shared triangle edge.
    for (float x = -30.37f; x < 230; x += 3.1f)
      for (float y = -70.53f; y < 160; y += 3.1f) {
        float d = PolylineDistance({x, y}, c.points, c.closed);
        // With half = 10, samples between 9.4 and 10.6 from the line are left out.
        if (std::abs(d - half) < 0.6f) continue;  // the arcs are polygons: skip the rim itself
        int expected = d < half ? 1 : 0;
        // Every mismatch raises wrong, but only the first three of a case are printed, since one
        // bad join can spoil many samples.
        if (Coverage(tris, {x, y}) != expected && ++wrong <= 3)
          ADD_FAILURE() << c.name << ": (" << x << ", " << y << ") at distance " << d << " covered "
                        << Coverage(tris, {x, y}) << " times";
      }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST(StrokeGeometry, RepeatedOrTooFewPointsAndNoWidthDrawNothingBroken) {
  EXPECT_TRUE(StrokeTriangles({{0, 0}}, 10, false).empty());
  // Two equal points give no direction to stroke along, so they count as a single point.
  EXPECT_TRUE(StrokeTriangles({{3, 3}, {3, 3}}, 10, false).empty());
  EXPECT_TRUE(StrokeTriangles({{0, 0}, {10, 0}}, 0, false).empty());
  // NaN compares false with everything, so a test such as width <= 0 would not catch it.
  EXPECT_TRUE(StrokeTriangles({{0, 0}, {10, 0}}, NAN, false).empty());
  // Has repeats at the start and in the middle, then turns straight back on itself from 9 to 5,
  // where the directions of the two segments cancel out.
  for (Vec2 p : StrokeTriangles({{5, 5}, {5, 5}, {9, 5}, {9, 5}, {5, 5}}, 2, false))
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
