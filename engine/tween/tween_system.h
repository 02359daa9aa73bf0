#pragma once
// Runs the tweens after the components' Update (LateFrame). Each tween advances by the scaled
// frame time, or the unscaled one when it asked for it; a tween made during a frame starts
// counting from the next frame, so a 0.5 s tween made at time T ends at T + 0.5. The walk runs
// over a snapshot: callbacks may start and kill tweens freely. A tween whose object is
// destroyed stops silently (no completion callback).

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class Engine;
class GameObject;

namespace detail {
class TweenNode;
}

class TweenSystem : public EngineSystem {
 public:
  void LateFrame(Engine& engine) override;

  /// Stops every tween that changes `target` (inside sequences only the parts that do);
  /// with `complete` each first jumps to its end and calls its completion callback.
  /// Returns the number of tweens stopped.
  int Kill(const GameObject* target, bool complete = false);
  void KillAll(bool complete = false);
  /// Whether a live tween changes `target`.
  bool IsTweening(const GameObject* target) const;
  /// Live top-level tweens and sequences.
  int ActiveCount() const;

  /// Takes a new tween (the Tween factories call it).
  void Add(std::shared_ptr<detail::TweenNode> node, int frame);

 private:
  void Advance(detail::TweenNode& node, int frame, float scaled, float unscaled);
  void Prune();

  std::vector<std::shared_ptr<detail::TweenNode>> m_Tweens;
};

}  // namespace engine
