#pragma once
// The twin of DispatcherBase with a bulk clear.

#include "foundation/dispatcher_base.h"

namespace lumatoy {

template <class TSelf, class TParam, class TKey>
class BattleDispatcherBase : public DispatcherBase<TSelf, TParam, TKey> {
 public:
  void ClearAllListener() { this->dic.clear(); }
};

}  // namespace lumatoy
