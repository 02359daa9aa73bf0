#pragma once
// The locked queue between the receive routine (any thread) and the frame update (main thread)
// that drains it.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "net/proto/common.pb.h"

namespace lumatoy {

class EnvelopeQueue {
 public:
  void Push(com::proto::CMsg envelope);
  /// The oldest envelope, or nothing when the queue is empty.
  std::optional<com::proto::CMsg> TryPop();
  size_t Size() const;
  void Clear();

 private:
  mutable std::mutex m_Mutex;
  std::deque<com::proto::CMsg> m_Items;
};

}  // namespace lumatoy
