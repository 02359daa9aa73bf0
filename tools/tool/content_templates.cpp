// Object templates: templates/<Folder>/<name>.json becomes the bundle
// DownLoad/AssetBundles/<Folder>/<name>.bytes holding the template named <name>.

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/file_system.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"

namespace lumatoy::tool {

namespace {

// Each file is handled on its own: a bad one is reported and skipped while the rest go on to
// AddTemplate.
void BuildTemplates(ContentBuild& build) {
  const std::string root = build.Source("templates");
  for (const std::string& relative : ListSources(root, ".json")) {
    std::filesystem::path rel(relative);
    const std::string path = root + "/" + relative;
    // Ends in a slash and uses forward slashes on every platform: "Prefabs/Other/box.json" gives
    // the folder "Prefabs/Other/" and, further down, the name "box".
    const std::string folder =
        rel.parent_path().empty() ? "" : rel.parent_path().generic_string() + "/";
    if (folder.empty()) {
      build.Error(path, "", "a template must sit in a folder (Panel/, Prefabs/Other/, …)");
      continue;
    }
    nlohmann::json doc = ReadJsonSource(build, path);
    // ReadJsonSource has already reported the syntax error.
    if (doc.is_discarded()) continue;
    if (!doc.is_object()) {
      build.Error(path, "/", "a template is a JSON object");
      continue;
    }
    build.AddTemplate(folder, rel.stem().string(), doc, path);
  }
}

}  // namespace

void AddTemplatesStep(ContentBuild& build) { build.AddStep("templates", BuildTemplates); }

}  // namespace lumatoy::tool
