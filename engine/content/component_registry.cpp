/*
 * Keeps one factory per type name in an ordered map, so TypeNames returns the names sorted.
 */
#include "engine/content/component_registry.h"

#include "engine/core/log.h"

namespace engine {

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  auto [it, inserted] = m_Factories.insert_or_assign(typeName, std::move(factory));
  if (!inserted) Log::Warning("component type registered again, replacing: " + typeName);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
  auto it = m_Factories.find(typeName);
  // A std::function can be stored empty, and calling it would throw std::bad_function_call; such
  // an entry is treated like an unknown name.
  if (it == m_Factories.end() || !it->second) return nullptr;
  return it->second();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  names.reserve(m_Factories.size());
  for (auto& [name, factory] : m_Factories) names.push_back(name);
  return names;
}

}  // namespace engine
