#pragma once
// Applies a level description to the template document the grid builder wrote. Object paths
// are resolved against the tree as the grid made it (plus the description's extra objects),
// before any renaming; references are rewritten to the template's own paths at the end, so
// they follow renamed objects.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "level/authoring/level_description.h"

namespace engine {
class ComponentRegistry;
}

namespace lumatoy {

class BaseData;

class DescriptionApplier {
 public:
  DescriptionApplier(nlohmann::json& document, const engine::ComponentRegistry& registry,
                     const std::map<int, const BaseData*>& textTables, std::string source)
      : m_Doc(document),
        m_Registry(registry),
        m_TextTables(textTables),
        m_Source(std::move(source)) {}

  /// Throws LevelComposeError naming the description and the entry.
  void Apply(const LevelDescription& description);

 private:
  using Pointer = nlohmann::json::json_pointer;
  struct PendingRef {
    Pointer location;  // the {"ref": ...} object inside the document
    Pointer target;    // the object it names
  };

  void ApplyAll(const LevelDescription& description);
  void AddObject(const LevelDescription::ObjectSpec& spec);
  void AddLock(const LevelDescription::LockSpec& spec);
  void AddComponent(const LevelDescription::ComponentSpec& spec);
  void BindText(const LevelDescription::TextBinding& text);
  void ApplyEdit(const LevelDescription::EditSpec& edit);

  /// Appends `object` to the children of the object at `parent`; its pointer.
  Pointer AppendChild(const Pointer& parent, nlohmann::json object);
  /// The object a description path names; LevelComposeError at `place` when none.
  Pointer Resolve(const std::string& path, const std::string& place) const;
  /// Appends a component to the object at `target`; its {"ref"} fields become pending.
  void AppendComponent(const Pointer& target, nlohmann::json component, const std::string& place);
  /// Notes every {"ref": path} below `location` as pending.
  void CollectRefs(const Pointer& location, const std::string& place);
  void RequireRegistered(const std::string& type, const std::string& place) const;
  nlohmann::json* FindComponent(const Pointer& object, const std::string& type);
  /// The template path of the object at `pointer` ("." for the root).
  std::string TemplatePath(const Pointer& pointer) const;
  void RewriteRefs();

  nlohmann::json& m_Doc;
  const engine::ComponentRegistry& m_Registry;
  const std::map<int, const BaseData*>& m_TextTables;
  std::string m_Source;
  std::vector<PendingRef> m_Pending;
  std::vector<std::pair<Pointer, std::string>> m_Renames;
};

}  // namespace lumatoy
