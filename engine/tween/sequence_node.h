#pragma once
// A timeline of tweens and callbacks. Parts are laid out when the sequence starts (so settings
// made after Append still count); moving forward renders the parts in time order and fires the
// callbacks passed, moving back (a restart or a yoyo leg) renders them in reverse order.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_node.h"

namespace engine::detail {

class SequenceNode final : public TweenNode {
 public:
  enum class Op { Append, Join, Insert, Interval, Callback, InsertCallback };

  /// Adds a step; false (with a log line) once the sequence has started or for a tween that
  /// already runs or belongs elsewhere.
  bool Add(Op op, std::shared_ptr<TweenNode> node, double at, std::function<void()> callback);

  double Duration() const override;
  bool Targets(const GameObject* object) const override;
  int KillTarget(const GameObject* object, bool complete) override;
  /// Whether `node` is this sequence or sits above it.
  bool IsSelfOrAncestor(const TweenNode* node) const;

 protected:
  void Render(double from, double to) override;

 private:
  struct Step {
    Op op;
    std::shared_ptr<TweenNode> node;
    double at = 0;
    std::function<void()> callback;
  };
  struct Part {
    double start = 0;
    std::shared_ptr<TweenNode> node;  // or a callback
    std::function<void()> callback;
    bool fired = false;
  };
  void Layout() const;
  void RenderForward(double from, double to);
  void RenderBackward(double to);

  std::vector<Step> m_Steps;
  mutable std::vector<Part> m_Parts;  // sorted by start, steps' order kept among equals
  mutable double m_Duration = 0;
  mutable bool m_LaidOut = false;
};

}  // namespace engine::detail
