#pragma once
// A designer-edited text table, read whole when the table object is built and then looked up by
// the numeric ID of its records. Format: "[name]" opens a record, "key=value" lines fill it
// (value = everything after the first '='), lines are trimmed and blank ones skipped, a leading
// UTF-8 byte-order mark is dropped; an "ID" key enters the record into the ID index. Every
// malformed line, repeated record, key or ID, and every failed lookup throws TableError naming
// the file (and line).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "foundation/table_error.h"

namespace lumatoy {

class BaseData {
 public:
  virtual ~BaseData() = default;

  /// Reads the packaged copy of `fileName` (under DownLoad/Datas/) and parses it.
  void InitData(const std::string& fileName);
  /// Parses `text` as the contents of a table called `sourceName` (tools, tests).
  void LoadText(const std::string& sourceName, std::string_view text);

  /// Where `fileName` is read from on this platform.
  static std::string GetDataFilePath(const std::string& fileName);
  /// The whole text of the packaged table file; TableError when it cannot be read.
  static std::string GetDataWeb(const std::string& fileName);

  int GetInt(const std::string& text) const;
  /// Empty text gives no list.
  std::optional<std::vector<int>> GetIntArray(const std::string& text) const;
  std::optional<std::vector<float>> GetFloatArray(const std::string& text) const;
  std::optional<std::vector<std::string>> GetStringArray(const std::string& text) const;
  /// Exactly three comma-separated numbers, else (0, 0, 0).
  engine::Vec3 GetVector(const std::string& text) const;

  int GetDataNum() const { return m_Num; }
  const std::string& GetKeyByID(int id) const;
  int GetID(const std::string& recordName) const;
  bool HasID(int id) const { return m_ID_KEY.count(id) != 0; }

  /// The column `column` of the record whose ID is `id`.
  const std::string& GetValue(int id, const std::string& column) const;
  bool HasColumn(int id, const std::string& column) const;

  /// Reads every column the game reads from every record and throws TableError naming the record
  /// at the first value the game could not use. Tables whose getters would otherwise fail in the
  /// middle of play run it when they are built; `lumatoy-tool table check` runs it on every table.
  virtual void Check() const {}
  const std::string& sourceName() const { return m_SourceName; }

  int m_Num = 0;
  std::map<std::string, std::map<std::string, std::string>> m_dictData;
  std::map<int, std::string> m_ID_KEY;

 private:
  void ParseLine(std::string_view line, int lineNumber, std::string& record);
  /// Comma-separated items each read by `parse`; `what` names the item kind in the error.
  template <class T, class Parse>
  std::optional<std::vector<T>> ParseList(const std::string& text, Parse parse, const char* what) const;
  std::string m_SourceName;
};

}  // namespace lumatoy
