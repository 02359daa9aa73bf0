/*
 * Supplies the shape helpers that a backend inherits, each reduced to a triangle list for the
 * virtual FillTriangles, along with pixel lookup and the view's scale.
 */
#include "engine/render/renderer.h"

#include "engine/render/shape_geometry.h"

namespace engine {

Color PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Four bytes per pixel, row by row: with width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  if (i + 3 >= rgba.size()) return Color::Clear();
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

float Renderer::ViewScale() const {
  // The determinant is the view's area factor, negative when y is flipped: scales 2 and -2 give
  // -4, hence a scale of 2.
  return std::sqrt(std::abs(m_View.Determinant()));
}

void Renderer::FillQuad(const Vec2 c[4], Color color) {
  FillTriangles({c[0], c[1], c[2], c[0], c[2], c[3]}, color);
}

void Renderer::FillUprightRect(Vec2 lowerLeft, Vec2 upperRight, Color color) {
  const Vec2 corners[4] = {lowerLeft, {lowerLeft.x, upperRight.y}, upperRight, {upperRight.x, lowerLeft.y}};
  // FillQuad is virtual, so a backend that overrides it handles upright rects as well.
  FillQuad(corners, color);
}

void Renderer::FillConvex(const std::vector<Vec2>& polygon, Color color) {
  FillTriangles(shapes::FanTriangles(polygon), color);
}

void Renderer::DrawPolyline(const std::vector<Vec2>& points, float width, Color color,
                            bool closed) {
  FillTriangles(shapes::PolylineTriangles(points, width, closed), color);
}

}  // namespace engine
