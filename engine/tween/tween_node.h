#pragma once
// The timeline every tween and sequence shares: a delay, then `loops` passes of Duration()
// seconds (restarting or going back and forth), and a completion callback. A node moves to a
// position on that timeline and renders what lies between; subclasses say what "render" means
// (set a property, or move the tweens of a sequence). Reached through the Tween and Sequence
// handles; nothing outside engine/tween needs this header's internals.

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class TweenSystem;

enum class LoopType { Restart, Yoyo };

namespace detail {

class SequenceNode;

class TweenNode {
 public:
  virtual ~TweenNode() = default;

  /// One pass, in seconds.
  virtual double Duration() const = 0;
  /// Delay plus every pass; infinite for endless loops.
  double FullDuration() const;
  bool Infinite() const { return m_Loops < 0; }
  /// Not killed, and the objects it changes still exist.
  bool Alive() const;
  /// Whether this node changes `object` (directly; sequences also look inside).
  virtual bool Targets(const GameObject* object) const;
  /// Kills this node, or inside a sequence the parts that change `object`.
  virtual int KillTarget(const GameObject* object, bool complete);

  /// Moves to `position` seconds from the node's beginning (delay included), in either
  /// direction, rendering what lies between and calling OnComplete when the end is reached.
  void Goto(double position);
  /// Jumps to the end (the end of the current pass for endless loops) and completes.
  void Complete();
  void Kill(bool complete);

  // Settings, fixed once the node starts.
  float m_Delay = 0;
  int m_Loops = 1;  ///< -1: for ever
  LoopType m_LoopType = LoopType::Restart;
  Ease m_Ease = kDefaultEase;
  bool m_IgnoreTimeScale = false;
  std::function<void()> m_OnComplete;
  Ref<GameObject> m_Owner;  ///< the object whose placement or components change
  bool m_HasOwner = false;

  // State.
  SequenceNode* m_Parent = nullptr;
  int m_BornFrame = 0;
  double m_Position = 0;
  bool m_Started = false;
  bool m_Completed = false;
  bool m_Killed = false;

 protected:
  /// Reads the start values; runs once, when the delay has passed.
  virtual void OnBegin() {}
  /// Renders the pass time `to` (0..Duration()) coming from `from`.
  virtual void Render(double from, double to) = 0;
  virtual bool TargetAlive() const { return true; }

 private:
  double Phase(int loop, double t) const;
  void MoveCursor(int loop, double t);
  void FinishIfAtEnd();

  int m_Loop = 0;    // pass the cursor is in
  double m_U = 0;    // time inside that pass, after yoyo mirroring
};

}  // namespace detail
}  // namespace engine
