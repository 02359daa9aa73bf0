/*
 * Places children in a padded rect and detects when that has to be done again. Arrange lets the
 * subclass position the children, then stores a signature of the inputs; ChangedSinceArrange
 * recomputes the signature and compares. The row and column group measures children through
 * ChildSizes for both its own preferred size and its arrangement, so nested groups can size each
 * other.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

void LayoutGroup::Awake() {
  if (auto* ui = engine().GetSystem<UiSystem>()) ui->AddLayoutPart(*this);
}

void LayoutGroup::Reflect(FieldVisitor& v) {
  v.Field("paddingLeft", m_Padding.left);
  v.Field("paddingRight", m_Padding.right);
  v.Field("paddingTop", m_Padding.top);
  v.Field("paddingBottom", m_Padding.bottom);
  v.Field("childAlignment", m_ChildAlignment);
  v.Field("reverseArrangement", m_ReverseArrangement);
  m_ChildAlignment = ClampAnchor(m_ChildAlignment);
}

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
  std::vector<GameObject*> out;
  // A child waiting to be destroyed is still in the hierarchy, so it is left out here to keep it
  // from holding a gap.
  for (auto& child : gameObject().children())
    if (!child->destroyPending() && TakesPartInLayout(*child)) out.push_back(child.get());
  if (m_ReverseArrangement) std::reverse(out.begin(), out.end());
  return out;
}

// `left` and `top` measure from the parent's top-left corner with y going down, while anchored
// positions point at the pivot with y going up. A 100 by 40 child with a centred pivot at left 10,
// top 20 gets (10 + 50, -(20 + 20)) = (60, -40).
void LayoutGroup::Place(GameObject& child, float left, float top, Vec2 size) const {
  Transform& t = child.transform();
  t.SetAnchors({0, 1}, {0, 1});
  t.SetSizeDelta(size);
  Vec2 pivot = t.pivot();
  t.SetAnchoredPosition({left + pivot.x * size.x, -(top + (1 - pivot.y) * size.y)});
}

void LayoutGroup::AppendSettings(std::vector<double>& out) const {
  out.insert(out.end(), {m_Padding.left, m_Padding.right, m_Padding.top, m_Padding.bottom,
                         float(m_ChildAlignment), float(m_ReverseArrangement)});
}

// Flattens what the arrangement depends on into numbers that can be compared. A subclass setting
// missing from AppendSettings would change without being noticed.
std::vector<double> LayoutGroup::Signature() {
  std::vector<double> sig;
  Vec2 size = gameObject().transform().size();
  sig.insert(sig.end(), {size.x, size.y});
  AppendSettings(sig);
  for (auto& child : gameObject().children()) {
    // The child's identity (addresses fit a double exactly), so reordering shows.
    sig.push_back(static_cast<double>(reinterpret_cast<uintptr_t>(child.get())));
    bool takesPart = !child->destroyPending() && TakesPartInLayout(*child);
    // Pushed for children left out as well, so one that joins or leaves the layout changes the
    // signature.
    sig.push_back(takesPart);
    if (!takesPart) continue;
    Vec2 pref = PreferredSizeOf(*child), own = child->transform().size();
    sig.insert(sig.end(), {pref.x, pref.y, own.x, own.y});
  }
  return sig;
}

void LayoutGroup::Arrange() {
  ArrangeChildren();
  // Taken after placing, because Place changes child sizes and those are part of the signature; an
  // earlier one could differ at the next check though nothing else had changed.
  m_LastSignature = Signature();
}

bool LayoutGroup::ChangedSinceArrange() { return Signature() != m_LastSignature; }

Vec2 LayoutGroup::InnerSize() const {
  Vec2 s = gameObject().transform().size();
  return {s.x - m_Padding.left - m_Padding.right, s.y - m_Padding.top - m_Padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v.Field("spacing", m_Spacing);
  v.Field("childControlWidth", m_ControlWidth);
  v.Field("childControlHeight", m_ControlHeight);
  v.Field("childForceExpandWidth", m_ExpandWidth);
  v.Field("childForceExpandHeight", m_ExpandHeight);
}

std::vector<Vec2> HorizontalOrVerticalLayoutGroup::ChildSizes(
    const std::vector<GameObject*>& children) const {
  std::vector<Vec2> sizes;
  for (GameObject* c : children) {
    Vec2 s = c->transform().size();
    // Preferred sizes can walk nested groups, so they are asked for only when an axis is
    // controlled.
    Vec2 pref = (m_ControlWidth || m_ControlHeight) ? PreferredSizeOf(*c) : s;
    sizes.push_back({m_ControlWidth ? pref.x : s.x, m_ControlHeight ? pref.y : s.y});
  }
  return sizes;
}

// Axes the group does not control count with the children's actual sizes.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
  auto children = LayoutChildren();
  float along = 0, across = 0;
  for (Vec2 p : ChildSizes(children)) {
    along += m_Vertical ? p.y : p.x;
    across = std::max(across, m_Vertical ? p.x : p.y);
  }
  // The size is unsigned, so subtracting 1 from an empty list would wrap round to a huge gap
  // count.
  if (children.size() > 1) along += m_Spacing * (children.size() - 1);
  float padX = m_Padding.left + m_Padding.right, padY = m_Padding.top + m_Padding.bottom;
  return m_Vertical ? Vec2{across + padX, along + padY} : Vec2{along + padX, across + padY};
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<double>& out) const {
  LayoutGroup::AppendSettings(out);
  out.insert(out.end(), {m_Spacing, float(m_Vertical), float(m_ControlWidth),
                         float(m_ControlHeight), float(m_ExpandWidth), float(m_ExpandHeight)});
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
  auto children = LayoutChildren();
  if (children.empty()) return;
  std::vector<Vec2> sizes = ChildSizes(children);
  Vec2 inner = InnerSize();
  // Expanding needs control of the same axis; a child whose size the group does not control is
  // never stretched.
  bool expandAlong = m_Vertical ? (m_ControlHeight && m_ExpandHeight) : (m_ControlWidth && m_ExpandWidth);
  bool expandAcross = m_Vertical ? (m_ControlWidth && m_ExpandWidth) : (m_ControlHeight && m_ExpandHeight);
  float innerAlong = m_Vertical ? inner.y : inner.x, innerAcross = m_Vertical ? inner.x : inner.y;
  float total = m_Spacing * (children.size() - 1);
  for (Vec2 s : sizes) total += m_Vertical ? s.y : s.x;
  float free = innerAlong - total;
  // Three children of 50 with gaps of 10 in 200 units total 170, so each grows by 10. When the
  // children overflow, `free` is negative and their sizes stay as they are.
  if (expandAlong && free > 0) {
    for (Vec2& s : sizes) (m_Vertical ? s.y : s.x) += free / sizes.size();
    // The space is used up, so alignment must not shift the children as well.
    free = 0;
  }
  float alignAlong = m_Vertical ? AnchorFromTop(m_ChildAlignment) : AnchorX(m_ChildAlignment);
  float alignAcross = m_Vertical ? AnchorX(m_ChildAlignment) : AnchorFromTop(m_ChildAlignment);
  // Overflowing children start at the leading padding and run past the far edge, whatever the
  // alignment.
  float pos = std::max(0.0f, free) * alignAlong;
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 s = sizes[i];
    if (expandAcross) (m_Vertical ? s.x : s.y) = innerAcross;
    // Not clamped, unlike the main axis: a child of 140 in 100 units with an alignment of 0.5
    // starts at -20 and sticks out equally on both sides.
    float across = (innerAcross - (m_Vertical ? s.x : s.y)) * alignAcross;
    if (m_Vertical)
      Place(*children[i], m_Padding.left + across, m_Padding.top + pos, s);
    else
      Place(*children[i], m_Padding.left + pos, m_Padding.top + across, s);
    pos += (m_Vertical ? s.y : s.x) + m_Spacing;
  }
}

}  // namespace engine
