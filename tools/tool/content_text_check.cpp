// Every text id that a template or a level description names must exist in the table of its
// kind, in all three languages (the table step has checked that each record has all three).

#include "level/authoring/level_description.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"

namespace lumatoy::tool {
namespace {

/// The hint lists of Language_hintnum.txt name hint texts (kind 3), one list per level.
void NoteHintLists(ContentBuild& build) {
  auto hintnum = build.tables().find("Language_hintnum.txt");
  if (hintnum == build.tables().end()) return;
  const BaseData& table = *hintnum->second;
  for (const auto& [id, record] : table.m_ID_KEY) {
    const auto& columns = table.m_dictData.at(record);
    auto hints = columns.find("Hints");
    if (hints == columns.end()) continue;  // reported by the table step
    try {
      for (int hint : table.GetIntArray(hints->second).value_or(std::vector<int>{}))
        build.NoteTextRef({3, hint, table.sourceName(), "record [" + record + "] Hints"});
    } catch (const TableError&) {
      // reported by the table step
    }
  }
}

void CheckTextRefs(ContentBuild& build) {
  NoteHintLists(build);
  std::set<std::string> reportedMissing;
  for (const TextRef& ref : build.textRefs()) {
    const std::string tableName = LevelDescription::TextTableFile(ref.kind);
    auto table = build.tables().find(tableName);
    if (table == build.tables().end()) {
      if (reportedMissing.insert(tableName).second)
        build.Error(ref.source, ref.place,
                    "names a text of " + tableName + ", which is missing or broken");
      continue;
    }
    if (!table->second->HasID(ref.id))
      build.Error(ref.source, ref.place,
                  "text id " + std::to_string(ref.id) + " is not in " + tableName);
  }
}

}  // namespace

void AddTextCheckStep(ContentBuild& build) { build.AddStep("text ids", CheckTextRefs); }

}  // namespace lumatoy::tool
