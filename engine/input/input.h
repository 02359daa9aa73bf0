#pragma once
// The input the game reads each frame: keys held, pressed and released this frame, and the
// fingers on the screen (the mouse is finger 0). The platform runner, or a test, feeds raw
// changes at any time; they take effect at the next BeginFrame, where the pointer events are
// also delivered to objects (see PointerRouter). Each key and finger changes at most once per
// frame, so a press and a release fed between two frames are seen in two frames: nothing fed
// is lost, however short. Consecutive moves of a finger merge into one. Only the primary
// button of a mouse is a finger: the runner feeds no other buttons, so they never drag.

#include <array>
#include <deque>
#include <map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/input/key.h"
#include "engine/input/pointer_router.h"
#include "engine/input/touch.h"

namespace engine {

class Input : public EngineSystem {
 public:
  void BeginFrame(Engine& engine) override;

  // ---- feeding (platform runner, tests) ----
  void PressKey(Key key);
  void ReleaseKey(Key key);
  /// Positions in canvas units (the runner converts from window pixels).
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position);
  /// The finger was taken away by the system (no click).
  void TouchCancel(int fingerId);
  /// Releases every key and cancels every finger (the window lost focus).
  void ReleaseAll();

  // ---- keyboard ----
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  bool anyKey() const;
  /// While a full-screen overlay (an advertisement) holds the keyboard, the game reads no key:
  /// the keys still change underneath, so a key let go meanwhile is not left held. Nested holds
  /// count.
  void CaptureKeys() { ++m_KeyCaptures; }
  void ReleaseKeyCapture() { m_KeyCaptures -= m_KeyCaptures > 0; }
  bool keysCaptured() const { return m_KeyCaptures > 0; }

  // ---- touches ----
  /// Fingers this frame, those lifted this frame included (phase Ended or Canceled).
  int touchCount() const { return static_cast<int>(m_Touches.size()); }
  /// The touch at `index` (0 .. touchCount()-1); out of range logs an error and gives a
  /// canceled touch with finger id -1.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return m_Touches; }

  /// Routes pointer events to objects (on by default; tools without a scene may switch it off).
  void SetPointerRouting(bool enabled) { m_Routing = enabled; }
  const PointerRouter& pointers() const { return m_Router; }

 private:
  enum class Kind { KeyDown, KeyUp, Down, Move, Up, Cancel };
  struct Event {
    Kind kind;
    Key key = Key::Unknown;
    int finger = 0;
    Vec2 position;
  };
  enum class Change { None, Moved, Other, Blocked };
  using KeyFlags = std::array<bool, size_t(Key::Count)>;

  void StartFrame();
  /// Applies `e` unless its key or finger already changed this frame; false: keep it queued.
  bool ApplyKey(const Event& e, KeyFlags& changed);
  bool ApplyTouch(const Event& e, Change& change);
  Touch* FindTouch(int fingerId);
  void Enqueue(Event e);

  std::deque<Event> m_Queue;
  KeyFlags m_Held{};
  KeyFlags m_Down{};
  KeyFlags m_Up{};
  std::vector<Touch> m_Touches;
  PointerRouter m_Router;
  bool m_Routing = true;
  int m_KeyCaptures = 0;
};

}  // namespace engine
