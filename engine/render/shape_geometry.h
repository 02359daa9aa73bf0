#pragma once
// Triangulation of the procedural shapes images draw, in the shape's local space. Every
// function returns a triangle list (three points per triangle).

#include <vector>

#include "engine/core/math.h"

namespace engine::shapes {

/// Triangle fan of a convex polygon given in order.
std::vector<Vec2> FanTriangles(const std::vector<Vec2>& polygon);
/// Outline of a rectangle with rounded corners (radius clamped to half the shorter side).
std::vector<Vec2> RoundedRectOutline(Rect r, float radius);
/// Outline of the ellipse inscribed in `r` (a circle for a square rect).
std::vector<Vec2> EllipseOutline(Rect r);
/// Capsule: a rounded rectangle whose radius is half the shorter side.
std::vector<Vec2> CapsuleOutline(Rect r);
/// Isosceles triangle pointing up inside `r`.
std::vector<Vec2> TriangleOutline(Rect r);
/// A band of `width` along the points with round joins and caps (see stroke_geometry.h);
/// `closed` joins the last point to the first.
std::vector<Vec2> PolylineTriangles(const std::vector<Vec2>& points, float width, bool closed);

}  // namespace engine::shapes
