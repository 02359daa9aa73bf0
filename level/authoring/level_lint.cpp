/*
 * Gathers the content problems of a level file as a list of issues instead of stopping at the
 * first. CheckFile reads the file and passes its text to CheckText, which parses it and runs a new
 * Checker over the document: the top-level keys first, then the entries of "SceneObjList" in
 * order. An unreadable file, broken JSON or a wrong overall shape ends the run early. The issues
 * share one list in the Checker, so they come out in the order in which the checks ran.
 */
#include "level/authoring/level_lint.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/file_system.h"
#include "level/authoring/grid_manager.h"
#include "level/game_type.h"
#include "level/vector_string.h"
#include "startup/bounded_json.h"

namespace lumatoy {
namespace {

using nlohmann::json;
using Severity = LintIssue::Severity;

enum class Kind { Int, Bool, String };
// The keys an entry may have and the JSON type each must hold. None is required: a missing key is
// read as 0 or false, or its check is skipped.
const std::map<std::string, Kind> kEntryKeys{
    {"X", Kind::Int},          {"Y", Kind::Int},          {"Scale", Kind::String},
    {"Pos", Kind::String},     {"boxSize", Kind::String}, {"boxOffset", Kind::String},
    {"type", Kind::Int},       {"gametype", Kind::Int},   {"isCollider", Kind::Bool},
    {"isTrigger", Kind::Bool}, {"addClass", Kind::Bool}};

// Good for one Run only: m_Issues is not cleared, so a second Run would return the issues of the
// first as well.
class Checker {
 public:
  std::vector<LintIssue> Run(const json& doc) {
    // The comma operator records the error and then returns the list gathered so far; the same
    // form is used below with 0 and false.
    if (!doc.is_object()) return Error(-1, "the top level is not an object"), m_Issues;
    int width = TopInt(doc, "X"), height = TopInt(doc, "Y");
    CheckTopPos(doc);
    for (auto& [key, value] : doc.items())
      if (key != "X" && key != "Y" && key != "Pos" && key != "SceneObjList")
        Warning(-1, "\"" + key + "\" is not a key of a level file and is ignored");
    // A missing list becomes an empty array, and a null one passes the next test and skips the
    // loop, so neither is an error; both end in the warning about the missing pass.
    const json list = doc.value("SceneObjList", json::array());
    if (!list.is_array() && !list.is_null())
      return Error(-1, "\"SceneObjList\" must be an array"), m_Issues;
    bool hasPass = false;
    // The |= always calls CheckEntry. Written as hasPass || CheckEntry(...), the entries after the
    // first pass would go unchecked.
    for (size_t i = 0; list.is_array() && i < list.size(); ++i)
      hasPass |= CheckEntry(list[i], static_cast<int>(i), width, height);
    // Also given when the only pass was dropped for a value of the wrong type, since CheckEntry
    // returns false for it.
    if (!hasPass) Warning(-1, "there is no pass: only a trick can finish this level");
    return m_Issues;
  }

  void Error(int entry, std::string message) {
    m_Issues.push_back({Severity::Error, entry, std::move(message)});
  }
  void Warning(int entry, std::string message) {
    m_Issues.push_back({Severity::Warning, entry, std::move(message)});
  }

 private:
  // Returns the grid side, or 0 after reporting an error. CheckEntry tests cells only when both
  // sides are above 0, so one bad size does not produce a further error for each entry.
  int TopInt(const json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end())
      return Error(-1, std::string("\"") + key + "\" (the grid size) is missing"), 0;
    // A number above the int64_t range turns negative in get and is caught by the <= 0 test. 10.0
    // is a float and is refused too.
    if (!it->is_number_integer() || it->get<int64_t>() <= 0 ||
        it->get<int64_t>() > GridManager::kMaxGridSide)
      return Error(-1,
                   std::string("\"") + key + "\" must be a whole number of cells from 1 to 1000"),
             0;
    return it->get<int>();
  }

  void CheckTopPos(const json& doc) {
    auto it = doc.find("Pos");
    if (it == doc.end() || (it->is_string() && it->get<std::string>().empty()))
      return Error(-1, "\"Pos\" is missing or empty");
    if (!it->is_string()) return Error(-1, "\"Pos\" must be a text");
    if (!VectorString::ParseVector3(it->get<std::string>()))
      Error(-1, "\"Pos\" \"" + it->get<std::string>() + "\" is not a vector of 3 numbers");
  }

  /// Checks one entry; true when it is a pass.
  bool CheckEntry(const json& e, int index, int width, int height) {
    if (!e.is_object()) return Error(index, "the entry is not an object"), false;
    // Must run before the value() reads below, which throw when a text stands where a number or
    // flag is expected.
    if (!CheckKeys(e, index)) return false;
    // Missing keys count as 0, so an entry without them is checked as type 0 in cell (0, 0).
    int x = e.value("X", 0), y = e.value("Y", 0), type = e.value("type", 0);
    // Cells count from 0: a 10 x 8 grid takes x from 0 to 9 and y from 0 to 7, so (10, 3) lies
    // outside. The checks go on afterwards, so one entry can yield several issues.
    if (width > 0 && height > 0 && (x < 0 || y < 0 || x >= width || y >= height))
      Error(index, "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                       std::to_string(width) + " x " + std::to_string(height) + " grid");
    if (type < 0 || type > kGridTypeMax)
      Error(index, "\"type\" " + std::to_string(type) + " is no cell kind (0 to 10)");
    CheckVector(e, index, "Pos", 3);
    // Either flag makes the size and offset count. With a flag set, a missing size or offset is
    // not reported, because CheckVector skips absent keys.
    const bool collider = e.value("isCollider", false) || e.value("isTrigger", false);
    if (collider) {
      CheckVector(e, index, "boxSize", 2);
      CheckVector(e, index, "boxOffset", 2);
    } else if (e.contains("boxSize") || e.contains("boxOffset")) {
      Warning(index, "collider size or offset without \"isCollider\" or \"isTrigger\" is ignored");
    }
    return CheckKind(e, index, static_cast<GridType>(type));
  }

  /// Unknown keys and values of the wrong JSON type; false when a value cannot be read.
  bool CheckKeys(const json& e, int index) {
    bool typesOk = true;
    for (auto& [key, value] : e.items()) {
      auto known = kEntryKeys.find(key);
      if (known == kEntryKeys.end()) {
        Error(index, "\"" + key + "\" is not a key of a level entry");
        // An unknown key leaves typesOk alone: the later checks do not read it, so the rest of the
        // entry can still be checked.
        continue;
      }
      if (!HasKind(value, known->second)) {
        Error(index, "\"" + key + "\" must be " + KindName(known->second));
        typesOk = false;
      }
    }
    return typesOk;
  }

  /// Flags the game ignores for this cell kind; true when the entry is a pass.
  bool CheckKind(const json& e, int index, GridType kind) {
    bool trickKind = kind == GridType::wall || kind == GridType::ground || kind == GridType::door ||
                     kind == GridType::text;
    if (e.value("addClass", false) && !trickKind)
      Warning(index, "\"addClass\" is ignored for this cell kind");
    if (kind == GridType::pass && !e.value("isTrigger", false))
      Warning(index, "a pass without \"isTrigger\" has no sensor and cannot be reached");
    // A pass without "isTrigger" still counts as one, so the author gets the sensor warning but
    // not the one about a missing pass too.
    return kind == GridType::pass;
  }

  // Relies on CheckKeys having confirmed that the value is a text. `parts` is 3 for a position;
  // any other number is parsed as a vector of 2.
  void CheckVector(const json& e, int index, const char* key, int parts) {
    auto it = e.find(key);
    if (it == e.end()) return;
    const std::string text = it->get<std::string>();
    bool ok = parts == 3 ? VectorString::ParseVector3(text).has_value()
                         : VectorString::ParseVector2(text).has_value();
    if (!ok)
      Error(index, std::string("\"") + key + "\" \"" + text + "\" is not a vector of " +
                       std::to_string(parts) + " numbers");
  }

  static bool HasKind(const json& v, Kind kind) {
    switch (kind) {
      case Kind::Int:
        return v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
               v.get<int64_t>() <= std::numeric_limits<int>::max();
      case Kind::Bool:
        return v.is_boolean();
      case Kind::String:
        return v.is_string();
    }
    return false;
  }
  static const char* KindName(Kind kind) {
    switch (kind) {
      case Kind::Int:
        return "a 32-bit integer";
      case Kind::Bool:
        return "true or false";
      case Kind::String:
        return "a text";
    }
    return "";
  }

  std::vector<LintIssue> m_Issues;
};

}  // namespace

// Only warnings carry a severity word: a warning on entry 4 reads "Level_3.json: SceneObjList[4]:
// warning: ...". Issues of the file itself, with entry -1, leave out the index.
std::string LintIssue::Format(const std::string& source) const {
  std::string out = source + ": ";
  if (entry >= 0) out += "SceneObjList[" + std::to_string(entry) + "]: ";
  return out + (severity == Severity::Warning ? "warning: " : "") + message;
}

std::vector<LintIssue> LevelLint::CheckText(const std::string& text) {
  BoundedJsonError fault;
  std::optional<json> doc = ParseBoundedJson(text, fault);
  if (!doc && fault.tooDeep) return {{Severity::Error, -1, fault.message}};
  if (!doc) return {{Severity::Error, -1, "not valid JSON (at byte " + std::to_string(fault.byte) + ")"}};
  return Checker().Run(*doc);
}

std::vector<LintIssue> LevelLint::CheckFile(const std::string& path) {
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(path);
  if (!text.ok()) return {{Severity::Error, -1, "cannot be read: " + text.error}};
  return CheckText(text.value);
}

// Warnings alone, or an empty list, give false.
bool LevelLint::HasErrors(const std::vector<LintIssue>& issues) {
  for (const LintIssue& issue : issues)
    if (issue.severity == Severity::Error) return true;
  return false;
}

}  // namespace lumatoy
