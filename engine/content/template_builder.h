#pragma once
// Builds an object tree from template JSON. Everything is built inside one engine construction,
// so every field (references included) is set before the first Awake. A template with an error
// leaves nothing behind: the partial tree is removed without a single callback, then the
// TemplateError is thrown.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class ComponentRegistry;
class Engine;
class GameObject;

class TemplateBuilder {
 public:
  /// `externals` resolves {"external": i} references (cloning); templates have none.
  TemplateBuilder(Engine& engine, const ComponentRegistry& registry, std::string templateName,
                  const std::vector<GameObject*>* externals = nullptr);

  /// Builds the tree under `parent` (nullptr: a new scene root) and returns its root.
  GameObject* Build(const nlohmann::json& document, GameObject* parent);

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string path;
  };
  GameObject* BuildObject(const nlohmann::json& j, const std::string& path, GameObject* parent);
  void ReadTransform(const nlohmann::json& j, const std::string& path, GameObject& object);
  void AddComponent(const nlohmann::json& j, const std::string& path, GameObject& object);
  void ApplyFields(const PendingFields& pending, GameObject& root);
  template <class T>
  void ReadOptional(const nlohmann::json& j, const char* key, const std::string& path, T& out) const;
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const;

  Engine& m_Engine;
  const ComponentRegistry& m_Registry;
  std::string m_TemplateName;
  const std::vector<GameObject*>* m_Externals;
  std::vector<PendingFields> m_Pending;
  GameObject* m_Root = nullptr;  // the tree being built, removed on error
};

}  // namespace engine
