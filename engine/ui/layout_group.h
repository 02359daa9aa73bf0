#pragma once
// Base of the layout groups: padding, child alignment and the children it arranges. A group
// places its children inside its rect (anchored to its top-left corner) and reports its own
// preferred size from theirs.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_anchor.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public ILayoutElement {
 public:
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  /// Places and (when controlling) sizes the children, and remembers what it arranged for.
  void Arrange();
  /// Whether anything the arrangement depends on changed since the last Arrange: the group's
  /// size and settings, the children (order, activity) and the sizes they bring. A child
  /// moved by a tween or a drag does not count, so the end-of-frame pass leaves it alone.
  bool ChangedSinceArrange();

  Padding padding() const { return m_Padding; }
  void SetPadding(Padding p) { m_Padding = p; }
  TextAnchor childAlignment() const { return m_ChildAlignment; }
  void SetChildAlignment(TextAnchor a) { m_ChildAlignment = ClampAnchor(a); }

 protected:
  /// Active children that take part in layout, in arrangement order.
  std::vector<GameObject*> LayoutChildren() const;
  /// Puts `child`'s rect at (left, top) from this rect's top-left corner with `size`.
  void Place(GameObject& child, float left, float top, Vec2 size) const;
  /// Inner area size (rect minus padding).
  Vec2 InnerSize() const;
  virtual void ArrangeChildren() = 0;
  /// Adds the settings of the group to a change signature.
  virtual void AppendSettings(std::vector<double>& out) const;

  Padding m_Padding;
  TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
  bool m_ReverseArrangement = false;

 private:
  std::vector<double> Signature();
  std::vector<double> m_LastSignature;
};

/// Arranges the children in one row or column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  void Reflect(FieldVisitor& v) override;
  Vec2 PreferredSize() override;

  float spacing() const { return m_Spacing; }
  void SetSpacing(float s) { m_Spacing = s; }
  /// Last child first.
  void SetReverseArrangement(bool on) { m_ReverseArrangement = on; }
  bool reverseArrangement() const { return m_ReverseArrangement; }
  /// Sizes children to their preferred size on that axis.
  void SetChildControlSize(bool width, bool height) { m_ControlWidth = width; m_ControlHeight = height; }
  /// Stretches children to share the free space on that axis (with control size).
  void SetChildForceExpand(bool width, bool height) { m_ExpandWidth = width; m_ExpandHeight = height; }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}
  void ArrangeChildren() override;
  void AppendSettings(std::vector<double>& out) const override;

 private:
  std::vector<Vec2> ChildSizes(const std::vector<GameObject*>& children) const;

  bool m_Vertical;
  float m_Spacing = 0;
  bool m_ControlWidth = false, m_ControlHeight = false;
  bool m_ExpandWidth = false, m_ExpandHeight = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  LUMATOY_COMPONENT(HorizontalLayoutGroup)

 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  LUMATOY_COMPONENT(VerticalLayoutGroup)

 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
