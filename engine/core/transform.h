#pragma once
// The placement of a GameObject. Every transform is also a rect transform: it has anchors,
// a pivot and a size relative to its parent's rect. Positions are stored as the anchored
// position (offset from the anchor reference point in the parent's rect) plus z, so a plain
// object under a plain parent (no size, centred anchors) behaves like an ordinary transform.

#include "engine/core/math.h"
#include "engine/core/placement_watcher.h"

namespace engine {

class GameObject;

/// Where an object is: its world matrix and its local rect (pivot at the origin).
struct Placement {
  Affine2D world;
  Rect rect;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : m_Owner(owner) {}

  GameObject& gameObject() const { return m_Owner; }
  Transform* parent() const;

  // Local placement.
  Vec3 localPosition() const;
  void SetLocalPosition(Vec3 p);
  /// Depth relative to the parent (draw order and 3D-looking effects; not part of the rect).
  float localZ() const { return m_Z; }
  void SetLocalZ(float z) { m_Z = z; }
  Vec3 localEulerAngles() const { return m_Euler; }
  void SetLocalEulerAngles(Vec3 e) { m_Euler = e; Changed(); }
  Vec3 localScale() const { return m_Scale; }
  void SetLocalScale(Vec3 s) { m_Scale = s; Changed(); }

  // Rect transform.
  Vec2 anchorMin() const { return m_AnchorMin; }
  Vec2 anchorMax() const { return m_AnchorMax; }
  Vec2 pivot() const { return m_Pivot; }
  Vec2 sizeDelta() const { return m_SizeDelta; }
  Vec2 anchoredPosition() const { return m_Anchored; }
  void SetAnchorMin(Vec2 v) { m_AnchorMin = v; Changed(); }
  void SetAnchorMax(Vec2 v) { m_AnchorMax = v; Changed(); }
  void SetAnchors(Vec2 min, Vec2 max) { m_AnchorMin = min; m_AnchorMax = max; Changed(); }
  void SetPivot(Vec2 v) { m_Pivot = v; Changed(); }
  void SetSizeDelta(Vec2 v) { m_SizeDelta = v; Changed(); }
  void SetAnchoredPosition(Vec2 v) { m_Anchored = v; Changed(); }
  /// Lower-left corner relative to the lower-left anchor; setting keeps the other corner.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  /// Width and height after anchors stretch the size delta over the parent's rect.
  Vec2 size() const;
  /// Sets the size delta so that size() becomes `s` (anchors kept).
  void SetSize(Vec2 s);
  /// The rectangle in local space, pivot at the origin.
  Rect rect() const;

  // World placement (world space is canvas space).
  Affine2D LocalMatrix() const;
  /// This transform's placement under a parent placed at `parent` (null for a root): one step
  /// of a walk down the hierarchy, which hands each placement to the children instead of each
  /// object asking its parents again.
  Placement PlacedUnder(const Placement* parent) const;
  /// The placement worked out from the root down, one PlacedUnder a level: the same to the last
  /// bit as a walk down the hierarchy finds.
  Placement WorldPlacement() const;
  Affine2D LocalToWorldMatrix() const { return WorldPlacement().world; }
  Affine2D WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vec3 position() const;
  void SetPosition(Vec3 worldPosition);
  /// Rotation about z in world space, in degrees.
  float WorldRotationZ() const;
  Vec2 lossyScale() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocalMatrix().Apply(world); }
  /// The four corners of rect() in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vec2 out[4]) const;
  /// The corners of `rect` placed by `world`, in the order above.
  static void CornersOf(const Affine2D& world, const Rect& rect, Vec2 out[4]);

  /// Changes whenever a local placement field changes, so systems that mirror placements
  /// (physics) can skip unchanged objects without recomputing matrices.
  unsigned version() const { return m_Version; }
  /// Counts placement changes of every transform on the calling thread, so a system that
  /// keeps what it worked out from many placements (the draw list) knows when to work again.
  static unsigned long ChangesOnThisThread() { return t_Changes; }

  /// Registers `watcher` to hear of placement changes of this transform (see PlacementWatcher).
  /// A watcher watches one transform at a time; it must be removed before it or this
  /// transform goes away.
  void AddWatcher(PlacementWatcher& watcher);
  void RemoveWatcher(PlacementWatcher& watcher);
  /// Tells every watcher at or below this transform that its placement may have changed
  /// (also used when something a mirror depends on besides placement changed in the subtree).
  void NotifyPlacementChanged();
  /// Tells this transform's own watchers that the object's layer changed.
  void NotifyLayerChanged();
  /// Watchers on this transform and all its descendants.
  unsigned watchersBelow() const { return m_WatchersBelow; }

 private:
  friend class GameObject;  // moves the watcher count when the object changes parent

  Vec2 AnchorReference() const;
  Vec2 AnchorReferenceIn(const Rect* parentRect) const;
  /// size() and rect() for a parent of the given size (a root's is zero).
  Vec2 SizeIn(Vec2 parentSize) const;
  Rect RectIn(Vec2 parentSize) const;
  /// LocalMatrix() for a parent whose rect is known (null for a root).
  Affine2D LocalMatrixIn(const Rect* parentRect) const;
  void Changed() {
    ++m_Version;
    ++t_Changes;
    if (m_WatchersBelow) NotifyPlacementChanged();
  }
  /// Adds `delta` to the watcher count of this transform and every ancestor.
  void AdjustWatchersBelow(int delta);
  void NotifyOwnWatchers() const;
  unsigned CountOwnWatchers() const;

  GameObject& m_Owner;
  Vec2 m_Anchored{0, 0};
  float m_Z = 0;
  Vec3 m_Euler{0, 0, 0};
  Vec3 m_Scale{1, 1, 1};
  Vec2 m_AnchorMin{0.5f, 0.5f};
  Vec2 m_AnchorMax{0.5f, 0.5f};
  Vec2 m_Pivot{0.5f, 0.5f};
  Vec2 m_SizeDelta{0, 0};
  unsigned m_Version = 0;
  unsigned m_WatchersBelow = 0;
  PlacementWatcher* m_Watchers = nullptr;  // singly linked through the watchers
  static inline thread_local unsigned long t_Changes = 0;
};

}  // namespace engine
