#pragma once
// Triangulation of a stroke: a band of constant width along a polyline with round joins and
// round caps, as a pen would leave it. Each point of the band is covered once where the bends
// allow (a bend sharper than its segments can hold falls back to overlapping pieces), so a
// translucent stroke shows no darker knots at its points.

#include <vector>

#include "engine/core/math.h"

namespace engine::shapes {

/// Triangle list (three points per triangle) of the stroke of `width` along `points`; `closed`
/// joins the last point to the first (no caps then). Repeated points are skipped; fewer than
/// two distinct points, or no width, give no triangles.
std::vector<Vec2> StrokeTriangles(const std::vector<Vec2>& points, float width, bool closed);

}  // namespace engine::shapes
