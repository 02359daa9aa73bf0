// Level files: levels/Level_N.json are written to DownLoad/JsonConfig/ once they parse, without
// the layout white space (the same document, keys in their order, about a quarter smaller). The
// per-level descriptions beside them (main_level_N.level.json) belong to the level composer,
// which also checks every level file entry by entry and reports its faults.

#include <climits>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/platform/file_system.h"
#include "startup/bounded_json.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"

namespace lumatoy::tool {

int LevelFileNumber(const std::string& name) {
  static const std::regex levelFile(R"(Level_([1-9][0-9]*)\.json)");
  std::smatch m;
  if (!std::regex_match(name, m, levelFile)) return 0;
  return m[1].length() > 9 ? INT_MAX : std::stoi(m[1]);
}

namespace {

bool IsDescription(const std::string& name) {
  static const std::regex description(R"(.*\.level\.json)");
  return std::regex_match(name, description);
}

/// The document of `source` (which parses, within the nesting limit) without white space
/// between its tokens, its keys in their order.
std::vector<uint8_t> Compact(const std::string& source) {
  const std::string text = nlohmann::ordered_json::parse(source).dump();
  return std::vector<uint8_t>(text.begin(), text.end());
}

void CopyLevelFiles(ContentBuild& build) {
  const std::string root = build.Source("levels");
  for (const std::string& name : ListSources(root, ".json")) {
    const std::string path = root + "/" + name;
    if (IsDescription(name)) continue;
    if (LevelFileNumber(name) == 0) {
      build.Error(path, "",
                  "is neither a level file (Level_N.json) nor a level description (*.level.json)");
      continue;
    }
    // A file that cannot be read or parsed is reported by the trick-level step, with the
    // rest of its faults; here it is only kept out of the packaged content.
    auto text = engine::FileSystem::ReadText(path);
    BoundedJsonError fault;
    if (!text.ok() || !ParseBoundedJson(text.value, fault)) continue;
    build.WriteOutput("DownLoad/JsonConfig/" + name, Compact(text.value), path);
  }
}

}  // namespace

void AddLevelFilesStep(ContentBuild& build) { build.AddStep("level files", CopyLevelFiles); }

}  // namespace lumatoy::tool
