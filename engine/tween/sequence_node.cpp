/*
 * Keeps a timeline in two forms: the steps in the order they were added, and the parts with
 * absolute start times that playback walks. Add records a step and marks the layout stale; Layout
 * rebuilds the parts when a duration or a render next needs them. Render then moves each child to
 * its own local time with Goto, forward in start order or backward in reverse, and fires callbacks
 * on the way forward.
 */
#include "engine/tween/sequence_node.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::detail {

bool SequenceNode::Add(Op op, std::shared_ptr<TweenNode> node, double at,
                       std::function<void()> callback) {
  if (m_Started) {
    Log::Error("tween sequence: parts cannot be added once it has started");
    return false;
  }
  bool needsNode = op == Op::Append || op == Op::Join || op == Op::Insert;
  if (needsNode) {
    if (!node) {
      Log::Error("tween sequence: cannot add an empty tween");
      return false;
    }
    if (node->m_Parent || node->m_Started || node->m_Killed) {
      Log::Error("tween sequence: a tween that runs already or belongs to a sequence cannot be added");
      return false;
    }
    // The topmost sequence has no parent and may not have started, so the check above lets it
    // through. Adding it below itself would make a cycle, and Layout would recurse through
    // FullDuration without end.
    if (IsSelfOrAncestor(node.get())) {
      Log::Error("tween sequence: a sequence cannot contain itself");
      return false;
    }
    // Marks the tween as taken, which makes a second Add of it fail.
    node->m_Parent = this;
  }
  m_Steps.push_back({op, std::move(node), std::max(0.0, at), std::move(callback)});
  m_LaidOut = false;
  return true;
}

bool SequenceNode::IsSelfOrAncestor(const TweenNode* node) const {
  for (const TweenNode* n = this; n; n = n->m_Parent)
    if (n == node) return true;
  return false;
}

// Example: Append 2 s, Join 3 s, interval 1 s, Append 1 s. The starts are 0, 0 and 4, and the
// total is 5, because the join pushes the end to 3 and the interval to 4.
void SequenceNode::Layout() const {
  if (m_LaidOut) return;
  m_Parts.clear();
  double end = 0, lastStart = 0;
  for (const Step& s : m_Steps) {
    if (s.node && s.node->Infinite()) {
      Log::Warning("tween sequence: an endless loop inside a sequence runs once");
      // An endless part has no finite length to place later parts after. This changes the child
      // itself, not a copy.
      s.node->m_Loops = 1;
    }
    double start = 0;
    switch (s.op) {
      case Op::Append: start = end; lastStart = start; break;
      case Op::Join: start = lastStart; break;
      case Op::Insert: start = s.at; lastStart = start; break;
      // Goes on to the next step without making a part. lastStart stays put, so a Join after an
      // interval still starts with the part before it.
      case Op::Interval: end += s.at; continue;
      case Op::Callback: start = end; break;
      case Op::InsertCallback: start = s.at; break;
    }
    if (s.node) end = std::max(end, start + s.node->FullDuration());
    else end = std::max(end, start);
    m_Parts.push_back({start, s.node, s.callback, false});
  }
  // RenderForward stops at the first part that starts too late, so the order matters; a stable
  // sort keeps callbacks with equal starts in the order they were added.
  std::stable_sort(m_Parts.begin(), m_Parts.end(),
                   [](const Part& a, const Part& b) { return a.start < b.start; });
  m_Duration = end;
  m_LaidOut = true;
}

double SequenceNode::Duration() const {
  Layout();
  return m_Duration;
}

void SequenceNode::Render(double from, double to) {
  Layout();
  // Equal times count as forward, so a render from 0 to 0 still reaches the parts that start at 0.
  if (to >= from) {
    RenderForward(from, to);
  } else {
    RenderBackward(to);
  }
}

void SequenceNode::RenderForward(double /*from*/, double to) {
  // Index walk: parts are fixed once started, but callbacks may kill this sequence.
  for (size_t i = 0; i < m_Parts.size() && Alive(); ++i) {
    Part& part = m_Parts[i];
    if (part.start > to) break;
    if (!part.node) {
      if (!part.fired) {
        // Set before the call, so a render started from inside the callback does not fire it
        // again.
        part.fired = true;
        if (part.callback) {
          auto callback = part.callback;
          callback();
        }
      }
      continue;
    }
    double local = std::min(to - part.start, part.node->FullDuration());
    // A part that has not started gets its Goto even when local equals its position, as at 0; a
    // part already resting at its end is skipped.
    if (!part.node->m_Started || local != part.node->m_Position) part.node->Goto(local);
  }
}

void SequenceNode::RenderBackward(double to) {
  // Later parts go first, so where two parts drive the same property the earlier one writes last
  // and its value stands.
  for (size_t i = m_Parts.size(); i-- > 0 && Alive();) {
    Part& part = m_Parts[i];
    if (!part.node) {
      if (part.start >= to) part.fired = false;  // fires again on the next pass forward
      continue;
    }
    if (!part.node->m_Started) continue;
    double local = std::clamp(to - part.start, 0.0, part.node->FullDuration());
    if (local != part.node->m_Position) part.node->Goto(local);
  }
}

bool SequenceNode::Targets(const GameObject* object) const {
  if (TweenNode::Targets(object)) return true;
  for (const Step& s : m_Steps)
    if (s.node && s.node->Alive() && s.node->Targets(object)) return true;
  return false;
}

// A match on the sequence's own target ends it whole and counts as one. Otherwise only the
// matching children are killed, and the sequence itself plays on.
int SequenceNode::KillTarget(const GameObject* object, bool complete) {
  if (m_Killed) return 0;
  if (TweenNode::Targets(object)) {
    Kill(complete);
    return 1;
  }
  int killed = 0;
  for (const Step& s : m_Steps)
    if (s.node) killed += s.node->KillTarget(object, complete);
  return killed;
}

}  // namespace engine::detail
