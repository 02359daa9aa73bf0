#pragma once
// Settings shared by the Tween and Sequence handles, written fluently:
//   Tween::LocalMoveX(t, 300, 0.5f).SetDelay(1).SetLoops(-1, LoopType::Yoyo).OnComplete(fn);
// An empty handle (the tween could not be made; the reason was logged) accepts every call
// and does nothing. Settings count until the tween starts (its delay has passed).

#include <functional>
#include <memory>

#include "engine/tween/tween_node.h"

namespace engine {

template <class Self>
class TweenControls {
 public:
  /// Seconds to wait before the first pass (negative counts as 0).
  Self& SetDelay(float seconds) {
    if (m_Node) m_Node->m_Delay = seconds > 0 ? seconds : 0;
    return self();
  }
  /// `loops` passes (-1 or any negative: for ever; 0 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (m_Node) {
      m_Node->m_Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      m_Node->m_LoopType = type;
    }
    return self();
  }
  /// Runs on unscaled time when true (goes on while the game's time scale is 0).
  Self& SetUpdate(bool ignoreTimeScale) {
    if (m_Node) m_Node->m_IgnoreTimeScale = ignoreTimeScale;
    return self();
  }
  /// Called once when the last pass ends (not when the tween is killed without completing).
  Self& OnComplete(std::function<void()> callback) {
    if (m_Node) m_Node->m_OnComplete = std::move(callback);
    return self();
  }

  void Kill(bool complete = false) {
    if (m_Node) m_Node->Kill(complete);
  }
  void Complete() {
    if (m_Node) m_Node->Complete();
  }
  /// Not yet finished and not killed (false for an empty handle).
  bool IsActive() const { return m_Node && m_Node->Alive() && !m_Node->m_Completed; }
  bool IsComplete() const { return m_Node && m_Node->m_Completed; }
  /// Seconds of one pass (the laid-out length for a sequence).
  float Duration() const { return m_Node ? static_cast<float>(m_Node->Duration()) : 0.0f; }
  /// Seconds run so far, delay included.
  float Elapsed() const { return m_Node ? static_cast<float>(m_Node->m_Position) : 0.0f; }
  explicit operator bool() const { return m_Node != nullptr; }
  const std::shared_ptr<detail::TweenNode>& node() const { return m_Node; }

 protected:
  TweenControls() = default;
  explicit TweenControls(std::shared_ptr<detail::TweenNode> node) : m_Node(std::move(node)) {}
  std::shared_ptr<detail::TweenNode> m_Node;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace engine
