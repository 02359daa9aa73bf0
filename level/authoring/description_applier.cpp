/*
 * Applies a level description to the level's JSON document, editing m_Doc in place. Each step
 * resolves its paths to JSON pointers, which stay valid because children and components are only
 * appended, not removed or reordered. Meanwhile references between objects collect in m_Pending
 * and new names in m_Renames. Both are written at the end, when the final names are known, so a
 * reference still reaches its object after a rename.
 */
#include "level/authoring/description_applier.h"

#include "engine/content/component_registry.h"
#include "foundation/base_data.h"
#include "level/authoring/level_compose_error.h"

namespace lumatoy {
namespace {

using nlohmann::json;

// Empty and "." parts are dropped, so "a//./b" gives "a" and "b". A path of "." gives no parts,
// and Resolve then stays at its starting node.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

/// "Name[2]" → ("Name", 2); "Name" → ("Name", 0); a malformed index gives -1.
std::pair<std::string, int> NameAndIndex(const std::string& part) {
  // Only the last bracket is an index: "A[1][2]" asks for the third object named "A[1]".
  // part.back() needs a non-empty part, which Split ensures.
  size_t open = part.rfind('[');
  if (open == std::string::npos || part.back() != ']') return {part, 0};
  std::string digits = part.substr(open + 1, part.size() - open - 2);
  // The limit of six digits keeps std::stoi within the range of int.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
      digits.size() > 6)
    return {part, -1};
  return {part.substr(0, open), std::stoi(digits)};
}

std::string NameOf(const json& object) { return object.value("name", std::string("GameObject")); }

/// The lock's objects: a row with one hidden wheel (a button showing a symbol) that the
/// number lock clones once per wheel of the level's Level_Num.txt row.
json LockObject(engine::Vec2 position) {
  json symbol = {{"name", "Symbol"},
                 {"transform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
                 {"components", json::array({{{"type", "Text"},
                                              {"fields",
                                               {{"text", "0"},
                                                {"fontSize", 96},
                                                {"alignment", 4},
                                                {"color", "#37474F"},
                                                {"raycastTarget", false}}}}})}};
  json wheel = {
      {"name", "Wheel"},
      {"active", false},
      {"transform", {{"sizeDelta", {120, 150}}}},
      {"components",
       json::array({{{"type", "Image"},
                     {"fields", {{"color", "#FFFFFF"}, {"shape", 1}, {"cornerRadius", 18}}}},
                    {{"type", "Button"}}})},
      {"children", json::array({symbol})}};
  return {
      {"name", "Lock"},
      {"transform",
       {{"anchorMin", {0, 0}},
        {"anchorMax", {0, 0}},
        {"pivot", {0.5, 0.5}},
        {"anchoredPosition", {position.x, position.y}},
        {"sizeDelta", {600, 170}}}},
      {"components", json::array({{{"type", "HorizontalLayoutGroup"},
                                   {"fields", {{"spacing", 24}, {"childAlignment", 4}}}}})},
      {"children", json::array({wheel})}};
}

}  // namespace

// Nothing is rolled back on failure: after a throw, m_Doc keeps the edits already made.
void DescriptionApplier::Apply(const LevelDescription& description) {
  try {
    ApplyAll(description);
  } catch (const json::exception& e) {
    // An extra object or edit of the wrong shape (children that are not a list, say).
    throw LevelComposeError(
        m_Source, "",
        std::string("an object of the description has the wrong shape (") + e.what() + ")");
  }
}

void DescriptionApplier::ApplyAll(const LevelDescription& description) {
  // Order matters, since each path is resolved against the document as it stands at that step.
  // Edits come after the additions, so they can reach added objects, the lock and new components.
  for (const auto& spec : description.objects) AddObject(spec);
  if (description.lock) AddLock(*description.lock);
  for (const auto& spec : description.components) AddComponent(spec);
  for (const auto& text : description.texts) BindText(text);
  for (const auto& edit : description.edits) ApplyEdit(edit);
  // Names change last, so every path above named the objects as the grid made them.
  for (const auto& [target, name] : m_Renames) m_Doc[target]["name"] = name;
  RewriteRefs();
}

void DescriptionApplier::AddObject(const LevelDescription::ObjectSpec& spec) {
  // The object's own references are resolved after it is appended, so they can point to itself or
  // to objects added earlier, but not to one added later.
  Pointer added = AppendChild(Resolve(spec.parent, spec.place + "/parent"), spec.object);
  if (spec.object.contains("components") || spec.object.contains("children"))
    CollectRefs(added, spec.place + "/object");
}

DescriptionApplier::Pointer DescriptionApplier::AppendChild(const Pointer& parent, json object) {
  json& children = m_Doc[parent]["children"];
  // Indexing a missing key creates a null, which becomes an empty list here. Children of another
  // type make push_back throw, and Apply reports that.
  if (children.is_null()) children = json::array();
  children.push_back(std::move(object));
  return parent / "children" / (children.size() - 1);
}

void DescriptionApplier::AddLock(const LevelDescription::LockSpec& spec) {
  // Both types are checked before anything is appended, so a refused lock adds nothing to the
  // document.
  for (const char* type : {"PanelItem", "ButtonSpecial"}) RequireRegistered(type, spec.place);
  Pointer lockPtr =
      AppendChild(Resolve(spec.parent, spec.place + "/parent"), LockObject(spec.position));
  Pointer wheelPtr = lockPtr / "children" / 0;
  AppendComponent(wheelPtr, {{"type", "PanelItem"}, {"fields", {{"list", json::array()}}}},
                  spec.place);
  json& list = m_Doc[wheelPtr]["components"].back()["fields"]["list"];
  // The wheel comes first in the list and its Symbol second. The wheel already has an Image and a
  // Button, so PanelItem is component 2 and the references lie at fields/list/0 and fields/list/1
  // below it. Their targets are known pointers, so they go straight into m_Pending without a path
  // lookup, and RewriteRefs fills in the text.
  for (const Pointer& target : {wheelPtr, wheelPtr / "children" / 0}) {
    list.push_back({{"ref", ""}});
    m_Pending.push_back({wheelPtr / "components" / (m_Doc[wheelPtr]["components"].size() - 1) /
                             "fields" / "list" / (list.size() - 1),
                         target});
  }
  AppendComponent(lockPtr, {{"type", "ButtonSpecial"}, {"fields", {{"btnList", json::array()}}}},
                  spec.place);
  // ButtonSpecial follows the HorizontalLayoutGroup, so this index is 1.
  const size_t lockComponent = m_Doc[lockPtr]["components"].size() - 1;
  m_Doc[lockPtr]["components"][lockComponent]["fields"]["btnList"].push_back({{"ref", ""}});
  m_Pending.push_back(
      {lockPtr / "components" / lockComponent / "fields" / "btnList" / 0, wheelPtr});
}

void DescriptionApplier::AddComponent(const LevelDescription::ComponentSpec& spec) {
  RequireRegistered(spec.type, spec.place + "/type");
  Pointer target = Resolve(spec.target, spec.place + "/target");
  json component = {{"type", spec.type}, {"fields", spec.fields}};
  // Each path becomes a "ref" object, which AppendComponent resolves through CollectRefs. The
  // result replaces a "list" given in spec.fields.
  if (spec.list) {
    json refs = json::array();
    for (const std::string& path : *spec.list) refs.push_back({{"ref", path}});
    component["fields"]["list"] = refs;
  }
  AppendComponent(target, std::move(component), spec.place);
}

void DescriptionApplier::BindText(const LevelDescription::TextBinding& text) {
  RequireRegistered("TextLanguage", text.place);
  Pointer target = Resolve(text.target, text.place + "/target");
  // This points into the components array, so it must be used before the AppendComponent call
  // below, which can reallocate that array.
  json* shown = FindComponent(target, "Text");
  if (!shown)
    throw LevelComposeError(m_Source, text.place + "/target",
                            "\"" + text.target + "\" has no Text component");
  // Without a table for this kind, the id goes unchecked and the Text component keeps its present
  // content.
  auto table = m_TextTables.find(text.kind);
  if (table != m_TextTables.end() && table->second) {
    if (!table->second->HasID(text.id))
      throw LevelComposeError(
          m_Source, text.place + "/id",
          "text " + std::to_string(text.id) + " is not in " +
              LevelDescription::TextTableFile(text.kind));
    // The English text is shown until the localization component writes the current language.
    (*shown)["fields"]["text"] = table->second->GetValue(text.id, "English");
  }
  json fields = {{"LanguageType", text.kind}, {"LanguageID", text.id}};
  if (text.canLine) fields["CanLine"] = true;
  if (text.canBestfit) fields["CanBestfit"] = true;
  if (text.dynamic) fields["Dynamic"] = true;
  AppendComponent(target, {{"type", "TextLanguage"}, {"fields", fields}}, text.place);
  if (text.name) m_Renames.emplace_back(target, *text.name);
}

void DescriptionApplier::ApplyEdit(const LevelDescription::EditSpec& edit) {
  Pointer target = Resolve(edit.target, edit.place + "/target");
  json& object = m_Doc[target];
  if (edit.name) m_Renames.emplace_back(target, *edit.name);
  if (edit.tag) object["tag"] = *edit.tag;
  if (edit.active) object["active"] = *edit.active;
  // Keys are merged one by one, so transform values that the edit does not mention stay as they
  // were.
  for (auto& [key, value] : edit.transform.items()) object["transform"][key] = value;
  for (auto& [type, fields] : edit.fields.items()) {
    json* component = FindComponent(target, type);
    if (!component)
      throw LevelComposeError(m_Source, edit.place + "/fields/" + type,
                              "\"" + edit.target + "\" has no " + type + " component");
    // The components lie in one contiguous array, so the pointer difference is the index: the
    // third component gives 2. CollectRefs needs it to build a location in the document.
    const size_t index = component - &m_Doc[target]["components"][0];
    for (auto& [name, value] : fields.items()) {
      (*component)["fields"][name] = value;
      // Only the values given here use description paths; the rest are the template's own.
      CollectRefs(target / "components" / index / "fields" / name,
                  edit.place + "/fields/" + type + "/" + name);
    }
  }
}

// A leading '/' starts at the document root, any other path at the level node. "Row/Item[1]"
// enters the first child named "Row" and then the second child of it named "Item". A step that
// matches nothing throws with the place in the description.
DescriptionApplier::Pointer DescriptionApplier::Resolve(const std::string& path,
                                                        const std::string& place) const {
  Pointer pointer;
  std::string walk = path;
  if (!path.empty() && path.front() == '/') {
    walk = path.substr(1);
  } else {
    pointer = Pointer("/children/0");  // the "level" node
  }
  for (const std::string& part : Split(walk)) {
    auto [name, index] = NameAndIndex(part);
    const json& children = m_Doc[pointer].value("children", json::array());
    int seen = 0;
    size_t found = children.size();
    // seen advances only on a matching name, so it counts namesakes. A malformed index of -1 skips
    // the loop, leaving found at the size, which is the failure value tested next.
    for (size_t i = 0; index >= 0 && i < children.size(); ++i)
      if (NameOf(children[i]) == name && seen++ == index) found = i;
    if (found == children.size())
      throw LevelComposeError(
          m_Source, place, "\"" + path + "\" names no object of the level (at \"" + part + "\")");
    pointer = pointer / "children" / found;
  }
  return pointer;
}

void DescriptionApplier::AppendComponent(const Pointer& target, json component,
                                         const std::string& place) {
  json& components = m_Doc[target]["components"];
  if (components.is_null()) components = json::array();
  components.push_back(std::move(component));
  CollectRefs(target / "components" / (components.size() - 1), place);
}

// Only an object whose single key is "ref" with a string value counts as a reference; anything
// else structured is searched deeper. The target is kept as a pointer because its path may change
// with a later rename.
void DescriptionApplier::CollectRefs(const Pointer& location, const std::string& place) {
  const json& here = m_Doc[location];
  if (here.is_object() && here.size() == 1 && here.contains("ref") && here["ref"].is_string()) {
    m_Pending.push_back({location, Resolve(here["ref"].get<std::string>(), place)});
    return;
  }
  if (here.is_object()) {
    for (auto& [key, value] : here.items())
      if (value.is_structured()) CollectRefs(location / key, place);
  } else if (here.is_array()) {
    for (size_t i = 0; i < here.size(); ++i)
      if (here[i].is_structured()) CollectRefs(location / i, place);
  }
}

void DescriptionApplier::RequireRegistered(const std::string& type,
                                           const std::string& place) const {
  if (!m_Registry.Has(type))
    throw LevelComposeError(
        m_Source, place,
        "component \"" + type +
            "\" is not registered: the part of the game that owns it is not built yet");
}

json* DescriptionApplier::FindComponent(const Pointer& object, const std::string& type) {
  json& components = m_Doc[object]["components"];
  if (!components.is_array()) {
    // The lookup above creates a null entry when the key is missing; erasing it leaves an object
    // without components as it was.
    if (components.is_null()) m_Doc[object].erase("components");
    return nullptr;
  }
  for (json& c : components)
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// The reverse of Resolve, except that the path always starts at the document root. With an earlier
// sibling of the same name, the second "Item" under "level" becomes "level/Item[1]"; the root
// itself gives ".".
std::string DescriptionApplier::TemplatePath(const Pointer& pointer) const {
  std::string path;
  Pointer walk;
  const std::string text = pointer.to_string();
  // The pointer alternates "/children/<i>": rebuild each step's name and namesake index.
  std::vector<std::string> tokens = Split(text);
  for (size_t t = 0; t + 1 < tokens.size(); t += 2) {
    size_t index = std::stoul(tokens[t + 1]);
    const json& children = m_Doc[walk]["children"];
    std::string name = NameOf(children[index]);
    int before = 0;
    for (size_t i = 0; i < index; ++i)
      if (NameOf(children[i]) == name) ++before;
    if (!path.empty()) path += '/';
    path += name;
    if (before) path += '[' + std::to_string(before) + ']';
    walk = walk / "children" / index;
  }
  return path.empty() ? "." : path;
}

// Must run after the renames, since TemplatePath reads the names now in the document. If "Door"
// under "level" was renamed "Gate", a reference given as "Door" is written as "level/Gate".
void DescriptionApplier::RewriteRefs() {
  for (const PendingRef& ref : m_Pending) m_Doc[ref.location]["ref"] = TemplatePath(ref.target);
}

}  // namespace lumatoy
