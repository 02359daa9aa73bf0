#include "engine/tween/tween_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"

namespace engine::detail {

namespace {
// Float frame times summed in double land a hair short of round totals.
constexpr double kEndSlack = 1e-6;
// More passes than this in one step are skipped: only their last ones are rendered.
constexpr int kMaxPassesPerStep = 4;
}  // namespace

double TweenNode::FullDuration() const {
  if (Infinite()) return std::numeric_limits<double>::infinity();
  return m_Delay + Duration() * std::max(1, m_Loops);
}

bool TweenNode::Alive() const {
  if (m_Killed) return false;
  if (m_HasOwner && !m_Owner) return false;
  return TargetAlive();
}

bool TweenNode::Targets(const GameObject* object) const {
  return m_HasOwner && m_Owner.Get() == object;
}

int TweenNode::KillTarget(const GameObject* object, bool complete) {
  if (!Targets(object) || m_Killed) return 0;
  Kill(complete);
  return 1;
}

double TweenNode::Phase(int loop, double t) const {
  bool backward = m_LoopType == LoopType::Yoyo && (loop % 2) == 1;
  return backward ? Duration() - t : t;
}

void TweenNode::Goto(double position) {
  if (!Alive()) return;
  position = std::clamp(position, 0.0, FullDuration());
  m_Position = position;
  if (position < m_Delay && !m_Started) return;
  if (!m_Started) {
    m_Started = true;
    OnBegin();
    if (!Alive()) return;
    m_Loop = 0;
    m_U = 0;
  }
  double d = Duration();
  double p = std::max(0.0, position - m_Delay);
  int loop = 0;
  double t = 0;
  int lastLoop = Infinite() ? std::numeric_limits<int>::max() : std::max(1, m_Loops) - 1;
  if (d <= 0) {
    loop = lastLoop == std::numeric_limits<int>::max() ? 0 : lastLoop;
  } else {
    double passes = std::floor(p / d);
    loop = passes >= lastLoop ? lastLoop : static_cast<int>(passes);
    t = std::min(d, p - loop * d);
  }
  if (!Infinite() && p + kEndSlack >= d * (lastLoop + 1)) {
    loop = lastLoop;
    t = d;
  }
  MoveCursor(loop, t);
  if (Alive()) FinishIfAtEnd();
}

void TweenNode::MoveCursor(int loop, double t) {
  double d = Duration();
  if (std::abs(loop - m_Loop) > kMaxPassesPerStep) {
    m_Loop = loop > m_Loop ? loop - 1 : loop + 1;
    m_U = Phase(m_Loop, loop > m_Loop ? 0 : d);
  }
  while (m_Loop < loop && Alive()) {  // forward over pass ends
    Render(m_U, Phase(m_Loop, d));
    double from = Phase(m_Loop, d);
    ++m_Loop;
    m_U = Phase(m_Loop, 0);
    if (m_U != from && Alive()) Render(from, m_U);  // a restart rewinds
  }
  while (m_Loop > loop && Alive()) {  // backward, inside a sequence going back
    Render(m_U, Phase(m_Loop, 0));
    double from = Phase(m_Loop, 0);
    --m_Loop;
    m_U = Phase(m_Loop, d);
    if (m_U != from && Alive()) Render(from, m_U);
  }
  if (!Alive()) return;
  double target = Phase(loop, t);
  Render(m_U, target);
  m_U = target;
}

void TweenNode::FinishIfAtEnd() {
  bool atEnd = !Infinite() && m_Position + kEndSlack >= FullDuration();
  if (!atEnd) {
    m_Completed = false;  // a sequence going back reopens its parts
    return;
  }
  if (m_Completed) return;
  m_Completed = true;
  if (m_OnComplete) {
    auto callback = m_OnComplete;  // the callback may replace or drop ours
    callback();
  }
}

void TweenNode::Complete() {
  if (!Alive() || m_Completed) return;
  if (!Infinite()) {
    Goto(FullDuration());
    return;
  }
  // Endless loops have no end: finish the pass under way.
  if (!m_Started) Goto(m_Delay);
  if (!Alive()) return;
  MoveCursor(m_Loop, Duration());
  if (!Alive()) return;
  m_Completed = true;
  if (m_OnComplete) {
    auto callback = m_OnComplete;
    callback();
  }
}

void TweenNode::Kill(bool complete) {
  if (m_Killed) return;
  if (complete) Complete();
  m_Killed = true;
}

}  // namespace engine::detail
