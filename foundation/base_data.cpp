#include "foundation/base_data.h"


#include "engine/core/engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "foundation/util/string_util.h"

namespace lumatoy {
namespace {

// Empty items are kept: "1,,2" gives "1", "", "2", and "1," ends with an empty item. Empty text
// gives one empty item, so the result has at least one element.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(text.substr(start, comma - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

// The file is read before LoadText clears anything, so an unreadable file throws and leaves the
// earlier contents as they were.
void BaseData::InitData(const std::string& fileName) { LoadText(fileName, GetDataWeb(fileName)); }

// Everything from an earlier load is dropped first, so one object can be loaded repeatedly. An
// error thrown midway leaves the records read up to that line.
void BaseData::LoadText(const std::string& sourceName, std::string_view text) {
  m_SourceName = sourceName;
  m_Num = 0;
  m_dictData.clear();
  m_ID_KEY.clear();
  // Editors on Windows save UTF-8 with a byte-order mark; it is no part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string record;  // the current record's name; data before the first header is an error
  int lineNumber = 0;
  // With <=, empty text and text ending in a newline yield one last blank line, which ParseLine
  // skips. For "a\nb" start goes 0, 2, 4, and 4 is past the size of 3, which ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Blank lines are counted too, so the number in an error matches what an editor shows.
    ParseLine(StringUtil::Trim(text.substr(start, end - start)), ++lineNumber, record);
    start = end + 1;
  }
}

void BaseData::ParseLine(std::string_view line, int lineNumber, std::string& record) {
  if (line.empty()) return;
  if (line.front() == '[') {
    std::string name(line.size() >= 2 ? StringUtil::Trim(line.substr(1, line.size() - 2)) : std::string_view());
    if (m_dictData.count(name)) throw TableError(m_SourceName, lineNumber, "record [" + name + "] repeated");
    // The record is created at its header, so one without data lines still exists and a second
    // header of that name is caught.
    m_dictData[name];
    record = name;
    ++m_Num;
    return;
  }
  // The count is tested rather than the name, because "[]" opens a record whose name is empty.
  if (m_Num == 0) throw TableError(m_SourceName, lineNumber, "data line before the first record header");
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) throw TableError(m_SourceName, lineNumber, "data line has no '='");
  // Spaces next to the '=' stay: "ID = 5" gives the key "ID " with a trailing space, which is an
  // ordinary column and does not enter the index.
  std::string key(line.substr(0, eq));
  std::string value(line.substr(eq + 1));
  auto& columns = m_dictData[record];
  if (columns.count(key))
    throw TableError(m_SourceName, lineNumber, "key \"" + key + "\" repeated in record [" + record + "]");
  // An ID value with a further '=' in it, as in "ID=5=x", is stored as a plain column and not
  // indexed.
  if (key == "ID" && value.find('=') == std::string::npos) {
    std::optional<int> id = StringUtil::TryParseInt(value);
    if (!id) throw TableError(m_SourceName, lineNumber, "ID \"" + value + "\" is not an integer");
    if (m_ID_KEY.count(*id)) throw TableError(m_SourceName, lineNumber, "ID " + value + " repeated");
    m_ID_KEY[*id] = record;
  }
  // This comes last because moving empties key and value, which the checks and error texts above
  // still need.
  columns.emplace(std::move(key), std::move(value));
}

std::string BaseData::GetDataFilePath(const std::string& fileName) {
  engine::Engine* current = engine::Engine::Current();
  engine::Paths* paths = current ? current->GetSystem<engine::Paths>() : nullptr;
  if (!paths) throw TableError(fileName, 0, "no packaged content folder is known (Paths system missing)");
  return paths->contentDir() + "/DownLoad/Datas/" + fileName;
}

std::string BaseData::GetDataWeb(const std::string& fileName) {
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(GetDataFilePath(fileName));
  if (!text.ok()) throw TableError(fileName, 0, "cannot be read: " + text.error);
  return text.value;
}

// An empty cell counts as 0; other text that does not parse throws instead of falling back.
int BaseData::GetInt(const std::string& text) const {
  if (text.empty()) return 0;
  std::optional<int> value = StringUtil::TryParseInt(text);
  if (!value) throw TableError(m_SourceName, 0, "\"" + text + "\" is not an integer");
  return *value;
}

// One bad item rejects the whole list. A returned list is never empty, because blank text has
// already given nullopt and Split yields at least one item.
template <class T, class Parse>
std::optional<std::vector<T>> BaseData::ParseList(const std::string& text, Parse parse, const char* what) const {
  if (text.empty()) return std::nullopt;
  std::vector<T> out;
  for (const std::string& part : Split(text)) {
    std::optional<T> value = parse(part);
    if (!value) throw TableError(m_SourceName, 0, "list item \"" + part + "\" is not " + what);
    out.push_back(*value);
  }
  return out;
}

std::optional<std::vector<int>> BaseData::GetIntArray(const std::string& text) const {
  return ParseList<int>(text, StringUtil::TryParseInt, "an integer");
}

std::optional<std::vector<float>> BaseData::GetFloatArray(const std::string& text) const {
  return ParseList<float>(text, StringUtil::TryParseFloat, "a number");
}

std::optional<std::vector<std::string>> BaseData::GetStringArray(const std::string& text) const {
  if (text.empty()) return std::nullopt;
  return Split(text);
}

// A wrong number of parts gives the zero vector, but three parts with a bad one throw: "1,2" gives
// (0, 0, 0), while "1,2,x" is an error.
engine::Vec3 BaseData::GetVector(const std::string& text) const {
  std::vector<std::string> parts = Split(text);
  if (parts.size() != 3) return {0, 0, 0};
  float v[3];
  for (int i = 0; i < 3; ++i) {
    std::optional<float> value = StringUtil::TryParseFloat(parts[i]);
    if (!value) throw TableError(m_SourceName, 0, "vector part \"" + parts[i] + "\" is not a number");
    v[i] = *value;
  }
  return {v[0], v[1], v[2]};
}

// The reference points into the index, so it must not be kept across another LoadText.
const std::string& BaseData::GetKeyByID(int id) const {
  auto it = m_ID_KEY.find(id);
  if (it == m_ID_KEY.end()) throw TableError(m_SourceName, 0, "no record with ID " + std::to_string(id));
  return it->second;
}

// Reads the record's own ID column instead of searching the index backwards.
int BaseData::GetID(const std::string& recordName) const {
  auto record = m_dictData.find(recordName);
  if (record == m_dictData.end()) throw TableError(m_SourceName, 0, "no record [" + recordName + "]");
  auto id = record->second.find("ID");
  if (id == record->second.end()) throw TableError(m_SourceName, 0, "record [" + recordName + "] has no ID");
  return GetInt(id->second);
}

const std::string& BaseData::GetValue(int id, const std::string& column) const {
  const std::string& name = GetKeyByID(id);
  // ParseLine indexes only names it has already entered in m_dictData, so at() finds the record as
  // long as nobody edits the public maps.
  const auto& columns = m_dictData.at(name);
  auto it = columns.find(column);
  if (it == columns.end())
    throw TableError(m_SourceName, 0, "record with ID " + std::to_string(id) + " has no column " + column);
  return it->second;
}

// An unknown ID gives false here where GetValue would throw, so optional columns can be probed
// first.
bool BaseData::HasColumn(int id, const std::string& column) const {
  auto key = m_ID_KEY.find(id);
  if (key == m_ID_KEY.end()) return false;
  const auto& columns = m_dictData.at(key->second);
  return columns.count(column) != 0;
}

}  // namespace lumatoy
