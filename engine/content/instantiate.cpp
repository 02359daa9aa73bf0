/*
 * Sends every way of creating objects through TemplateBuilder. A template supplies its stored
 * document, while a clone first writes the original into a JSON document in memory and builds from
 * that, so both obey the same field and error rules. The shorter overloads find the registry or
 * check for null, then forward.
 */
#include "engine/content/instantiate.h"

#include "engine/content/component_registry.h"
#include "engine/content/template_builder.h"
#include "engine/content/template_error.h"
#include "engine/content/template_writer.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
const ComponentRegistry& RegistryOf(Engine& engine, const std::string& what) {
  const ComponentRegistry* registry = engine.GetSystem<ComponentRegistry>();
  if (!registry) throw TemplateError(what, "", "the engine has no ComponentRegistry system");
  return *registry;
}
}  // namespace

GameObject* Instantiate(Engine& engine, const ObjectTemplate& objectTemplate, GameObject* parent) {
  return Instantiate(engine, RegistryOf(engine, objectTemplate.name()), objectTemplate, parent);
}

GameObject* Instantiate(Engine& engine, const ComponentRegistry& registry,
                        const ObjectTemplate& objectTemplate, GameObject* parent) {
  TemplateBuilder builder(engine, registry, objectTemplate.name());
  return builder.Build(objectTemplate.document(), parent);
}

GameObject* Instantiate(GameObject& original, GameObject* parent) {
  return Instantiate(RegistryOf(original.engine(), original.name()), original, parent);
}

GameObject* Instantiate(GameObject* original, GameObject* parent) {
  if (!original) throw TemplateError("(none)", "", "cannot clone a missing object");
  return Instantiate(*original, parent);
}

GameObject* Instantiate(const ComponentRegistry& registry, GameObject& original, GameObject* parent) {
  // The writer fills this list and the builder reads it by index, so both must be given the same
  // one: {"external": 0} in the document means externals[0].
  std::vector<GameObject*> externals;
  TemplateWriter writer(original.name(), &externals);
  // Has to stay alive through Build, which keeps pointers into it until the fields are applied.
  nlohmann::json document = writer.Write(original);
  TemplateBuilder builder(original.engine(), registry, original.name(), &externals);
  return builder.Build(document, parent);
}

}  // namespace engine
