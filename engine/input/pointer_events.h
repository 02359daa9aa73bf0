#pragma once
// Pointer events as components receive them, and the interfaces that take part in routing.
// The topmost raycast target under a pointer (by hierarchy draw order) receives the press; each
// event goes to the nearest object, from the target upward, that has a handler for it.

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;           ///< 0 for the mouse and the first finger
  Vec2 position;               ///< canvas (world) units
  Vec2 delta;                  ///< movement since the last event of this pointer
  Vec2 pressPosition;          ///< where the press began
  Ref<GameObject> pointerPress;         ///< object that received the press (has the down handler)
  Ref<GameObject> pointerDrag;          ///< object that receives drag events
  Ref<GameObject> pointerCurrentRaycast;  ///< raycast target under the pointer now
  Ref<GameObject> rawPointerPress;      ///< raycast target that was pressed
  bool dragging = false;
  bool eligibleForClick = false;
  float clickTime = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

/// A component that can be hit by a pointer (images, texts with raycastTarget on).
class IRaycastTarget {
 public:
  virtual ~IRaycastTarget() = default;
  /// Whether the point (world units) hits this target now.
  virtual bool RaycastHit(Vec2 worldPoint) const = 0;
};

/// A component that can turn off hits for its object and everything below it (a canvas group
/// that does not block raycasts, an object not interactable through its group).
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  virtual bool BlocksRaycasts() const = 0;
};

/// A component that clips hits to a region (a mask): points outside it hit nothing below.
class IRaycastClip {
 public:
  virtual ~IRaycastClip() = default;
  virtual bool ClipContains(Vec2 worldPoint) const = 0;
};

}  // namespace engine
