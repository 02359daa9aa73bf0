#pragma once
// The platform-services layer's own copies of the hub and singleton bases. They behave exactly
// as the game's; the aliases keep one implementation.

#include "foundation/dispatcher_base.h"
#include "foundation/singleton.h"
#include "foundation/singleton_mono.h"

namespace lumatoy::SDK::Common {

template <class TSelf, class TParam, class TKey>
using DispatcherBase = lumatoy::DispatcherBase<TSelf, TParam, TKey>;
template <class T>
using Singleton = lumatoy::Singleton<T>;
template <class T>
using SingletonMono = lumatoy::SingletonMono<T>;

}  // namespace lumatoy::SDK::Common
