// lumatoy-tool content build --out DIR [--source DIR] [--stamp FILE]: makes the packaged content
// folder from content/. Errors name the source file and the place; any error fails the build
// and leaves the version file of the previous build in place.

#include <iostream>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "startup/asset_mgr.h"
#include "tools/tool/commands.h"
#include "tools/tool/content_build.h"

namespace lumatoy::tool {
namespace {

struct BuildOptions {
  std::string out, source = "content", stamp;
};

int RunContentBuild(const BuildOptions& options) {
  // The build reports through its own error list; engine log lines of warning level and above
  // (a builder template that does not parse, say) still reach the author.
  engine::Log::SetConsole(false);
  int token = engine::Log::AddListener([](engine::LogLevel level, const std::string& line) {
    if (level != engine::LogLevel::Info) std::cerr << "log: " << line << "\n";
  });
  ContentBuild build(options.source, options.out);
  // The builder templates are the authoring environment's: only the tool serves them.
  AssetMgr::SetEditorRoot(options.source + "/editor");
  AddDefaultContentSteps(build);
  const bool ok = build.Run();
  engine::Log::RemoveListener(token);
  for (const std::string& w : build.warnings()) std::cerr << "warning: " << w << "\n";
  for (const std::string& e : build.errors()) std::cerr << "error: " << e << "\n";
  if (!ok) {
    std::cerr << "content build failed with " << build.errors().size() << " error(s)\n";
    return 1;
  }
  if (!options.stamp.empty()) {
    // Without the stamp the build system would take the content for out of date forever.
    if (auto written = engine::FileSystem::WriteAtomic(options.stamp, std::string("ok\n"));
        !written.ok()) {
      std::cerr << "error: cannot write the stamp " << options.stamp << ": " << written.error
                << "\n";
      return 1;
    }
  }
  std::cout << "content: " << build.outputs().size() << " files in " << options.out << "\n";
  return 0;
}

}  // namespace

void AddContentCommands(CLI::App& app) {
  CLI::App* content = app.add_subcommand("content", "Packaged content");
  content->require_subcommand(1);
  CLI::App* buildCommand = content->add_subcommand(
      "build", "Build the packaged content folder from the content sources");
  auto options = std::make_shared<BuildOptions>();
  buildCommand->add_option("--out", options->out, "the packaged content folder to fill")
      ->required();
  buildCommand->add_option("--source", options->source,
                           "the content source folder (default: content)");
  buildCommand->add_option("--stamp", options->stamp,
                           "a file written after a successful build (for build systems)");
  buildCommand->callback([options] { ExitCode() = RunContentBuild(*options); });
}

}  // namespace lumatoy::tool
