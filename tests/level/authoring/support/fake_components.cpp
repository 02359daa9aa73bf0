/*
 * Registers the canvas and physics components in every case and the fakes by two flags, so a test
 * can also compose against a registry that lacks some of them.
 */
#include "level/authoring/support/fake_components.h"

#include "engine/physics/physics_components.h"
#include "engine/ui/ui_components.h"

namespace lumatoy::test {

void RegisterForComposing(engine::ComponentRegistry& registry, bool withTextLanguage,
                          bool withTricks) {
  engine::RegisterUiComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  if (withTextLanguage) registry.Register<FakeTextLanguage>();
  if (!withTricks) return;
  registry.Register<FakeTextSpecial>();
  registry.Register<FakePanelItem>();
  registry.Register<FakeButtonSpecial>();
}

}  // namespace lumatoy::test
