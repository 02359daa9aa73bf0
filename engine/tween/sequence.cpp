/*
 * Builds a timeline through a chainable handle. Create makes the node and hands it to the engine's
 * TweenSystem; the builder calls then pass through the private Add to that node, which checks each
 * part and records it. Nothing is timed here, since start times are worked out later by the node.
 */
#include "engine/tween/sequence.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine {

Sequence Sequence::Create(Engine& engine) {
  TweenSystem* system = engine.GetSystem<TweenSystem>();
  if (!system) {
    Log::Error("tween sequence not made: the engine has no TweenSystem");
    return {};
  }
  auto node = std::make_shared<detail::SequenceNode>();
  node->m_Ease = Ease::Linear;
  system->Add(node, engine.time().frameCount());
  return Sequence(node);
}

Sequence& Sequence::Add(Op op, const std::shared_ptr<detail::TweenNode>& node, double at,
                        std::function<void()> callback) {
  if (!m_Node) return *this;
  // The cast holds because Create is what fills a non-empty handle, with a SequenceNode. The
  // node's result is dropped, so a refused part shows up only in the log and the chain goes on.
  static_cast<detail::SequenceNode&>(*m_Node).Add(op, node, at, std::move(callback));
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  return Add(Op::Insert, tween.node(), seconds);
}

Sequence& Sequence::AppendInterval(float seconds) {
  return Add(Op::Interval, nullptr, seconds > 0 ? seconds : 0);
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return Add(Op::Callback, nullptr, 0, std::move(callback));
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  return Add(Op::InsertCallback, nullptr, seconds, std::move(callback));
}

Sequence& Sequence::SetTarget(GameObject& target) {
  if (!m_Node) return *this;
  m_Node->m_Owner = &target;
  m_Node->m_HasOwner = true;
  return *this;
}

}  // namespace engine
