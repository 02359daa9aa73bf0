/*
 * Keeps the list of running top-level tweens and moves each forward once per frame. LateFrame,
 * Kill and KillAll walk a copy of the list, then Prune drops what Finished reports. The list
 * shares ownership of its nodes, so dropping one here does not destroy it while something else
 * holds it.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/tween_node.h"

namespace engine {

namespace {
// A node with a parent counts as finished here because its sequence moves it; advancing it from
// this list as well would count its time twice.
bool Finished(const detail::TweenNode& node) {
  return !node.Alive() || node.m_Parent || node.m_Completed;
}
}  // namespace

void TweenSystem::Add(std::shared_ptr<detail::TweenNode> node, int frame) {
  node->m_BornFrame = frame;
  m_Tweens.push_back(std::move(node));
}

void TweenSystem::LateFrame(Engine& engine) {
  const Time& time = engine.time();
  // The shared pointers in the copy keep a node alive even when a callback prunes it from m_Tweens
  // during the walk.
  std::vector<std::shared_ptr<detail::TweenNode>> snapshot = m_Tweens;
  for (auto& node : snapshot)
    if (!Finished(*node)) Advance(*node, time.frameCount(), time.deltaTime(), time.unscaledDeltaTime());
  Prune();
}

void TweenSystem::Advance(detail::TweenNode& node, int frame, float scaled, float unscaled) {
  if (node.m_BornFrame == frame) {
    // Made during this frame: begin now (start values as this frame left them), count later.
    if (!node.m_Started && node.m_Delay <= 0) node.Goto(0);
    return;
  }
  float dt = node.m_IgnoreTimeScale ? unscaled : scaled;
  // The position includes the delay, and Goto clamps it, so a long frame cannot run past the end.
  node.Goto(node.m_Position + dt);
}

void TweenSystem::Prune() {
  m_Tweens.erase(std::remove_if(m_Tweens.begin(), m_Tweens.end(),
                                [](const auto& node) { return Finished(*node); }),
                 m_Tweens.end());
}

int TweenSystem::Kill(const GameObject* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  std::vector<std::shared_ptr<detail::TweenNode>> snapshot = m_Tweens;
  for (auto& node : snapshot)
    if (!node->m_Parent && node->Alive()) killed += node->KillTarget(target, complete);
  Prune();
  return killed;
}

void TweenSystem::KillAll(bool complete) {
  std::vector<std::shared_ptr<detail::TweenNode>> snapshot = m_Tweens;
  for (auto& node : snapshot)
    if (!node->m_Parent) node->Kill(complete);
  Prune();
}

bool TweenSystem::IsTweening(const GameObject* target) const {
  return std::any_of(m_Tweens.begin(), m_Tweens.end(), [target](const auto& node) {
    return !Finished(*node) && node->Targets(target);
  });
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(m_Tweens.begin(), m_Tweens.end(),
                                        [](const auto& node) { return !Finished(*node); }));
}

}  // namespace engine
