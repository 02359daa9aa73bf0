/*
 * Keeps one PointerEventData for each finger that is down and turns touches into handler calls.
 * Route passes a touch to Press, Move or Release, which work on that finger's entry in m_Pointers.
 * Targets are found in two steps: Raycast goes down the tree to the object under the point, then
 * FindHandler climbs from there. The press and drag targets are chosen once, in Press, and do not
 * change to other objects as the finger moves.
 */
#include "engine/input/pointer_router.h"

#include "engine/core/engine.h"

namespace engine {

namespace {

// Looks only at the component's own flag, since RaycastTree has already stopped at any inactive
// object on the way down from the root.
bool Usable(const Component& c) { return c.enabled() && !c.gameObject().destroyPending(); }

/// The nearest object from `start` upward with an enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->parent())
    for (auto& c : o->components())
      if (ComponentCast<I>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

/// Calls `call` on every enabled component of `target` implementing I. A handler may destroy,
/// disable or add components: the list is copied as references first.
template <class I, class F>
void Send(const Ref<GameObject>& target, PointerEventData& data, F call) {
  if (!target) return;
  std::vector<Ref<Component>> list;
  for (auto& c : target->components()) list.emplace_back(c.get());
  for (auto& c : list) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* handler = ComponentCast<I>(c.Get())) (handler->*call)(data);
  }
}

GameObject* RaycastTree(GameObject& object, Vec2 point) {
  if (!object.activeSelf() || object.destroyPending()) return nullptr;
  // Filters and clips are asked before the children, because either one shuts out the whole
  // subtree and not just this object.
  for (auto& c : object.components()) {
    if (!Usable(*c)) continue;
    if (auto* filter = ComponentCast<IRaycastFilter>(c.get()); filter && !filter->BlocksRaycasts())
      return nullptr;
    if (auto* clip = ComponentCast<IRaycastClip>(c.get()); clip && !clip->ClipContains(point))
      return nullptr;
  }
  const auto& children = object.children();
  // The last child is drawn on top, so it is tried first; three children go 2, 1, 0. The object
  // itself comes after them.
  for (size_t i = children.size(); i-- > 0;)
    if (GameObject* hit = RaycastTree(*children[i], point)) return hit;
  for (auto& c : object.components()) {
    if (!Usable(*c)) continue;
    if (auto* target = ComponentCast<IRaycastTarget>(c.get()); target && target->RaycastHit(point))
      return &object;
  }
  return nullptr;
}

}  // namespace

GameObject* PointerRouter::Raycast(Engine& engine, Vec2 point) {
  const auto& roots = engine.roots();
  for (size_t i = roots.size(); i-- > 0;)
    if (GameObject* hit = RaycastTree(*roots[i], point)) return hit;
  return nullptr;
}

const PointerEventData* PointerRouter::Pointer(int pointerId) const {
  auto it = m_Pointers.find(pointerId);
  return it == m_Pointers.end() ? nullptr : &it->second;
}

void PointerRouter::Route(Engine& engine, const std::vector<Touch>& touches) {
  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      Press(engine, touch.fingerId, touch.position);
      continue;
    }
    auto it = m_Pointers.find(touch.fingerId);
    if (it == m_Pointers.end()) continue;
    PointerEventData& data = it->second;
    // A finger lifted at a new place is moved first, so its last step can still begin or continue
    // a drag. A cancelled touch keeps its old position.
    if (touch.position != data.position && touch.phase != TouchPhase::Canceled)
      Move(engine, data, touch.position);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      Release(engine, data, touch.phase == TouchPhase::Canceled);
      m_Pointers.erase(touch.fingerId);
    }
  }
}

void PointerRouter::Press(Engine& engine, int id, Vec2 position) {
  if (auto old = m_Pointers.find(id); old != m_Pointers.end()) {
    Release(engine, old->second, true);  // a press without a release: end the old one first
    m_Pointers.erase(old);
  }
  PointerEventData& data = m_Pointers[id];
  data.pointerId = id;
  data.position = data.pressPosition = position;
  data.eligibleForClick = true;
  data.clickTime = engine.time().unscaledTime();
  GameObject* hit = Raycast(engine, position);
  data.pointerCurrentRaycast = hit;
  data.rawPointerPress = hit;
  GameObject* press = FindHandler<IPointerDownHandler>(hit);
  // Without a down handler the nearest click handler is remembered instead, so that Release can
  // click it; it gets no down event.
  data.pointerPress = press ? press : FindHandler<IPointerClickHandler>(hit);
  data.pointerDrag = FindHandler<IDragHandler>(hit);
  if (press) Send<IPointerDownHandler>(Ref<GameObject>(press), data, &IPointerDownHandler::OnPointerDown);
}

void PointerRouter::Move(Engine& engine, PointerEventData& data, Vec2 position) {
  data.delta = position - data.position;
  data.position = position;
  data.pointerCurrentRaycast = Raycast(engine, position);
  // The distance is taken from the press and not from the last position, so many small moves add
  // up. A press at (100, 100) moved to (106, 108) is exactly 10 away and begins the drag; OnDrag
  // follows in the same call.
  if (data.pointerDrag && !data.dragging &&
      Vec2::Distance(position, data.pressPosition) >= kDragThreshold) {
    data.dragging = true;
    Send<IBeginDragHandler>(data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
      // Kept aside because the field is cleared before the up goes out. With pointerPress null,
      // Release sends no second up and no click.
      Ref<GameObject> press = data.pointerPress;
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
      Send<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    }
  }
  if (data.dragging) Send<IDragHandler>(data.pointerDrag, data, &IDragHandler::OnDrag);
}

void PointerRouter::Release(Engine& engine, PointerEventData& data, bool canceled) {
  data.delta = {};
  GameObject* over = canceled ? nullptr : Raycast(engine, data.position);
  data.pointerCurrentRaycast = over;
  Ref<GameObject> press = data.pointerPress;
  Send<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
  // The nearest click handler under the release point must be the object that took the press.
  // `press` is tested again here because the up handler has run in between.
  if (!canceled && data.eligibleForClick && press && press == FindHandler<IPointerClickHandler>(over)) {
    data.clickTime = engine.time().unscaledTime();
    Send<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
  }
  if (data.dragging) Send<IEndDragHandler>(data.pointerDrag, data, &IEndDragHandler::OnEndDrag);
  data.dragging = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
}

}  // namespace engine
