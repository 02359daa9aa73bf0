// The component registry the content build validates templates against: every component the
// game registers. Until the game scene library exists, the engine's and the loader's own.

#include "engine/content/component_registry.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/ui_components.h"
#include "startup/startup_components.h"
#include "tools/tool/content_build.h"
#if LUMATOY_HAVE_GAME_SCENE
#include "startup/game_scene.h"
#endif

namespace lumatoy::tool {

void RegisterContentComponents(engine::ComponentRegistry& registry) {
#if LUMATOY_HAVE_GAME_SCENE
  RegisterAllComponents(registry);
#else
  engine::RegisterUiComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  RegisterStartupComponents(registry);
#endif
}

}  // namespace lumatoy::tool
