// Trick levels: every levels/Level_N.json is checked (every fault reported with its entry) and
// composed by the grid builder, together with its description levels/main_level_N.level.json
// when there is one, into the template main_level_N (bundle
// DownLoad/AssetBundles/Prefabs/Level/main_level_N.bytes).

#include <climits>
#include <map>
#include <regex>

#include "engine/content/component_registry.h"
#include "level/authoring/level_compose_error.h"
#include "level/authoring/level_composer.h"
#include "level/authoring/level_lint.h"
#include "level/config.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"

namespace lumatoy::tool {
namespace {

std::map<int, const BaseData*> TextTables(ContentBuild& build) {
  std::map<int, const BaseData*> tables;
  for (int kind = 1; kind <= 3; ++kind) {
    auto it = build.tables().find(LevelDescription::TextTableFile(kind));
    if (it != build.tables().end() && it->second) tables[kind] = it->second.get();
  }
  return tables;
}

/// The level files and the descriptions of levels/, by level number. A description whose name
/// names no trick level would be skipped without a word, so it is reported.
void FindLevels(ContentBuild& build, const std::string& root, std::map<int, std::string>& files,
                std::map<int, std::string>& descriptions) {
  static const std::regex anyDescription(R"(.*\.level\.json)");
  static const std::regex description(R"(main_level_([1-9][0-9]*)\.level\.json)");
  for (const std::string& name : ListSources(root, ".json")) {
    std::smatch m;
    if (int level = LevelFileNumber(name)) files[level] = root + "/" + name;
    if (!std::regex_match(name, anyDescription)) continue;
    if (std::regex_match(name, m, description))
      descriptions[m[1].length() > 9 ? INT_MAX : std::stoi(m[1])] = root + "/" + name;
    else
      build.Error(root + "/" + name, "",
                  "a level description is named main_level_N.level.json after its level");
  }
}

/// Reports every fault of a level file (the builder would stop at the first); false on errors.
bool LintLevelFile(ContentBuild& build, const std::string& path) {
  bool ok = true;
  for (const LintIssue& issue : LevelLint::CheckFile(path)) {
    const std::string place =
        issue.entry < 0 ? "" : "SceneObjList[" + std::to_string(issue.entry) + "]";
    if (issue.severity == LintIssue::Severity::Warning) {
      build.Warning(path, place, issue.message);
    } else {
      build.Error(path, place, issue.message);
      ok = false;
    }
  }
  return ok;
}

void ComposeLevel(ContentBuild& build, const LevelComposer& composer, int level,
                  const std::string& descriptionPath) {
  const std::string source = descriptionPath.empty()
                                 ? build.Source("levels/" + Config::LevelFileName(level))
                                 : descriptionPath;
  try {
    LevelDescription description;
    description.level = level;
    if (!descriptionPath.empty()) description = LevelDescription::Load(descriptionPath);
    nlohmann::json document = composer.Compose(level, description, source);
    build.AddTemplate(Config::LevelFolder(GameType::maozi, level),
                      LevelComposer::TemplateName(level), document, source);
  } catch (const LevelComposeError& e) {
    build.Error(e.source(), e.place(), e.detail());
  } catch (const std::exception& e) {
    // Not a fault the composer foresaw, but still this level's: name its source.
    build.Error(source, "", e.what());
  }
}

void ComposeTrickLevels(ContentBuild& build) {
  const std::string root = build.Source("levels");
  std::map<int, std::string> files;
  std::map<int, std::string> descriptions;
  FindLevels(build, root, files, descriptions);
  for (auto& [level, path] : descriptions)
    if (!files.count(level))
      build.Error(path, "",
                  "describes level " + std::to_string(level) + ", which has no level file Level_" +
                      std::to_string(level) + ".json");
  LevelComposerSettings settings;
  settings.editorRoot = build.Source("editor");
  settings.levelFolder = root;
  settings.registerComponents = RegisterContentComponents;
  settings.textTables = TextTables(build);
  LevelComposer composer(std::move(settings));
  for (auto& [level, path] : files) {
    if (level > Config::MainTopLevel) {
      build.Error(path, "", "trick levels are numbered 1 to 80");
      continue;
    }
    if (!LintLevelFile(build, path)) continue;
    auto described = descriptions.find(level);
    ComposeLevel(build, composer, level, described == descriptions.end() ? "" : described->second);
  }
}

}  // namespace

void AddTrickLevelsStep(ContentBuild& build) { build.AddStep("trick levels", ComposeTrickLevels); }

}  // namespace lumatoy::tool
