// lumatoy-tool table check FILE: parses a data table as the game would and reports the first
// error with its line, so an author finds a broken table before the game does.

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/platform/file_system.h"
#include "foundation/base_data.h"
#include "foundation/language_hint_data.h"
#include "foundation/language_hintnum_data.h"
#include "foundation/language_level_data.h"
#include "foundation/language_ui_data.h"
#include "foundation/level_num_data.h"
#include "tools/tool/commands.h"

namespace lumatoy::tool {
namespace {

/// The table as the game reads it, chosen by its file name, so the check covers what the game
/// reads from each column; a table the game does not know is only parsed.
std::unique_ptr<BaseData> ParseTable(const std::string& path, const std::string& text) {
  const std::string name = std::filesystem::path(path).filename().string();
  if (name == "Language_hintnum.txt") return std::make_unique<Language_hintnumData>(text);
  if (name == "Level_Num.txt") return std::make_unique<Level_NumData>(text);
  if (name == "Language_ui.txt") return std::make_unique<Language_uiData>(text);
  if (name == "Language_level.txt") return std::make_unique<Language_levelData>(text);
  if (name == "Language_hint.txt") return std::make_unique<Language_hintData>(text);
  auto table = std::make_unique<BaseData>();
  table->LoadText(path, text);
  return table;
}

int CheckTable(const std::string& path) {
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(path);
  if (!text.ok()) {
    std::cerr << path << ": cannot be read: " << text.error << "\n";
    return 1;
  }
  try {
    std::unique_ptr<BaseData> table = ParseTable(path, text.value);
    table->Check();
    std::cout << path << ": ok, " << table->GetDataNum() << " records, " << table->m_ID_KEY.size() << " IDs\n";
    return 0;
  } catch (const TableError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}

}  // namespace

void AddTableCommands(CLI::App& app) {
  CLI::App* table = app.add_subcommand("table", "Data table utilities");
  table->require_subcommand(1);
  CLI::App* check = table->add_subcommand("check", "Parse a data table and report the first error with its line");
  auto path = std::make_shared<std::string>();
  check->add_option("FILE", *path, "the table file")->required();
  check->callback([path] { ExitCode() = CheckTable(*path); });
}

}  // namespace lumatoy::tool
