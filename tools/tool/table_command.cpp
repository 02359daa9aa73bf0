// lumatoy-tool table check FILE: parses a data table as the game would and reports the first
// error with its line, so an author finds a broken table before the game does.

#include <iostream>

#include "engine/platform/file_system.h"
#include "foundation/base_data.h"
#include "tools/tool/commands.h"

namespace lumatoy::tool {
namespace {

int CheckTable(const std::string& path) {
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(path);
  if (!text.ok()) {
    std::cerr << path << ": cannot be read: " << text.error << "\n";
    return 1;
  }
  BaseData table;
  try {
    table.LoadText(path, text.value);
  } catch (const TableError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  std::cout << path << ": ok, " << table.GetDataNum() << " records, " << table.m_ID_KEY.size() << " IDs\n";
  return 0;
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
