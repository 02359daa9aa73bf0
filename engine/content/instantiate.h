#pragma once
// Creating objects from templates and cloning existing objects. Both build the whole tree with
// every field set before any Awake; both throw TemplateError (and leave nothing behind) when the
// template is wrong. The component registry is the Engine's ComponentRegistry system.

#include "engine/content/object_template.h"

namespace engine {

class ComponentRegistry;
class Engine;
class GameObject;

/// Builds `objectTemplate` under `parent` (nullptr: a new scene root) and returns its root.
GameObject* Instantiate(Engine& engine, const ObjectTemplate& objectTemplate, GameObject* parent = nullptr);
GameObject* Instantiate(Engine& engine, const ComponentRegistry& registry,
                        const ObjectTemplate& objectTemplate, GameObject* parent = nullptr);

/// A copy of `original`'s tree under `parent` (nullptr: a new scene root). References to
/// objects inside the copied tree point into the copy; references to objects outside stay as
/// they were. Only reflected fields are copied.
GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr);
GameObject* Instantiate(const ComponentRegistry& registry, GameObject& original,
                        GameObject* parent = nullptr);
/// As above; a null (or destroyed, read through a Ref) original is a TemplateError.
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);

}  // namespace engine
