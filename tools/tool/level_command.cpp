// lumatoy-tool level lint FILE...: every content error of each level file with its entry index
// (and warnings for values the game ignores), and the first fault of each level description
// (*.level.json); exit code 1 when any file has an error.
// lumatoy-tool level compose N [--source DIR]: prints the composed template of trick level N,
// so an author can see what the content build will pack.

#include <fstream>
#include <iostream>
#include <map>
#include <memory>

#include "engine/platform/file_system.h"
#include "foundation/base_data.h"
#include "level/authoring/level_compose_error.h"
#include "level/authoring/level_composer.h"
#include "level/authoring/level_lint.h"
#include "level/config.h"
#include "tools/tool/commands.h"
#include "tools/tool/content_build.h"

namespace lumatoy::tool {
namespace {

bool IsDescription(const std::string& path) {
  const std::string suffix = ".level.json";
  return path.size() >= suffix.size() &&
         path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// A description is read as the content build reads it; its first fault is reported.
int LintDescription(const std::string& path) {
  try {
    LevelDescription::Load(path);
  } catch (const LevelComposeError& e) {
    std::cout << e.what() << "\n";
    return 1;
  }
  std::cout << path << ": ok\n";
  return 0;
}

int Lint(const std::vector<std::string>& paths) {
  int code = 0;
  for (const std::string& path : paths) {
    if (IsDescription(path)) {
      code |= LintDescription(path);
      continue;
    }
    std::vector<LintIssue> issues = LevelLint::CheckFile(path);
    // One stream, so the lines keep the order of the file's entries.
    for (const LintIssue& issue : issues) std::cout << issue.Format(path) << "\n";
    if (LevelLint::HasErrors(issues))
      code = 1;
    else
      std::cout << path << ": ok\n";
  }
  return code;
}

/// The three language tables of the sources, by text kind; a table that does not parse is left
/// out (the content build reports it).
std::map<int, std::unique_ptr<BaseData>> LoadTextTables(const std::string& sourceDir) {
  std::map<int, std::unique_ptr<BaseData>> tables;
  for (int kind = 1; kind <= 3; ++kind) {
    const char* file = LevelDescription::TextTableFile(kind);
    engine::FileResult<std::string> text =
        engine::FileSystem::ReadText(sourceDir + "/tables/" + file);
    if (!text.ok()) continue;
    auto table = std::make_unique<BaseData>();
    try {
      table->LoadText(file, text.value);
      tables[kind] = std::move(table);
    } catch (const TableError& e) {
      std::cerr << e.what() << "\n";
    }
  }
  return tables;
}

int Compose(int level, const std::string& sourceDir) {
  LevelComposerSettings settings;
  auto tables = LoadTextTables(sourceDir);
  for (auto& [kind, table] : tables) settings.textTables[kind] = table.get();
  settings.editorRoot = sourceDir + "/editor";
  settings.levelFolder = sourceDir + "/levels";
  settings.registerComponents = RegisterContentComponents;
  const std::string descriptionPath =
      settings.levelFolder + "/" + LevelComposer::TemplateName(level) + ".level.json";
  try {
    LevelDescription description;
    description.level = level;
    if (std::ifstream(descriptionPath).good())
      description = LevelDescription::Load(descriptionPath);
    std::cout
        << LevelComposer(std::move(settings)).Compose(level, description, descriptionPath).dump(2)
        << "\n";
    return 0;
  } catch (const LevelComposeError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}

}  // namespace

void AddLevelCommands(CLI::App& app) {
  CLI::App* level = app.add_subcommand("level", "Trick-level authoring utilities");
  level->require_subcommand(1);
  CLI::App* lint = level->add_subcommand(
      "lint", "Report every content error of level files, with entry indices");
  auto paths = std::make_shared<std::vector<std::string>>();
  lint->add_option("FILE", *paths,
                   "level files (Level_N.json) or descriptions (main_level_N.level.json)")
      ->required();
  lint->callback([paths] { ExitCode() = Lint(*paths); });

  CLI::App* compose =
      level->add_subcommand("compose", "Print the composed template of a trick level");
  auto number = std::make_shared<int>(0);
  auto source = std::make_shared<std::string>("content");
  compose->add_option("N", *number, "the level number")
      ->required()
      ->check(CLI::Range(1, Config::MainTopLevel));
  compose->add_option("--source", *source, "the content source folder (default: content)");
  compose->callback([number, source] { ExitCode() = Compose(*number, *source); });
}

}  // namespace lumatoy::tool
