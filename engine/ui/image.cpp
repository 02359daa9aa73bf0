/*
 * Draws a sprite or a procedural shape in the graphic's rect, and answers size and hit questions
 * about it. Draw tries the sprite first, then a plain rectangle by the cheapest route the matrix
 * allows, and otherwise builds an outline in local units and transforms it. Circles use the same
 * centred square for drawing and for hits, so the two match.
 */
#include "engine/ui/image.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/shape_geometry.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("shape", m_Shape);
  v.Field("cornerRadius", m_CornerRadius);
  v.Field("outlineWidth", m_OutlineWidth);
  v.Field("sprite", m_Sprite);
  int s = static_cast<int>(m_Shape);
  // The range check relies on Ellipse being the last enumerator; a shape added after it would be
  // reset to Rectangle on load.
  if (s < 0 || s > static_cast<int>(Shape::Ellipse)) m_Shape = Shape::Rectangle;
}

static Rect CentredSquare(Rect r) {
  float side = std::min(r.width, r.height);
  Vec2 c = r.Center();
  return {c.x - side * 0.5f, c.y - side * 0.5f, side, side};
}

std::vector<Vec2> Image::LocalOutline() const { return OutlineOf(gameObject().transform().rect()); }

std::vector<Vec2> Image::OutlineOf(Rect r) const {
  switch (m_Shape) {
    case Shape::RoundedRectangle: return shapes::RoundedRectOutline(r, m_CornerRadius);
    case Shape::Circle: return shapes::EllipseOutline(CentredSquare(r));
    case Shape::Triangle: return shapes::TriangleOutline(r);
    case Shape::Capsule: return shapes::CapsuleOutline(r);
    case Shape::Ellipse: return shapes::EllipseOutline(r);
    case Shape::Rectangle: break;
  }
  return shapes::RoundedRectOutline(r, 0);
}

void Image::Draw(Renderer& renderer, float groupAlpha, const Placement& at) {
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0) return;
  if (!m_Sprite.empty()) {
    Vec2 corners[4];
    Transform::CornersOf(at.world, at.rect, corners);
    if (renderer.DrawSprite(m_Sprite, corners, c)) return;
    // An unknown sprite draws the shape instead, so the object stays visible and findable.
  }
  if (m_Shape == Shape::Rectangle && m_OutlineWidth <= 0) {
    const Affine2D& m = at.world;
    // With no rotation or skew and no mirroring, the min and max corners still describe the whole
    // rect after the transform; otherwise the four corners are needed.
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0)
      return renderer.FillUprightRect(m.Apply(at.rect.Min()), m.Apply(at.rect.Max()), c);
    Vec2 corners[4];
    Transform::CornersOf(at.world, at.rect, corners);
    renderer.FillQuad(corners, c);
    return;
  }
  const Affine2D& m = at.world;
  std::vector<Vec2> outline = OutlineOf(at.rect);
  for (Vec2& p : outline) p = m.Apply(p);
  // The width is in local units, so it is scaled by the square root of the area scale: a scale of
  // 2 by 8 has determinant 16, so a width of 3 becomes 12.
  if (m_OutlineWidth > 0)
    renderer.DrawPolyline(outline, m_OutlineWidth * std::sqrt(std::abs(m.Determinant())), c, true);
  else
    renderer.FillConvex(outline, c);
}

Vec2 Image::PreferredSize() {
  if (!m_Sprite.empty()) {
    Vec2Int s = UiSystem::SpritesOf(engine()).SpriteSize(m_Sprite);
    if (s.x > 0) return {static_cast<float>(s.x), static_cast<float>(s.y)};
  }
  return {0, 0};  // a shape has no natural size
}

void Image::SetNativeSize() {
  Vec2Int s = UiSystem::SpritesOf(engine()).SpriteSize(m_Sprite);
  if (s.x <= 0) {
    Log::Warning("Image '" + gameObject().name() + "': no sprite '" + m_Sprite + "' to size to");
    return;
  }
  gameObject().transform().SetSize({static_cast<float>(s.x), static_cast<float>(s.y)});
}

bool Image::LocalHit(Vec2 p, Rect r) const {
  if (!r.Contains(p)) return false;
  if (m_Shape != Shape::Circle && m_Shape != Shape::Ellipse) return true;
  Rect e = m_Shape == Shape::Circle ? CentredSquare(r) : r;
  // A rect with no area would divide by zero below.
  if (e.width <= 0 || e.height <= 0) return false;
  Vec2 d = p - e.Center();
  // Scales the ellipse to a unit circle. In a 200 by 100 rect, an offset of (50, 40) becomes (0.5,
  // 0.8) and hits with 0.89, while (90, 45) becomes (0.9, 0.9) and misses with 1.62.
  float nx = d.x / (e.width * 0.5f), ny = d.y / (e.height * 0.5f);
  return nx * nx + ny * ny <= 1.0f;
}

}  // namespace engine
