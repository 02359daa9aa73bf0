#pragma once
// The content build: turns the sources under content/ into the packaged content folder the
// game reads. The build is a list of steps run in order; each step reads sources, checks them
// and writes outputs through the build, which records every output for the version file,
// leaves unchanged files untouched and collects errors (naming the source file and the place)
// instead of stopping at the first.
//
// Adding a step (content_levels.cpp, the trick-level composer, is one): write a function
// `void AddMyStep(ContentBuild&)` that calls build.AddStep("name", fn) and list it in
// AddDefaultContentSteps (content_steps.cpp) before the checks. Inside the step, write
// templates with AddTemplate (which validates them against the component registry and notes
// the text ids they name) and other files with WriteOutput.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "foundation/base_data.h"
#include "startup/bundle_file.h"

namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine

namespace lumatoy::tool {

/// A text id named by content: kind 1 interface, 2 level, 3 hint.
struct TextRef {
  int kind = 1;
  int id = 0;
  std::string source;  // the source file
  std::string place;   // where in it (a JSON pointer)
};

class ContentBuild {
 public:
  using Step = std::function<void(ContentBuild&)>;

  /// `sourceDir` is the content/ folder, `outDir` the packaged content folder to fill.
  ContentBuild(std::string sourceDir, std::string outDir);
  ~ContentBuild();

  void AddStep(std::string name, Step step);
  /// Runs every step; false when any error was reported (the version file is then not written,
  /// so a broken build never looks complete).
  bool Run();

  const std::string& sourceDir() const { return m_SourceDir; }
  const std::string& outDir() const { return m_OutDir; }
  /// Path of a source file given relative to content/.
  std::string Source(const std::string& relative) const { return m_SourceDir + "/" + relative; }

  /// Reports a content fault: "<source>: <place>: <what>" (place may be empty).
  void Error(const std::string& source, const std::string& place, const std::string& what);
  void Warning(const std::string& source, const std::string& place, const std::string& what);
  const std::vector<std::string>& errors() const { return m_Errors; }
  const std::vector<std::string>& warnings() const { return m_Warnings; }

  /// Writes `bytes` to `relative` under the output folder unless the file already holds them,
  /// and records it as part of the content. Writing a path twice in one build is an error.
  void WriteOutput(const std::string& relative, const std::vector<uint8_t>& bytes,
                   const std::string& source);
  /// Writes the bundle "DownLoad/AssetBundles/<folder><asset.name>.bytes" (folder ends in '/').
  void WriteBundle(const std::string& folder, const BundleAsset& asset, const std::string& source);
  /// Validates a template document against the component registry, notes the text ids it
  /// names and writes it as the bundle <folder><name>. False (with an error) when invalid.
  bool AddTemplate(const std::string& folder, const std::string& name,
                   const nlohmann::json& document, const std::string& source);

  /// The registry of every component the game registers.
  engine::ComponentRegistry& registry();
  /// Text ids named so far by templates (and by steps that call NoteTextRef).
  const std::vector<TextRef>& textRefs() const { return m_TextRefs; }
  void NoteTextRef(TextRef ref) { m_TextRefs.push_back(std::move(ref)); }
  /// Parsed tables by file name ("Language_ui.txt"), filled by the table step.
  std::map<std::string, std::unique_ptr<BaseData>>& tables() { return m_Tables; }
  /// Every output written so far, relative to the output folder, sorted.
  const std::map<std::string, std::string>& outputs() const { return m_Outputs; }

 private:
  void CollectTextRefs(const nlohmann::json& object, const std::string& path,
                       const std::string& source);
  void RemoveStaleOutputs();
  void RemoveUnlistedNewOutputs();
  bool RemovableOutput(const std::string& relative) const;
  void RemoveOutput(const std::string& relative);

  std::string m_SourceDir, m_OutDir;
  std::vector<std::pair<std::string, Step>> m_Steps;
  std::vector<std::string> m_Errors, m_Warnings;
  std::map<std::string, std::string> m_Outputs;     // relative path → source
  std::set<std::string> m_Written;                  // outputs this run wrote (new or changed)
  std::map<std::string, std::string> m_AssetNames;  // bundle asset name → source
  std::vector<TextRef> m_TextRefs;
  std::map<std::string, std::unique_ptr<BaseData>> m_Tables;
  std::unique_ptr<engine::Engine> m_Engine;  // scratch engine for template checks
  engine::ComponentRegistry* m_Registry = nullptr;
  engine::Engine* m_PreviousEngine = nullptr;  // current before the scratch engine, restored after
};

/// The steps of `lumatoy-tool content build`, in order.
void AddDefaultContentSteps(ContentBuild& build);

/// Every component the game registers (used to validate templates).
void RegisterContentComponents(engine::ComponentRegistry& registry);

/// Parses a JSON source; a file that cannot be read or parsed is reported (with the byte offset
/// of a syntax error) and gives a discarded value.
nlohmann::json ReadJsonSource(ContentBuild& build, const std::string& path);

/// Relative paths of the regular files below `folder` with the extension `ext` (".json"),
/// sorted, so every step walks sources in the same order on every machine.
std::vector<std::string> ListSources(const std::string& folder, const std::string& ext);

}  // namespace lumatoy::tool
