#pragma once
// A timeline of tweens, pauses and callbacks that runs as one tween (with its own delay,
// loops and completion callback).
//
//   Sequence::Create(engine)
//       .Append(Tween::LocalMoveX(t, x + 360, 2).SetDelay(1).SetEase(Ease::Linear))
//       .Append(Tween::LocalMoveX(t, x, 2).SetDelay(1).SetEase(Ease::Linear));
//
// A tween given to a sequence belongs to it and no longer runs on its own; it must not have
// started. Parts cannot be added once the sequence has started (logged and ignored).

#include <functional>

#include "engine/tween/sequence_node.h"
#include "engine/tween/tween.h"

namespace engine {

class Engine;

class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  /// An empty sequence run by `engine`'s TweenSystem (an empty handle if it has none).
  static Sequence Create(Engine& engine);

  /// After everything so far.
  Sequence& Append(const Tween& tween) { return Add(Op::Append, tween.node()); }
  Sequence& Append(const Sequence& sequence) { return Add(Op::Append, sequence.node()); }
  /// Beside the last appended (or inserted) part, starting with it.
  Sequence& Join(const Tween& tween) { return Add(Op::Join, tween.node()); }
  Sequence& Join(const Sequence& sequence) { return Add(Op::Join, sequence.node()); }
  /// At `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);
  /// Kill(target) on this object then stops the whole sequence.
  Sequence& SetTarget(GameObject& target);

 private:
  explicit Sequence(std::shared_ptr<detail::TweenNode> node) : TweenControls(std::move(node)) {}
  using Op = detail::SequenceNode::Op;
  Sequence& Add(Op op, const std::shared_ptr<detail::TweenNode>& node, double at = 0,
                std::function<void()> callback = {});
};

}  // namespace engine
