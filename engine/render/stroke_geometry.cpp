#include "engine/render/stroke_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSame = 1e-4f;      // points closer than this are one point
constexpr float kStraight = 0.05f;  // a point this close to its neighbours' chord adds no bend

Vec2 LeftNormal(Vec2 d) { return {-d.y, d.x}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Arc pieces for `angle` radians at `radius`: about one per 4 units of arc, at least one.
int ArcSteps(float radius, float angle) {
  return std::clamp(static_cast<int>(std::ceil(std::abs(angle) * radius / 4.0f)), 1, 32);
}

/// A fan around `centre` from `from` (an offset of length radius) turning by `angle`.
void AppendFan(std::vector<Vec2>& out, Vec2 centre, Vec2 from, float angle) {
  float radius = from.Length();
  int steps = ArcSteps(radius, angle);
  float start = std::atan2(from.y, from.x);
  Vec2 last = centre + from;
  for (int i = 1; i <= steps; ++i) {
    float a = start + angle * static_cast<float>(i) / steps;
    Vec2 next = centre + Vec2{std::cos(a), std::sin(a)} * radius;
    out.insert(out.end(), {centre, last, next});
    last = next;
  }
}

/// One straight piece of the band; its corners move inward where a bend takes a miter.
struct Piece {
  Vec2 from, to, dir, normal;  // normal: left side, half the width long
  float length = 0;
  Vec2 startLeft, startRight, endLeft, endRight;
};

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.Dot(ab);
  float t = len2 > 0 ? std::clamp((p - a).Dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vec2::Distance(p, a + ab * t);
}

/// The points that shape the stroke: repeated ones dropped, and a point that lies on the
/// straight way between its neighbours merged into it (a finger's straight run is one piece,
/// so no seams between pieces show along it, and long strokes stay cheap to draw).
std::vector<Vec2> DistinctPoints(const std::vector<Vec2>& points, bool closed) {
  std::vector<Vec2> pts;
  for (Vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) ||
        (!pts.empty() && Vec2::Distance(pts.back(), p) <= kSame))
      continue;
    if (pts.size() >= 2 && DistanceToSegment(pts.back(), pts[pts.size() - 2], p) < kStraight &&
        (pts.back() - pts[pts.size() - 2]).Dot(p - pts.back()) > 0)
      pts.back() = p;
    else
      pts.push_back(p);
  }
  if (closed && pts.size() > 2 && Vec2::Distance(pts.front(), pts.back()) <= kSame) pts.pop_back();
  return pts;
}

std::vector<Piece> MakePieces(const std::vector<Vec2>& pts, float half, bool closed) {
  std::vector<Piece> pieces;
  size_t count = closed ? pts.size() : pts.size() - 1;
  for (size_t i = 0; i < count; ++i) {
    Piece s;
    s.from = pts[i];
    s.to = pts[(i + 1) % pts.size()];
    s.length = Vec2::Distance(s.from, s.to);
    s.dir = (s.to - s.from) / s.length;
    s.normal = LeftNormal(s.dir) * half;
    s.startLeft = s.from + s.normal;
    s.startRight = s.from - s.normal;
    s.endLeft = s.to + s.normal;
    s.endRight = s.to - s.normal;
    pieces.push_back(s);
  }
  return pieces;
}

/// The bend where piece `a` meets piece `b`: the inner corners meet at the miter point when
/// both pieces are long enough to hold it, and a round wedge fills the outer side.
void Join(std::vector<Vec2>& out, Piece& a, Piece& b, float half) {
  float turn = std::atan2(Cross(a.dir, b.dir), a.dir.Dot(b.dir));
  if (std::abs(turn) < 1e-4f) return;
  Vec2 centre = a.to;
  bool left = turn > 0;  // turning left: the inner side is the left one
  Vec2 innerA = left ? a.normal : -a.normal, innerB = left ? b.normal : -b.normal;
  Vec2 sum = innerA + innerB;
  float sum2 = sum.Dot(sum);
  if (sum2 > 1e-6f) {
    Vec2 miter = centre + sum * (2 * half * half / sum2);
    float back = std::abs((miter - centre).Dot(a.dir)),
          ahead = std::abs((miter - centre).Dot(b.dir));
    if (back <= a.length * 0.5f && ahead <= b.length * 0.5f) {
      (left ? a.endLeft : a.endRight) = miter;
      (left ? b.startLeft : b.startRight) = miter;
      out.insert(out.end(), {miter, centre - innerA, centre, miter, centre, centre - innerB});
    }
  }
  AppendFan(out, centre, -innerA, turn);
}

void AppendPiece(std::vector<Vec2>& out, const Piece& s) {
  out.insert(out.end(),
             {s.startLeft, s.endLeft, s.endRight, s.startLeft, s.endRight, s.startRight});
}

}  // namespace

std::vector<Vec2> StrokeTriangles(const std::vector<Vec2>& points, float width, bool closed) {
  std::vector<Vec2> out;
  if (!(width > 0) || !std::isfinite(width)) return out;
  std::vector<Vec2> pts = DistinctPoints(points, closed);
  if (pts.size() < 2) return out;
  closed = closed && pts.size() > 2;
  float half = width * 0.5f;
  std::vector<Piece> pieces = MakePieces(pts, half, closed);
  size_t joints = closed ? pieces.size() : pieces.size() - 1;
  for (size_t i = 0; i < joints; ++i) Join(out, pieces[i], pieces[(i + 1) % pieces.size()], half);
  for (const Piece& s : pieces) AppendPiece(out, s);
  if (!closed) {
    AppendFan(out, pieces.front().from, pieces.front().normal, kPi);
    AppendFan(out, pieces.back().to, -pieces.back().normal, kPi);
  }
  return out;
}

}  // namespace engine::shapes
