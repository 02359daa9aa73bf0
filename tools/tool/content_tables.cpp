// The five data tables: parsed as the game parses them, checked for what the game's getters
// will ask (every text in all three languages, the puzzle and hint columns as numbers) and
// copied to DownLoad/Datas/.

#include "engine/platform/file_system.h"
#include "foundation/base_data.h"
#include "foundation/language_hintnum_data.h"
#include "foundation/level_num_data.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"

namespace lumatoy::tool {
namespace {

// What CheckColumns demands of one table. Every listed column must be present; the int and list
// columns must also parse through the table's own GetInt and GetIntArray.
struct TableSpec {
  const char* file;
  std::vector<const char*> textColumns;  // must be present in every record with an ID
  std::vector<const char*> intColumns;
  std::vector<const char*> listColumns;
};

const std::vector<TableSpec>& Tables() {
  static const std::vector<TableSpec> tables = {
      {"Language_ui.txt", {"Chinese", "OldChinese", "English"}, {}, {}},
      {"Language_level.txt", {"Chinese", "OldChinese", "English"}, {}, {}},
      {"Language_hint.txt", {"Chinese", "OldChinese", "English"}, {}, {}},
      {"Language_hintnum.txt", {}, {}, {"Hints"}},
      {"Level_Num.txt", {}, {"Level", "Type"}, {"Nums", "Ans"}},
  };
  return tables;
}

// Walks the records that have an ID, looking each one up by record name in m_dictData. A problem
// is reported and the walk goes on, so one build shows the faults of many records.
void CheckColumns(ContentBuild& build, const std::string& path, const TableSpec& spec,
                  const BaseData& table) {
  for (const auto& [id, record] : table.m_ID_KEY) {
    const auto& columns = table.m_dictData.at(record);
    const std::string place = "record [" + record + "] (ID " + std::to_string(id) + ")";
    // Reports a missing column and returns null, so the callers below skip the value check. The
    // pointer refers into the table, so nothing is copied.
    auto need = [&](const char* column) -> const std::string* {
      auto it = columns.find(column);
      if (it == columns.end()) build.Error(path, place, std::string("has no ") + column);
      return it == columns.end() ? nullptr : &it->second;
    };
    for (const char* c : spec.textColumns)
      if (const std::string* v = need(c); v && v->empty())
        build.Error(path, place, std::string(c) + " is empty");
    // One try covers both loops: the first value that does not parse ends the number checks of
    // this record only.
    try {
      for (const char* c : spec.intColumns)
        if (const std::string* v = need(c)) table.GetInt(*v);
      for (const char* c : spec.listColumns)
        if (const std::string* v = need(c)) table.GetIntArray(*v);
    } catch (const TableError& e) {
      build.Error(path, place, e.message());
    }
  }
}

// The game's own table types refuse values it cannot use (a lock type other than 0 or 1, a
// wheel outside its symbols): the build refuses them too.
void CheckAsTheGameReadsIt(ContentBuild& build, const std::string& path, const std::string& file,
                           const std::string& text) {
  // The objects are built only for the exceptions their constructors may throw and are dropped at
  // once.
  try {
    if (file == "Level_Num.txt") Level_NumData{text};
    if (file == "Language_hintnum.txt") Language_hintnumData{text};
  } catch (const TableError& e) {
    build.Error(path, "", e.message());
  }
}

// Only a table that loads is checked, written and registered in build.tables(); a failure before
// that returns early. Faults in its columns do not keep it from being registered, so the text id
// check can still look ids up in it.
void BuildTable(ContentBuild& build, const TableSpec& spec) {
  const std::string path = build.Source(std::string("tables/") + spec.file);
  if (!engine::FileSystem::Exists(path))
    return build.Error(path, "", "missing: the game reads all five tables at start");
  auto text = engine::FileSystem::ReadText(path);
  if (!text.ok()) return build.Error(path, "", "cannot be read: " + text.error);
  auto table = std::make_unique<BaseData>();
  try {
    table->LoadText(path, text.value);
  } catch (const TableError& e) {
    return build.Error(path, e.line() > 0 ? "line " + std::to_string(e.line()) : "", e.message());
  }
  CheckColumns(build, path, spec, *table);
  CheckAsTheGameReadsIt(build, path, spec.file, text.value);
  build.WriteOutput(std::string("DownLoad/Datas/") + spec.file,
                    std::vector<uint8_t>(text.value.begin(), text.value.end()), path);
  // Comes last, because the move empties table, which CheckColumns still needs.
  build.tables()[spec.file] = std::move(table);
}

void BuildTables(ContentBuild& build) {
  for (const TableSpec& spec : Tables()) BuildTable(build, spec);
  // A stray .txt file, such as a misspelt table name, is reported instead of being silently left
  // out of the package.
  for (const std::string& extra : ListSources(build.Source("tables"), ".txt")) {
    bool known = false;
    for (const TableSpec& spec : Tables()) known = known || extra == spec.file;
    if (!known)
      build.Error(build.Source("tables/" + extra), "", "is not one of the game's five tables");
  }
}

}  // namespace

void AddTablesStep(ContentBuild& build) { build.AddStep("tables", BuildTables); }

}  // namespace lumatoy::tool
