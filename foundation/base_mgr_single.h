#pragma once
// Plain-object manager base. It behaves exactly as Singleton and shares its implementation;
// the separate name keeps the managers that derive from it recognisable.

#include "foundation/singleton.h"

namespace lumatoy {

template <class T>
class BaseMgrSingle : public Singleton<T> {
 protected:
  BaseMgrSingle() = default;
};

}  // namespace lumatoy
