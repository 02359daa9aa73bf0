/*
 * Adds the asset and pool managers to the registry, as the first module RegisterGameComponents
 * calls.
 */
#include "startup/startup_components.h"

#include "engine/content/component_registry.h"
#include "startup/asset_mgr.h"
#include "startup/asset_pool_mgr.h"

namespace lumatoy {

void RegisterStartupComponents(engine::ComponentRegistry& registry) {
  registry.Register<AssetMgr>();
  registry.Register<AssetPoolMgr>();
}

}  // namespace lumatoy
