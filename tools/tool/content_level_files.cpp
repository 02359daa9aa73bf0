// Level files: levels/Level_N.json are copied to DownLoad/JsonConfig/ once they parse. The
// per-level descriptions beside them (main_level_N.level.json) belong to the level composer.

#include <nlohmann/json.hpp>
#include <regex>

#include "engine/platform/file_system.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"

namespace lumatoy::tool {

nlohmann::json ReadJsonSource(ContentBuild& build, const std::string& path);

namespace {

void CopyLevelFiles(ContentBuild& build) {
  static const std::regex levelFile(R"(Level_[0-9]+\.json)");
  static const std::regex description(R"(.*\.level\.json)");
  const std::string root = build.Source("levels");
  for (const std::string& name : ListSources(root, ".json")) {
    const std::string path = root + "/" + name;
    if (std::regex_match(name, description)) continue;
    if (!std::regex_match(name, levelFile)) {
      build.Error(path, "",
                  "is neither a level file (Level_N.json) nor a level description (*.level.json)");
      continue;
    }
    if (ReadJsonSource(build, path).is_discarded()) continue;
    auto bytes = engine::FileSystem::ReadBytes(path);
    if (!bytes.ok()) continue;  // reported by ReadJsonSource
    build.WriteOutput("DownLoad/JsonConfig/" + name, bytes.value, path);
  }
}

}  // namespace

void AddLevelFilesStep(ContentBuild& build) { build.AddStep("level files", CopyLevelFiles); }

}  // namespace lumatoy::tool
