/*
 * Feeds JSON values into a component while its Reflect calls the visitor. Plain fields go through
 * Take and references through Resolve; in both cases Find looks the name up and records it.
 * CheckAllUsed then compares the recorded names with the JSON keys, so it has a meaning only once
 * Reflect has finished. Bad values leave through Fail as an exception, possibly with earlier
 * fields already set.
 */
#include "engine/content/field_reader.h"

#include <algorithm>
#include <cstring>

#include "engine/content/field_json.h"
#include "engine/content/object_path.h"
#include "engine/content/template_error.h"
#include "engine/core/game_object.h"

namespace engine {

FieldReader::FieldReader(const nlohmann::json& fields, std::string path, GameObject& root,
                         const std::string& templateName, const std::vector<GameObject*>* externals)
    : m_Fields(fields), m_Path(std::move(path)), m_Root(root), m_TemplateName(templateName),
      m_Externals(externals) {}

void FieldReader::Fail(const std::string& path, const std::string& what) const {
  throw TemplateError(m_TemplateName, path, what);
}

// Returns null for a name the template leaves out; the callers then return at once and the
// component keeps its default.
const nlohmann::json* FieldReader::Find(const char* name) {
  auto it = m_Fields.find(name);
  if (it == m_Fields.end()) return nullptr;
  m_Used.emplace_back(name);
  return &*it;
}

template <class T>
void FieldReader::Take(const char* name, T& value) {
  const nlohmann::json* j = Find(name);
  if (!j) return;
  std::string error = field_json::Read(*j, value);
  if (!error.empty()) Fail(m_Path + "/" + name, error);
}

void FieldReader::CheckAllUsed(const char* componentType) const {
  // A shortcut for the usual case: with each name reflected once, equal counts mean every key was
  // read. With two keys and one recorded name, the search below finds the one left over.
  if (m_Used.size() >= m_Fields.size()) return;
  for (const auto& item : m_Fields.items()) {
    const std::string& key = item.key();
    if (std::none_of(m_Used.begin(), m_Used.end(), [&key](const char* used) { return key == used; }))
      Fail(m_Path + "/" + key, std::string("unknown field of ") + componentType);
  }
}

GameObject* FieldReader::Resolve(const nlohmann::json& j, const std::string& path) const {
  if (j.is_null()) return nullptr;
  // The size test refuses extra keys beside "ref". The contains test must come before j["ref"],
  // because operator[] on a const JSON object requires the key to exist.
  if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
    const std::string& target = j["ref"].get_ref<const std::string&>();
    GameObject* object = ResolvePathInTree(m_Root, target);
    if (!object) Fail(path, "reference to \"" + target + "\": no such object in the template");
    return object;
  }
  if (j.is_object() && j.size() == 1 && j.contains("external") && j["external"].is_number_unsigned()) {
    size_t index = j["external"].get<size_t>();
    // Without an externals list every index is refused.
    if (!m_Externals || index >= m_Externals->size()) Fail(path, "external reference out of range");
    return (*m_Externals)[index];
  }
  Fail(path, "expected a reference {\"ref\": \"path\"} or null");
}

void FieldReader::FieldRef(const char* name, RefSlot& slot) {
  const nlohmann::json* j = Find(name);
  if (!j) return;
  std::string path = m_Path + "/" + name;
  GameObject* object = Resolve(*j, path);
  // The message below reads object->name(), so this relies on SetObject accepting null.
  if (!slot.SetObject(object))
    Fail(path, "object \"" + object->name() + "\" has no " + slot.TypeLabel());
}

void FieldReader::FieldRefList(const char* name, RefListSlot& slot) {
  const nlohmann::json* j = Find(name);
  if (!j) return;
  std::string path = m_Path + "/" + name;
  if (!j->is_array()) Fail(path, "expected a list of references");
  // A list in the template replaces the component's default entries instead of adding to them.
  slot.Clear();
  for (size_t i = 0; i < j->size(); ++i) {
    std::string itemPath = path + "/" + std::to_string(i);
    GameObject* object = Resolve((*j)[i], itemPath);
    if (!slot.Append(object))
      Fail(itemPath, "object \"" + object->name() + "\" has no " + slot.TypeLabel());
  }
}

}  // namespace engine
