/*
 * Turns raw key and touch changes into state that holds still for a frame. The feeding calls pass
 * through Enqueue, which drops malformed events and queues the rest. BeginFrame clears the last
 * frame's marks with StartFrame, then offers the events in order to ApplyKey or ApplyTouch; those
 * refused go back on the queue for the next frame. The pointer router runs last, on the finished
 * touches.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {
size_t Index(Key key) { return static_cast<size_t>(key); }
// Relies on Unknown being the first enumerator and Count the last; it also keeps Index() within
// the key arrays.
bool ValidKey(Key key) { return key > Key::Unknown && key < Key::Count; }
bool Lifted(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

void Input::PressKey(Key key) { Enqueue({Kind::KeyDown, key, 0, {}}); }
void Input::ReleaseKey(Key key) { Enqueue({Kind::KeyUp, key, 0, {}}); }
void Input::TouchDown(int fingerId, Vec2 position) { Enqueue({Kind::Down, Key::Unknown, fingerId, position}); }
void Input::TouchMove(int fingerId, Vec2 position) { Enqueue({Kind::Move, Key::Unknown, fingerId, position}); }
void Input::TouchUp(int fingerId, Vec2 position) { Enqueue({Kind::Up, Key::Unknown, fingerId, position}); }
void Input::TouchCancel(int fingerId) { Enqueue({Kind::Cancel, Key::Unknown, fingerId, {}}); }

void Input::Enqueue(Event e) {
  bool isKey = e.kind == Kind::KeyDown || e.kind == Kind::KeyUp;
  if (isKey && !ValidKey(e.key)) {
    Log::Warning("input: ignored a key event without a valid key");
    return;
  }
  // A cancel carries no position to check. A NaN let through would stay in the touch and turn its
  // next delta into NaN too.
  if (!isKey && e.kind != Kind::Cancel && !(std::isfinite(e.position.x) && std::isfinite(e.position.y))) {
    Log::Warning("input: ignored a touch event at a position that is not a number");
    return;
  }
  m_Queue.push_back(e);
}

void Input::ReleaseAll() {
  // Covers keys not held as well, since a press may still be waiting in the queue; a release with
  // nothing to release is simply used up.
  for (size_t k = Index(Key::Unknown) + 1; k < Index(Key::Count); ++k)
    Enqueue({Kind::KeyUp, static_cast<Key>(k), 0, {}});
  std::vector<int> fingers;
  for (const Touch& t : m_Touches) fingers.push_back(t.fingerId);
  // A finger whose press is still queued is not in m_Touches yet and would otherwise stay down
  // once applied.
  for (const Event& e : m_Queue)
    if (e.kind == Kind::Down) fingers.push_back(e.finger);
  // std::unique drops only neighbouring duplicates, hence the sort.
  std::sort(fingers.begin(), fingers.end());
  fingers.erase(std::unique(fingers.begin(), fingers.end()), fingers.end());
  for (int f : fingers) TouchCancel(f);
}

void Input::StartFrame() {
  m_Down.fill(false);
  m_Up.fill(false);
  // Lifted touches stay readable for one frame. They must go before new events are applied, or a
  // new press of the same finger would find the old entry and count as a move.
  m_Touches.erase(std::remove_if(m_Touches.begin(), m_Touches.end(), Lifted), m_Touches.end());
  for (Touch& t : m_Touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void Input::BeginFrame(Engine& engine) {
  StartFrame();
  std::deque<Event> events;
  events.swap(m_Queue);
  KeyFlags keysChanged{};
  // A finger's entry is created on first use as Change::None, the enumerator with value zero.
  std::map<int, Change> fingers;
  std::deque<Event> deferred;
  for (const Event& e : events) {
    bool applied = (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) ? ApplyKey(e, keysChanged)
                                                                       : ApplyTouch(e, fingers[e.finger]);
    if (!applied) deferred.push_back(e);
  }
  // Put back before routing, so input fed by handlers lines up behind the deferred events.
  m_Queue.swap(deferred);
  if (m_Routing) {
    std::vector<Touch> touches = m_Touches;  // handlers may feed more input
    m_Router.Route(engine, touches);
  }
}

bool Input::ApplyKey(const Event& e, KeyFlags& changed) {
  size_t k = Index(e.key);
  // Press, release and press of one key fed together take three frames, one change in each.
  if (changed[k]) return false;
  bool down = e.kind == Kind::KeyDown;
  if (m_Held[k] == down) return true;  // a repeat, or a release of a key not held
  // Marked only for a real change, so an ignored repeat does not hold back the release behind it.
  changed[k] = true;
  m_Held[k] = down;
  (down ? m_Down : m_Up)[k] = true;
  return true;
}

Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : m_Touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::ApplyTouch(const Event& e, Change& change) {
  // Once one event of a finger waits for the next frame, all its later ones wait too.
  if (change == Change::Blocked) return false;
  Touch* t = FindTouch(e.finger);
  // Down, move, move, up of one finger take three frames: the press, both moves as one, then the
  // lift.
  bool merges = e.kind == Kind::Move && change == Change::Moved;
  if (change != Change::None && !merges) {
    change = Change::Blocked;
    return false;
  }
  if (e.kind == Kind::Down && !t) {
    m_Touches.push_back({e.finger, e.position, {}, TouchPhase::Began});
    change = Change::Other;
    return true;
  }
  if (!t) return true;  // a stray move or release of a finger that is not down
  if (e.kind != Kind::Cancel) {
    // Adds up over merged moves: from 0 to 5 to 8 gives a delta of 8. It must be taken before the
    // position is overwritten.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
  }
  switch (e.kind) {
    case Kind::Up: t->phase = TouchPhase::Ended; break;
    case Kind::Cancel: t->phase = TouchPhase::Canceled; break;
    default: t->phase = TouchPhase::Moved; break;  // a second down of a finger moves it
  }
  change = t->phase == TouchPhase::Moved ? Change::Moved : Change::Other;
  return true;
}

bool Input::GetKey(Key key) const {
  return !keysCaptured() && ValidKey(key) && m_Held[Index(key)];
}
bool Input::GetKeyDown(Key key) const {
  return !keysCaptured() && ValidKey(key) && m_Down[Index(key)];
}
bool Input::GetKeyUp(Key key) const {
  return !keysCaptured() && ValidKey(key) && m_Up[Index(key)];
}

bool Input::anyKey() const {
  return !keysCaptured() && std::any_of(m_Held.begin(), m_Held.end(), [](bool b) { return b; });
}

const Touch& Input::GetTouch(int index) const {
  // Static, so the returned reference outlives the call.
  static const Touch kNone{-1, {}, {}, TouchPhase::Canceled};
  if (index < 0 || index >= touchCount()) {
    Log::Error("input: no touch at index " + std::to_string(index) + " (" +
               std::to_string(touchCount()) + " down)");
    return kNone;
  }
  // Points into m_Touches, so do not keep it past the next BeginFrame.
  return m_Touches[index];
}

}  // namespace engine
