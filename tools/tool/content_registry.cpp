// The component registry the content build validates templates against: every component the
// game registers. Until the game scene library exists, the engine's, the loader's and those of
// the game modules present.

#include "engine/content/component_registry.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/ui_components.h"
#include "startup/startup_components.h"
#include "tools/tool/content_build.h"
#if LUMATOY_HAVE_GAME_SCENE
#include "startup/game_scene.h"
#endif
#if LUMATOY_HAVE_LEVEL
#include "level/level_components.h"
#endif
#if LUMATOY_HAVE_UI
#include "ui/game_ui_components.h"
#endif

namespace lumatoy::tool {

void RegisterContentComponents(engine::ComponentRegistry& registry) {
#if LUMATOY_HAVE_GAME_SCENE
  RegisterAllComponents(registry);
#else
  engine::RegisterUiComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  RegisterStartupComponents(registry);
#if LUMATOY_HAVE_LEVEL
  RegisterLevelComponents(registry);
#endif
#if LUMATOY_HAVE_UI
  RegisterGameUiComponents(registry);
#endif
#endif
}

}  // namespace lumatoy::tool
