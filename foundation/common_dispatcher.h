#pragma once
// Hubs that carry no traffic in the game yet; kept so features can start using them.

#include <any>
#include <string>

#include "foundation/battle_dispatcher_base.h"
#include "foundation/dispatcher_base.h"

namespace lumatoy {

class CommonDispatcher : public DispatcherBase<CommonDispatcher, std::any, std::string> {};

/// Keyed by text in this build (the keys used in practice are strings, compared by value).
class NetHttpEventDispatcher : public DispatcherBase<NetHttpEventDispatcher, std::any, std::string> {};

class BattleDispatcher : public BattleDispatcherBase<BattleDispatcher, std::any, std::string> {};

}  // namespace lumatoy
