/*
 * Builds a tree of objects from a JSON document in two passes. BuildObject recurses through the
 * document, creating objects, transforms and components, and queues each component's fields in
 * m_Pending. Build applies them only when the whole tree stands, so a reference may name an object
 * that comes later in the document. If either pass throws, the partial tree is removed and the
 * exception goes on to the caller.
 */
#include "engine/content/template_builder.h"

#include "engine/content/component_registry.h"
#include "engine/content/field_json.h"
#include "engine/content/field_reader.h"
#include "engine/content/template_error.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}
}  // namespace

TemplateBuilder::TemplateBuilder(Engine& engine, const ComponentRegistry& registry,
                                 std::string templateName, const std::vector<GameObject*>* externals)
    : m_Engine(engine), m_Registry(registry), m_TemplateName(std::move(templateName)),
      m_Externals(externals) {}

void TemplateBuilder::Fail(const std::string& path, const std::string& what) const {
  throw TemplateError(m_TemplateName, path, what);
}

GameObject* TemplateBuilder::Build(const nlohmann::json& document, GameObject* parent) {
  // Entries from an earlier Build are still here and point into that call's document, so they must
  // go before the builder is used again.
  m_Pending.clear();
  m_Root = nullptr;
  m_Engine.BeginConstruction();
  try {
    // The root's path is empty, so an error in the first component of its second child is reported
    // at "/children/1/components/0".
    BuildObject(document, "", parent);
    for (const PendingFields& pending : m_Pending) ApplyFields(pending, *m_Root);
  } catch (...) {
    // Nothing was delivered yet (no Awake, no OnEnable), so removing the tree calls nothing.
    if (m_Root) m_Engine.DestroyImmediate(m_Root);
    m_Root = nullptr;
    // Pairs with BeginConstruction on the failing path too; null because no root is left to hand
    // over.
    m_Engine.EndConstruction(nullptr);
    throw;
  }
  GameObject* root = m_Root;
  m_Root = nullptr;
  m_Engine.EndConstruction(root);
  return root;
}

template <class T>
void TemplateBuilder::ReadOptional(const nlohmann::json& j, const char* key, const std::string& path,
                                   T& out) const {
  // A missing key leaves `out` as the caller set it, which is how the defaults work.
  auto it = j.find(key);
  if (it == j.end()) return;
  if (std::string error = field_json::Read(*it, out); !error.empty()) Fail(path + "/" + key, error);
}

GameObject* TemplateBuilder::BuildObject(const nlohmann::json& j, const std::string& path,
                                         GameObject* parent) {
  if (!j.is_object()) Fail(path, "expected an object");
  // Unknown keys are errors, so a misspelt property is reported instead of being silently ignored.
  // "comment" is accepted but never read.
  for (auto& [key, value] : j.items())
    if (!IsOneOf(key, {"name", "tag", "layer", "active", "transform", "components", "children", "comment"}))
      Fail(path + "/" + key, "unknown object property");
  std::string name = "GameObject", tag = "Untagged";
  int layer = 0;
  bool active = true;
  // All four are read before CreateObject, so a wrong type here fails before this object exists.
  ReadOptional(j, "name", path, name);
  ReadOptional(j, "tag", path, tag);
  ReadOptional(j, "layer", path, layer);
  ReadOptional(j, "active", path, active);
  GameObject* object = m_Engine.CreateObject(std::move(name), parent);
  // Only the call for the top of the document finds m_Root null; the recursive calls for children
  // leave it alone.
  if (!m_Root) m_Root = object;  // from here on an error removes the whole tree
  object->SetTag(std::move(tag));
  object->SetLayer(layer);
  object->SetActive(active);
  if (auto it = j.find("transform"); it != j.end()) ReadTransform(*it, path + "/transform", *object);
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) Fail(path + "/components", "expected a list of components");
    for (size_t i = 0; i < it->size(); ++i)
      AddComponent((*it)[i], path + "/components/" + std::to_string(i), *object);
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) Fail(path + "/children", "expected a list of objects");
    for (size_t i = 0; i < it->size(); ++i)
      BuildObject((*it)[i], path + "/children/" + std::to_string(i), object);
  }
  return object;
}

void TemplateBuilder::ReadTransform(const nlohmann::json& j, const std::string& path, GameObject& object) {
  if (!j.is_object()) Fail(path, "expected an object");
  for (auto& [key, value] : j.items())
    if (!IsOneOf(key, {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition", "offsetMin",
                       "offsetMax", "z", "eulerAngles", "scale"}))
      Fail(path + "/" + key, "unknown transform property");
  Transform& t = object.transform();
  // Starting from the transform's current values means a property left out of the JSON is set back
  // to what it already was.
  Vec2 anchorMin = t.anchorMin(), anchorMax = t.anchorMax(), pivot = t.pivot();
  Vec2 sizeDelta = t.sizeDelta(), anchored = t.anchoredPosition();
  Vec3 euler = t.localEulerAngles(), scale = t.localScale();
  // Unlike the others, z starts at 0 and not at the transform's own value, and it is set even when
  // left out.
  float z = 0;
  ReadOptional(j, "anchorMin", path, anchorMin);
  ReadOptional(j, "anchorMax", path, anchorMax);
  ReadOptional(j, "pivot", path, pivot);
  ReadOptional(j, "sizeDelta", path, sizeDelta);
  ReadOptional(j, "anchoredPosition", path, anchored);
  ReadOptional(j, "z", path, z);
  ReadOptional(j, "eulerAngles", path, euler);
  ReadOptional(j, "scale", path, scale);
  // Everything is read before anything is set, so the setters run in this fixed order whatever the
  // order of the keys.
  t.SetAnchors(anchorMin, anchorMax);
  t.SetPivot(pivot);
  t.SetSizeDelta(sizeDelta);
  t.SetAnchoredPosition(anchored);
  t.SetLocalZ(z);
  t.SetLocalEulerAngles(euler);
  t.SetLocalScale(scale);
  // Offsets are another way to say size and position; they apply on top of the above.
  Vec2 offset;
  // Called only when the key is present; setting a default offset would override the size and
  // position applied above.
  if (j.contains("offsetMin")) { ReadOptional(j, "offsetMin", path, offset); t.SetOffsetMin(offset); }
  if (j.contains("offsetMax")) { ReadOptional(j, "offsetMax", path, offset); t.SetOffsetMax(offset); }
}

void TemplateBuilder::AddComponent(const nlohmann::json& j, const std::string& path, GameObject& object) {
  if (!j.is_object()) Fail(path, "expected a component object");
  for (auto& [key, value] : j.items())
    if (!IsOneOf(key, {"type", "enabled", "fields", "comment"}))
      Fail(path + "/" + key, "unknown component property");
  auto type = j.find("type");
  if (type == j.end() || !type->is_string()) Fail(path + "/type", "expected the component type name");
  const std::string& typeName = type->get_ref<const std::string&>();
  bool enabled = true;
  ReadOptional(j, "enabled", path, enabled);
  const nlohmann::json* fields = nullptr;
  if (auto it = j.find("fields"); it != j.end()) {
    if (!it->is_object()) Fail(path + "/fields", "expected an object of fields");
    fields = &*it;
  }
  // The rest of the entry has been checked by now, so a malformed one fails before a component is
  // created. Field values are not checked until ApplyFields.
  std::unique_ptr<Component> component = m_Registry.Create(typeName);
  if (!component) Fail(path + "/type", "unknown component type \"" + typeName + "\"");
  component->SetEnabled(enabled);
  // Ownership passes to the object; the raw pointer is kept for the second pass.
  Component* raw = object.AddComponentInstance(std::move(component));
  // `fields` points into the document, which must stay unchanged until Build has applied it. A
  // component without "fields" is not queued and keeps its defaults.
  if (fields) m_Pending.push_back({raw, fields, path + "/fields"});
}

void TemplateBuilder::ApplyFields(const PendingFields& pending, GameObject& root) {
  // References resolve from the root of the built tree, not from the component's own object:
  // {"ref": "."} names the tree's root even on a deeply nested child.
  FieldReader reader(*pending.fields, pending.path, root, m_TemplateName, m_Externals);
  pending.component->Reflect(reader);
  reader.CheckAllUsed(pending.component->TypeName());
}

}  // namespace engine
