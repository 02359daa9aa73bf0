#pragma once
// Adapts a piece of the interface to the screen's aspect ratio: on its first frame it
// multiplies its object's scale once, for a landscape screen when m_IsWidth is set, else for
// a portrait one.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace lumatoy {

class SizeComponent : public engine::Component {
  LUMATOY_COMPONENT(SizeComponent)

 public:
  void Reflect(engine::FieldVisitor& v) override { v.Field("m_IsWidth", m_IsWidth); }
  void Start() override;

  /// The landscape factor for a `width` x `height` screen (1 for a degenerate size).
  static float LandFactor(float width, float height);
  /// The portrait factor for a `width` x `height` screen (1 for a degenerate size).
  static float PortraitFactor(float width, float height);
  /// The output size in pixels: the renderer's, else the canvas reference size.
  static engine::Vec2 ScreenSize(engine::Engine& engine);

  void LandScreen();
  void PortraitScreen();

  bool m_IsWidth = true;

 private:
  void ApplyFactor(float factor);
};

}  // namespace lumatoy
