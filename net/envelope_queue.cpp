/*
 * Each method holds the one mutex for its whole body, so envelopes leave in the order they were
 * pushed, and Size is a snapshot that another thread may outdate at once.
 */
#include "net/envelope_queue.h"

#include <utility>

namespace lumatoy {

void EnvelopeQueue::Push(com::proto::CMsg envelope) {
  std::lock_guard lock(m_Mutex);
  m_Items.push_back(std::move(envelope));
}

std::optional<com::proto::CMsg> EnvelopeQueue::TryPop() {
  std::lock_guard lock(m_Mutex);
  if (m_Items.empty()) return std::nullopt;
  com::proto::CMsg front = std::move(m_Items.front());
  m_Items.pop_front();
  return front;
}

size_t EnvelopeQueue::Size() const {
  std::lock_guard lock(m_Mutex);
  return m_Items.size();
}

void EnvelopeQueue::Clear() {
  std::lock_guard lock(m_Mutex);
  m_Items.clear();
}

}  // namespace lumatoy
