/*
 * Works out where an object sits from its stored anchors, pivot, size delta, anchored position,
 * rotation and scale. Derived values are not cached, so reading one climbs the parents. The
 * helpers ending in "In" take the parent's rect or size instead, and PlacedUnder joins them into
 * one step down the hierarchy. Setters write fields and then call Changed(), which bumps the
 * counters and reaches the watchers. Watchers hang in a linked list on their transform, and a
 * count kept on each ancestor lets notification skip subtrees without them.
 */
#include "engine/core/transform.h"

#include <vector>

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = m_Owner.parent();
  return p ? &p->transform() : nullptr;
}

Vec2 Transform::AnchorReference() const {
  Transform* p = parent();
  if (!p) return AnchorReferenceIn(nullptr);
  Rect pr = p->rect();
  return AnchorReferenceIn(&pr);
}

// The pivot picks a point between the two anchors, which is then mapped into the parent's rect.
// With anchors 0 and 1, pivot 0.25 and a parent rect from x -50 with width 100, the reference is
// -50 + 25 = -25.
Vec2 Transform::AnchorReferenceIn(const Rect* parentRect) const {
  if (!parentRect) return {0, 0};
  const Rect& pr = *parentRect;
  Vec2 anchor{m_AnchorMin.x + (m_AnchorMax.x - m_AnchorMin.x) * m_Pivot.x,
              m_AnchorMin.y + (m_AnchorMax.y - m_AnchorMin.y) * m_Pivot.y};
  return {pr.x + pr.width * anchor.x, pr.y + pr.height * anchor.y};
}

Vec3 Transform::localPosition() const {
  Vec2 p = AnchorReference() + m_Anchored;
  return {p.x, p.y, m_Z};
}

void Transform::SetLocalPosition(Vec3 p) {
  // Only the offset from the reference is stored, so later changes to the anchors, the pivot or
  // the parent's rect move the object.
  m_Anchored = p.xy() - AnchorReference();
  m_Z = p.z;
  Changed();
}

Vec2 Transform::size() const {
  Vec2 parentSize{0, 0};
  if (Transform* p = parent()) parentSize = p->size();
  return SizeIn(parentSize);
}

Vec2 Transform::SizeIn(Vec2 parentSize) const {
  return {m_SizeDelta.x + (m_AnchorMax.x - m_AnchorMin.x) * parentSize.x,
          m_SizeDelta.y + (m_AnchorMax.y - m_AnchorMin.y) * parentSize.y};
}

void Transform::SetSize(Vec2 s) {
  Vec2 current = size();
  // Adds the difference because size() also holds the stretched part. Under a parent 100 wide with
  // anchors 0 and 1, a delta of -20 gives 80; asking for 50 makes the delta -50.
  m_SizeDelta += s - current;
  Changed();
}

Rect Transform::rect() const {
  Transform* p = parent();
  return RectIn(p ? p->size() : Vec2{0, 0});
}

Rect Transform::RectIn(Vec2 parentSize) const {
  Vec2 s = SizeIn(parentSize);
  // A width of 100 with pivot 0.25 spans x from -25 to 75.
  return {-m_Pivot.x * s.x, -m_Pivot.y * s.y, s.x, s.y};
}

Vec2 Transform::offsetMin() const { return m_Anchored - m_SizeDelta.Scale(m_Pivot); }

Vec2 Transform::offsetMax() const {
  return m_Anchored + m_SizeDelta.Scale(Vec2{1 - m_Pivot.x, 1 - m_Pivot.y});
}

// The size shrinks by the offset and the anchored position takes up the share that keeps
// offsetMax() fixed. From -50..50 with pivot 0.5, setting -30 gives size 80 and position 10, so
// the far edge stays at 50.
void Transform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  m_SizeDelta -= offset;
  m_Anchored += offset.Scale(Vec2{1 - m_Pivot.x, 1 - m_Pivot.y});
  Changed();
}

void Transform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  m_SizeDelta += offset;
  m_Anchored += offset.Scale(m_Pivot);
  Changed();
}

// Rotations compose as z first, then x, then y; the picture is the orthographic projection on
// the canvas plane, so a half turn about y mirrors the object horizontally.
Affine2D Transform::LocalMatrix() const {
  Transform* parentTransform = parent();
  if (!parentTransform) return LocalMatrixIn(nullptr);
  Rect pr = parentTransform->rect();
  return LocalMatrixIn(&pr);
}

Affine2D Transform::LocalMatrixIn(const Rect* parentRect) const {
  Vec2 p = AnchorReferenceIn(parentRect) + m_Anchored;
  // Most objects are not turned at all: no trigonometry for them (the draw walk asks often).
  if (m_Euler.x == 0 && m_Euler.y == 0 && m_Euler.z == 0) return {m_Scale.x, 0, 0, m_Scale.y, p.x, p.y};
  float cz = std::cos(m_Euler.z * kDeg2Rad), sz = std::sin(m_Euler.z * kDeg2Rad);
  float cx = std::cos(m_Euler.x * kDeg2Rad), sx = std::sin(m_Euler.x * kDeg2Rad);
  float cy = std::cos(m_Euler.y * kDeg2Rad), sy = std::sin(m_Euler.y * kDeg2Rad);
  // R = Ry * Rx * Rz, upper-left 2x2 block.
  float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz;
  float r10 = cx * sz, r11 = cx * cz;
  // Scale acts before rotation, so m_Scale.x multiplies the whole first column and m_Scale.y the
  // second.
  return {r00 * m_Scale.x, r10 * m_Scale.x, r01 * m_Scale.y, r11 * m_Scale.y, p.x, p.y};
}

Placement Transform::PlacedUnder(const Placement* parent) const {
  if (!parent) return {LocalMatrixIn(nullptr), RectIn({0, 0})};
  // The parent's rect is needed twice: whole to find the anchor reference, and as a size to
  // stretch this rect.
  return {parent->world * LocalMatrixIn(&parent->rect), RectIn(parent->rect.Size())};
}

// Recursion as deep as the hierarchy, like the draw walk's; each level is visited once, where
// asking every parent for its rect would visit the chain above it again at each level.
Placement Transform::WorldPlacement() const {
  Transform* p = parent();
  if (!p) return PlacedUnder(nullptr);
  Placement above = p->WorldPlacement();
  return PlacedUnder(&above);
}

Vec3 Transform::position() const {
  Vec2 p = TransformPoint({0, 0});
  float z = m_Z;
  // Depth is a plain sum up the chain; the ancestors' rotation and scale do not affect it.
  for (Transform* t = parent(); t; t = t->parent()) z += t->m_Z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 worldPosition) {
  float parentZ = 0;
  Vec2 local = worldPosition.xy();
  if (Transform* p = parent()) {
    // Uses the parent's inverse, not this transform's own, because the local position is expressed
    // in the parent's space.
    local = p->InverseTransformPoint(worldPosition.xy());
    parentZ = p->position().z;
  }
  SetLocalPosition({local.x, local.y, worldPosition.z - parentZ});
}

// Adds the z angles only, leaving out x and y turns, and does not wrap: 270 under 180 gives 450.
float Transform::WorldRotationZ() const {
  float z = m_Euler.z;
  for (Transform* p = parent(); p; p = p->parent()) z += p->m_Euler.z;
  return z;
}

Vec2 Transform::lossyScale() const {
  Vec2 s{m_Scale.x, m_Scale.y};
  for (Transform* p = parent(); p; p = p->parent()) s = s.Scale({p->m_Scale.x, p->m_Scale.y});
  return s;
}

void Transform::AddWatcher(PlacementWatcher& watcher) {
  if (watcher.m_Watched == this) return;
  // A watcher has a single next link, so it must leave its old list, and the old ancestors'
  // counts, before joining this one.
  if (watcher.m_Watched) watcher.m_Watched->RemoveWatcher(watcher);
  watcher.m_Watched = this;
  watcher.m_NextWatcher = m_Watchers;
  m_Watchers = &watcher;
  AdjustWatchersBelow(1);
}

void Transform::RemoveWatcher(PlacementWatcher& watcher) {
  if (watcher.m_Watched != this) return;
  // Walks the links rather than the nodes, so removing the head needs no separate case.
  for (PlacementWatcher** link = &m_Watchers; *link; link = &(*link)->m_NextWatcher) {
    if (*link != &watcher) continue;
    *link = watcher.m_NextWatcher;
    break;
  }
  watcher.m_Watched = nullptr;
  watcher.m_NextWatcher = nullptr;
  AdjustWatchersBelow(-1);
}

// Keeps m_WatchersBelow equal to a transform's own watchers plus those of its descendants. The
// walk starts at the owner itself, and a delta of -1 wraps in unsigned arithmetic to subtract one.
void Transform::AdjustWatchersBelow(int delta) {
  for (GameObject* o = &m_Owner; o; o = o->parent()) o->transform().m_WatchersBelow += delta;
}

void Transform::NotifyOwnWatchers() const {
  for (PlacementWatcher* w = m_Watchers; w; w = w->m_NextWatcher) w->OnPlacementChanged();
}

// Only subtrees that hold watchers are entered, so moving a panel of plain images costs
// nothing here. An explicit stack: hierarchies may be deep.
void Transform::NotifyPlacementChanged() {
  if (m_WatchersBelow == 0) return;
  NotifyOwnWatchers();
  if (m_WatchersBelow == CountOwnWatchers()) return;  // none below: no walk
  std::vector<const GameObject*> stack{&m_Owner};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    for (const auto& child : o->children()) {
      const Transform& t = child->transform();
      if (t.m_WatchersBelow == 0) continue;
      // Children are told as their parent is popped, and the starting object was told before the
      // loop, so no object is told twice.
      t.NotifyOwnWatchers();
      if (!child->children().empty()) stack.push_back(child.get());
    }
  }
}

unsigned Transform::CountOwnWatchers() const {
  unsigned n = 0;
  for (PlacementWatcher* w = m_Watchers; w; w = w->m_NextWatcher) ++n;
  return n;
}

void Transform::NotifyLayerChanged() {
  for (PlacementWatcher* w = m_Watchers; w; w = w->m_NextWatcher) w->OnLayerChanged();
}

void Transform::GetWorldCorners(Vec2 out[4]) const {
  Placement at = WorldPlacement();
  CornersOf(at.world, at.rect, out);
}

// The order is fixed in local space: after a half turn about z, out[0] lies at the upper right on
// the canvas.
void Transform::CornersOf(const Affine2D& m, const Rect& r, Vec2 out[4]) {
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x + r.width, r.y});
}

}  // namespace engine
