#pragma once
// Preferred sizes for layout groups and content-size fitters. Components that know their
// natural size (texts, images with a sprite, layout groups) implement ILayoutElement; a
// LayoutElement component overrides it per axis or takes its object out of layout.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual Vec2 PreferredSize() = 0;
};

class LayoutElement : public Component {
  LUMATOY_COMPONENT(LayoutElement)

 public:
  void Reflect(FieldVisitor& v) override;
  bool ignoreLayout() const { return m_IgnoreLayout; }
  void SetIgnoreLayout(bool on) { m_IgnoreLayout = on; }
  /// Negative means "not set" (the object's own preferred size is used).
  void SetPreferredWidth(float w) { m_PreferredWidth = w; }
  void SetPreferredHeight(float h) { m_PreferredHeight = h; }
  float preferredWidth() const { return m_PreferredWidth; }
  float preferredHeight() const { return m_PreferredHeight; }

 private:
  bool m_IgnoreLayout = false;
  float m_PreferredWidth = -1;
  float m_PreferredHeight = -1;
};

/// The size a layout gives `object`: LayoutElement overrides, else the first enabled
/// ILayoutElement on it, else nothing (zero).
Vec2 PreferredSizeOf(GameObject& object);
/// Whether a layout group arranges this child (active, not ignoring layout).
bool TakesPartInLayout(GameObject& object);

}  // namespace engine
