#pragma once
// A coloured shape or a sprite filling its rect. Shapes are drawn procedurally, so the game
// needs no art for its pieces; a sprite is drawn by name from the renderer's sprite library.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
  LUMATOY_COMPONENT(Image)

 public:
  enum class Shape { Rectangle, RoundedRectangle, Circle, Triangle, Capsule, Ellipse };

  void Reflect(FieldVisitor& v) override;
  void Draw(Renderer& renderer, float groupAlpha, const Placement& at) override;
  Vec2 PreferredSize() override;

  Shape shape() const { return m_Shape; }
  void SetShape(Shape s) { m_Shape = s; }
  float cornerRadius() const { return m_CornerRadius; }
  void SetCornerRadius(float r) { m_CornerRadius = std::max(0.0f, r); }
  /// Draws only the outline, `width` units wide (0 fills the shape).
  void SetOutline(float width) { m_OutlineWidth = std::max(0.0f, width); }
  float outlineWidth() const { return m_OutlineWidth; }
  const std::string& sprite() const { return m_Sprite; }
  /// Sprite name in the sprite library; "" draws the shape.
  void SetSprite(std::string name) { m_Sprite = std::move(name); }
  /// Sizes the rect to the sprite's pixel size (one pixel per canvas unit).
  void SetNativeSize();

  /// The shape's outline in local units.
  std::vector<Vec2> LocalOutline() const;

 protected:
  bool LocalHit(Vec2 p, Rect rect) const override;

 private:
  std::vector<Vec2> OutlineOf(Rect localRect) const;

  Shape m_Shape = Shape::Rectangle;
  float m_CornerRadius = 16;
  float m_OutlineWidth = 0;
  std::string m_Sprite;
};

}  // namespace engine
