/*
 * Turns the JSON text of a level description into a LevelDescription, or throws a
 * LevelComposeError at the first fault. Load reads the file and hands its text to Parse, which
 * wraps the document and each array entry in a Reader; the Read functions check an entry's keys
 * before they pull typed values out of it. Each spec keeps its JSON pointer in `place`, so a later
 * step can still name the entry. Only keys, types and ranges are checked here: whether a target
 * path or component type exists is not looked up.
 */
#include "level/authoring/level_description.h"

#include <climits>
#include <set>

#include "engine/platform/file_system.h"
#include "foundation/language_hint_data.h"
#include "foundation/language_level_data.h"
#include "foundation/language_ui_data.h"
#include "level/authoring/level_compose_error.h"
#include "startup/bounded_json.h"

namespace lumatoy {
namespace {

using nlohmann::json;

/// Reads one description object, failing on keys it does not know (a misspelt key would
/// otherwise be silently ignored).
class Reader {
 public:
  Reader(const json& j, std::string source, std::string place)
      : m_Json(j), m_Source(std::move(source)), m_Place(std::move(place)) {
    // Fail can be called here because the initialisers have already filled m_Source and m_Place.
    if (!m_Json.is_object()) Fail("", "must be an object");
  }
  ~Reader() = default;

  void CheckKeys(std::initializer_list<const char*> known) const {
    std::set<std::string> names(known.begin(), known.end());
    // "comment" is accepted in every object without being listed by the caller.
    names.insert("comment");
    for (auto& [key, value] : m_Json.items())
      if (!names.count(key)) Fail("/" + key, "is not a key of this entry");
  }
  bool Has(const char* key) const { return m_Json.contains(key); }
  std::string String(const char* key, bool required) const {
    if (!Has(key)) {
      if (required) Fail("", std::string("needs \"") + key + "\"");
      return {};
    }
    if (!m_Json[key].is_string() || m_Json[key].get<std::string>().empty())
      Fail(std::string("/") + key, "must be a non-empty text");
    return m_Json[key].get<std::string>();
  }
  // Keeps absent apart from present: a missing key gives nullopt, while "name": "" fails instead
  // of meaning an empty name.
  std::optional<std::string> OptionalString(const char* key) const {
    if (!Has(key)) return std::nullopt;
    return String(key, true);
  }
  int Int(const char* key, bool required, int fallback) const {
    if (!Has(key)) {
      if (required) Fail("", std::string("needs \"") + key + "\"");
      return fallback;
    }
    // The unsigned test has to come first. is_number_integer is also true for unsigned values, and
    // 18446744073709551615 read as int64_t would become -1 and pass. 3000000000 fails the first
    // comparison, -3000000000 the second, and 5.0 is a float and fits neither.
    const json& value = m_Json[key];
    // A value past 32 bits would wrap into another level or text id.
    const bool fits = value.is_number_unsigned()  ? value.get<uint64_t>() <= INT_MAX
                      : value.is_number_integer() ? value.get<int64_t>() >= INT_MIN &&
                                                        value.get<int64_t>() <= INT_MAX
                                                  : false;
    if (!fits) Fail(std::string("/") + key, "must be an integer of 32 bits");
    return value.get<int>();
  }
  bool Bool(const char* key) const {
    if (!Has(key)) return false;
    if (!m_Json[key].is_boolean()) Fail(std::string("/") + key, "must be true or false");
    return m_Json[key].get<bool>();
  }
  // Returns a copy; a missing key gives an empty object, so callers can iterate the result without
  // a test.
  json Object(const char* key) const {
    if (!Has(key)) return json::object();
    if (!m_Json[key].is_object()) Fail(std::string("/") + key, "must be an object");
    return m_Json[key];
  }
  // `sub` is appended to the entry's own pointer: place "/texts/2" with sub "/kind" is reported as
  // "/texts/2/kind". An empty `sub` blames the entry itself, as for a missing key.
  [[noreturn]] void Fail(const std::string& sub, const std::string& what) const {
    throw LevelComposeError(m_Source, m_Place + sub, what);
  }
  const json& raw() const { return m_Json; }
  const std::string& place() const { return m_Place; }

 private:
  // A reference, not a copy: the document must outlive the Reader. Parse keeps it in a local until
  // it returns.
  const json& m_Json;
  std::string m_Source, m_Place;
};

// Calls `fn` for the entries in file order with places such as "/edits/0". A missing key means no
// entries, but a present null is not an array and fails. The Reader is a temporary that ends with
// the call, so `fn` must copy what it keeps.
template <class Fn>
void EachEntry(const json& doc, const char* key, const std::string& source, Fn fn) {
  if (!doc.contains(key)) return;
  const json& list = doc[key];
  if (!list.is_array()) throw LevelComposeError(source, std::string("/") + key, "must be an array");
  for (size_t i = 0; i < list.size(); ++i)
    fn(Reader(list[i], source, std::string("/") + key + "/" + std::to_string(i)));
}

LevelDescription::ComponentSpec ReadComponent(const Reader& r) {
  r.CheckKeys({"target", "type", "fields", "list"});
  LevelDescription::ComponentSpec spec{
      r.place(), r.String("target", true), r.String("type", true), r.Object("fields"), {}};
  if (r.Has("list")) {
    const json& list = r.raw()["list"];
    if (!list.is_array()) r.Fail("/list", "must be an array of object paths");
    // Engages the optional before the loop, so that "list": [] stays an empty list and differs
    // from no "list" key.
    spec.list.emplace();
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_string()) r.Fail("/list/" + std::to_string(i), "must be an object path");
      spec.list->push_back(list[i].get<std::string>());
    }
  }
  return spec;
}

LevelDescription::TextBinding ReadText(const Reader& r) {
  r.CheckKeys({"target", "name", "kind", "id", "canLine", "canBestfit", "dynamic"});
  LevelDescription::TextBinding text;
  text.place = r.place();
  text.target = r.String("target", true);
  text.name = r.OptionalString("name");
  // Without "kind" the text counts as a level text (2).
  text.kind = r.Int("kind", false, 2);
  if (text.kind < 1 || text.kind > 3)
    r.Fail("/kind", "must be 1 (interface), 2 (level) or 3 (hint)");
  text.id = r.Int("id", true, 0);
  text.canLine = r.Bool("canLine");
  text.canBestfit = r.Bool("canBestfit");
  text.dynamic = r.Bool("dynamic");
  return text;
}

LevelDescription::EditSpec ReadEdit(const Reader& r) {
  r.CheckKeys({"target", "name", "tag", "active", "transform", "fields"});
  LevelDescription::EditSpec edit;
  edit.place = r.place();
  edit.target = r.String("target", true);
  edit.name = r.OptionalString("name");
  edit.tag = r.OptionalString("tag");
  // Bool gives false for a missing key, so without the Has test an edit that does not mention
  // "active" would carry false instead of staying unset.
  if (r.Has("active")) edit.active = r.Bool("active");
  edit.transform = r.Object("transform");
  edit.fields = r.Object("fields");
  // The values are keyed by component type and must be objects themselves: {"Text": 40} in the
  // first edit fails at "/edits/0/fields/Text".
  for (auto& [type, fields] : edit.fields.items())
    if (!fields.is_object())
      r.Fail("/fields/" + type, "must be the fields object of a component type");
  return edit;
}

LevelDescription::LockSpec ReadLock(const Reader& r) {
  r.CheckKeys({"parent", "position"});
  LevelDescription::LockSpec lock;
  lock.place = r.place();
  // Without the key the default parent from LockSpec stays in place.
  if (r.Has("parent")) lock.parent = r.String("parent", true);
  // A missing position becomes null here and fails the array test below, so absent and malformed
  // positions share one message. value() needs an object, which the Reader's constructor has
  // ensured.
  const json& position = r.raw().value("position", json());
  if (!position.is_array() || position.size() != 2 || !position[0].is_number() ||
      !position[1].is_number())
    r.Fail("/position", "must be [x, y], the lock's place in its parent group");
  lock.position = {position[0].get<float>(), position[1].get<float>()};
  return lock;
}

}  // namespace

const char* LevelDescription::TextTableFile(int kind) {
  switch (kind) {
    case 2:
      return kLanguage_levelFile;
    case 3:
      return kLanguage_hintFile;
    default:
      return kLanguage_uiFile;
  }
}

LevelDescription LevelDescription::Parse(const std::string& text, const std::string& source) {
  BoundedJsonError fault;
  std::optional<json> parsed = ParseBoundedJson(text, fault);
  // A document nested too deep brings its own message; other parse failures are reported by byte
  // offset.
  if (!parsed)
    throw LevelComposeError(source, "",
                            fault.tooDeep ? fault.message
                                          : "is not valid JSON (at byte " +
                                                std::to_string(fault.byte) + ")");
  const json& doc = *parsed;
  // The top level has the empty pointer, so a bad level number is reported at "/level".
  Reader top(doc, source, "");
  top.CheckKeys({"level", "objects", "edits", "components", "texts", "lock"});
  LevelDescription d;
  d.level = top.Int("level", true, 0);
  EachEntry(doc, "objects", source, [&](const Reader& r) {
    r.CheckKeys({"parent", "object"});
    // The contains test must come first: operator[] on a const json with an absent key is
    // undefined behaviour.
    if (!r.raw().contains("object") || !r.raw()["object"].is_object())
      r.Fail("/object", "must be an object template");
    d.objects.push_back({r.place(), r.String("parent", true), r.raw()["object"]});
  });
  EachEntry(doc, "edits", source, [&](const Reader& r) { d.edits.push_back(ReadEdit(r)); });
  EachEntry(doc, "components", source,
            [&](const Reader& r) { d.components.push_back(ReadComponent(r)); });
  EachEntry(doc, "texts", source, [&](const Reader& r) { d.texts.push_back(ReadText(r)); });
  // "lock": null does not count as no lock; it fails in the Reader's constructor because it is not
  // an object.
  if (doc.contains("lock")) d.lock = ReadLock(Reader(doc["lock"], source, "/lock"));
  return d;
}

LevelDescription LevelDescription::Load(const std::string& path) {
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(path);
  if (!text.ok()) throw LevelComposeError(path, "", "cannot be read: " + text.error);
  return Parse(text.value, path);
}

}  // namespace lumatoy
