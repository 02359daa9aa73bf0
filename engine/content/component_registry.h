#pragma once
// Knows every component type that templates may name: a factory per type name. Fields are not
// registered separately; they come from the component's own Reflect(FieldVisitor&). Lives on
// the Engine as a system, so Instantiate finds it through the engine it builds in.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"

namespace engine {

class ComponentRegistry : public EngineSystem {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  /// Registers T under T::kTypeName (set by LUMATOY_COMPONENT).
  template <class T>
  void Register() {
    Register(T::kTypeName, [] { return std::make_unique<T>(); });
  }
  /// Registers a factory under a name; registering a name twice replaces the factory (a game
  /// may override an engine component), with a log line because it is rarely meant.
  void Register(const std::string& typeName, Factory factory);
  bool Has(const std::string& typeName) const { return m_Factories.count(typeName) != 0; }
  /// A new component of that type, or nullptr for an unknown name.
  std::unique_ptr<Component> Create(const std::string& typeName) const;
  std::vector<std::string> TypeNames() const;

 private:
  std::map<std::string, Factory, std::less<>> m_Factories;
};

}  // namespace engine
