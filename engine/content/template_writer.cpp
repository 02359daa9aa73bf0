/*
 * Walks an object tree depth first and returns it as nested JSON. Each object writes its own
 * properties, then its components, whose Reflect hands the fields to a FieldWriter, then its
 * children by recursion. The top object and a growing JSON path go down with the walk, so each
 * FieldWriter knows the whole tree and its own place in it.
 */
#include "engine/content/template_writer.h"

#include "engine/content/field_json.h"
#include "engine/content/field_writer.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
nlohmann::json WriteTransform(const Transform& t) {
  nlohmann::json j = nlohmann::json::object();
  // A value equal to its default leaves no key, so a transform with nothing changed gives an empty
  // object, which WriteObject drops.
  auto put = [&j](const char* key, auto value, auto defaultValue) {
    if (!(value == defaultValue)) j[key] = field_json::Write(value);
  };
  put("anchorMin", t.anchorMin(), Vec2{0.5f, 0.5f});
  put("anchorMax", t.anchorMax(), Vec2{0.5f, 0.5f});
  put("pivot", t.pivot(), Vec2{0.5f, 0.5f});
  put("sizeDelta", t.sizeDelta(), Vec2{0, 0});
  put("anchoredPosition", t.anchoredPosition(), Vec2{0, 0});
  put("z", t.localZ(), 0.0f);
  put("eulerAngles", t.localEulerAngles(), Vec3{0, 0, 0});
  put("scale", t.localScale(), Vec3{1, 1, 1});
  return j;
}
}  // namespace

nlohmann::json TemplateWriter::Write(GameObject& root) { return WriteObject(root, root, ""); }

nlohmann::json TemplateWriter::WriteObject(GameObject& object, GameObject& root, const std::string& path) {
  nlohmann::json j = nlohmann::json::object();
  j["name"] = object.name();
  if (object.tag() != "Untagged") j["tag"] = object.tag();
  if (object.layer() != 0) j["layer"] = object.layer();
  if (!object.activeSelf()) j["active"] = false;
  if (nlohmann::json t = WriteTransform(object.transform()); !t.empty()) j["transform"] = std::move(t);
  nlohmann::json components = nlohmann::json::array();
  for (auto& component : object.components()) {
    // The size before the push is the index this entry will get: the root's second component has
    // path "/components/1".
    std::string componentPath = path + "/components/" + std::to_string(components.size());
    nlohmann::json c = {{"type", component->TypeName()}};
    if (!component->enabled()) c["enabled"] = false;
    nlohmann::json fields = nlohmann::json::object();
    FieldWriter writer(fields, componentPath + "/fields", root, m_TemplateName, m_Externals);
    component->Reflect(writer);
    if (!fields.empty()) c["fields"] = std::move(fields);
    components.push_back(std::move(c));
  }
  if (!components.empty()) j["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (auto& child : object.children()) {
    // The path is built before push_back runs, so the first child gets "/children/0".
    children.push_back(WriteObject(*child, root, path + "/children/" + std::to_string(children.size())));
  }
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

ObjectTemplate WriteTemplate(GameObject& root, std::string templateName) {
  // The writer gets a copy of the name, because the original is moved into the result below.
  TemplateWriter writer(templateName);
  nlohmann::json document = writer.Write(root);
  return ObjectTemplate(std::move(templateName), std::move(document));
}

}  // namespace engine
