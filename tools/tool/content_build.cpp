#include "tools/tool/content_build.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_system.h"
#include "startup/bounded_json.h"
#include "startup/template_payload.h"
#include "tools/tool/content_version_file.h"

namespace lumatoy::tool {

ContentBuild::ContentBuild(std::string sourceDir, std::string outDir)
    : m_SourceDir(std::move(sourceDir)), m_OutDir(std::move(outDir)) {}

ContentBuild::~ContentBuild() {
  m_Engine.reset();
  // The scratch engine was made current for template checks; hand the caller's engine back.
  if (m_PreviousEngine) m_PreviousEngine->MakeCurrent();
}

void ContentBuild::AddStep(std::string name, Step step) {
  m_Steps.emplace_back(std::move(name), std::move(step));
}

bool ContentBuild::Run() {
  if (!engine::FileSystem::IsDirectory(m_SourceDir)) {
    Error(m_SourceDir, "", "the content source folder does not exist");
    return false;
  }
  if (auto made = engine::FileSystem::MakeDirs(m_OutDir); !made.ok()) {
    Error(m_OutDir, "", "cannot create the output folder: " + made.error);
    return false;
  }
  for (auto& [name, step] : m_Steps) {
    try {
      step(*this);
    } catch (const std::exception& e) {
      // A step that throws is a fault of the tool or of an unforeseen source; name the step.
      Error("content build", name, e.what());
    }
  }
  if (!m_Errors.empty()) {
    RemoveUnlistedNewOutputs();
    return false;
  }
  RemoveStaleOutputs();
  return WriteVersionFile(*this);
}

void ContentBuild::Error(const std::string& source, const std::string& place,
                         const std::string& what) {
  m_Errors.push_back(source + ": " + (place.empty() ? "" : place + ": ") + what);
}

void ContentBuild::Warning(const std::string& source, const std::string& place,
                           const std::string& what) {
  m_Warnings.push_back(source + ": " + (place.empty() ? "" : place + ": ") + what);
}

void ContentBuild::WriteOutput(const std::string& relative, const std::vector<uint8_t>& bytes,
                               const std::string& source) {
  auto [it, fresh] = m_Outputs.emplace(relative, source);
  if (!fresh) {
    Error(source, "", relative + " is also made from " + it->second);
    return;
  }
  const std::string path = m_OutDir + "/" + relative;
  engine::FileResult<engine::Bytes> old = engine::FileSystem::ReadBytes(path);
  if (old.ok() && old.value == bytes) return;  // unchanged: keep the file and its time stamp
  if (auto made = engine::FileSystem::MakeDirs(engine::FileSystem::ParentOf(path)); !made.ok()) {
    Error(source, "", "cannot create the folder of " + path + ": " + made.error);
    return;
  }
  if (auto written = engine::FileSystem::WriteAtomic(path, bytes); !written.ok())
    Error(source, "", "cannot write " + path + ": " + written.error);
  else
    m_Written.insert(relative);
}

void ContentBuild::WriteBundle(const std::string& folder, const BundleAsset& asset,
                               const std::string& source) {
  // The loader caches assets by their bare name: a second folder with the same name would
  // silently hand out the first one's asset.
  auto [known, fresh] = m_AssetNames.emplace(asset.name, source);
  if (!fresh)
    return Error(source, "",
                 "asset name \"" + asset.name + "\" is already used by " + known->second);
  WriteOutput("DownLoad/AssetBundles/" + folder + asset.name + ".bytes", EncodeBundle(asset),
              source);
}

engine::ComponentRegistry& ContentBuild::registry() {
  if (!m_Registry) {
    m_PreviousEngine = engine::Engine::Current();
    m_Engine = std::make_unique<engine::Engine>();
    m_Engine->MakeCurrent();
    m_Registry = &m_Engine->AddSystem<engine::ComponentRegistry>();
    RegisterContentComponents(*m_Registry);
  }
  return *m_Registry;
}

bool ContentBuild::AddTemplate(const std::string& folder, const std::string& name,
                               const nlohmann::json& document, const std::string& source) {
  engine::ComponentRegistry& components = registry();
  try {
    // Build the tree under an inactive holder: every type, field and reference is checked,
    // and no component is awoken, so game code never runs inside the tool.
    engine::GameObject* holder = m_Engine->CreateObject("ContentCheck");
    holder->SetActive(false);
    try {
      engine::Instantiate(*m_Engine, components, engine::ObjectTemplate(name, document), holder);
    } catch (...) {
      m_Engine->DestroyImmediate(holder);
      throw;
    }
    m_Engine->DestroyImmediate(holder);
  } catch (const engine::TemplateError& e) {
    // The message repeats the template and the path, which the error line already names.
    std::string what = e.what();
    const std::string prefix =
        "template \"" + name + "\" at " + (e.path().empty() ? "/" : e.path()) + ": ";
    if (what.rfind(prefix, 0) == 0) what.erase(0, prefix.size());
    Error(source, e.path().empty() ? "/" : e.path(), what);
    return false;
  }
  CollectTextRefs(document, "", source);
  WriteBundle(folder, {name, BundleAssetKind::Template, EncodeTemplatePayload(document)}, source);
  return true;
}

void ContentBuild::CollectTextRefs(const nlohmann::json& object, const std::string& path,
                                   const std::string& source) {
  if (!object.is_object()) return;
  if (auto components = object.find("components");
      components != object.end() && components->is_array()) {
    for (size_t i = 0; i < components->size(); ++i) {
      const nlohmann::json& c = (*components)[i];
      if (c.value("type", "") != "TextLanguage" || !c.contains("fields")) continue;
      const nlohmann::json& fields = c["fields"];
      if (!fields.contains("LanguageID") || !fields["LanguageID"].is_number()) continue;
      int kind = fields.contains("LanguageType") && fields["LanguageType"].is_number()
                     ? fields["LanguageType"].get<int>()
                     : 1;
      NoteTextRef({kind, fields["LanguageID"].get<int>(), source,
                   path + "/components/" + std::to_string(i) + "/fields/LanguageID"});
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (size_t i = 0; i < children->size(); ++i)
      CollectTextRefs((*children)[i], path + "/children/" + std::to_string(i), source);
}

// True when removing `relative` touches the output folder itself: no ".." and no folder on the
// way that is a symbolic link leading elsewhere (a link itself may go; what it points at stays).
bool ContentBuild::RemovableOutput(const std::string& relative) const {
  if (relative.find("..") != std::string::npos) return false;
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::canonical(m_OutDir, ec);
  if (ec) return false;
  const std::filesystem::path parent =
      std::filesystem::weakly_canonical(std::filesystem::path(m_OutDir + "/" + relative).parent_path(), ec);
  if (ec) return false;
  auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), parent.begin(), parent.end());
  return rootEnd == root.end();
}

void ContentBuild::RemoveOutput(const std::string& relative) {
  if (RemovableOutput(relative)) engine::FileSystem::Remove(m_OutDir + "/" + relative);
  else std::cerr << m_OutDir << "/" << relative << ": not removed, it lies outside the output folder\n";
}

void ContentBuild::RemoveStaleOutputs() {
  // Only files the previous build listed are ours to remove; anything else in the folder stays.
  for (const std::string& listed : ListedFiles(m_OutDir + "/VersionFile.txt"))
    if (!m_Outputs.count(listed)) RemoveOutput(listed);
}

nlohmann::json ReadJsonSource(ContentBuild& build, const std::string& path) {
  auto text = engine::FileSystem::ReadText(path);
  if (!text.ok()) {
    build.Error(path, "", "cannot be read: " + text.error);
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  BoundedJsonError fault;
  std::optional<nlohmann::json> document = ParseBoundedJson(text.value, fault);
  if (document) return std::move(*document);
  build.Error(path, fault.tooDeep ? "" : "byte " + std::to_string(fault.byte), fault.message);
  return nlohmann::json(nlohmann::json::value_t::discarded);
}

void ContentBuild::RemoveUnlistedNewOutputs() {
  // A failed build keeps the previous version file; a file that file does not know of would
  // stay in the folder unlisted for good once its source is gone, so it goes now.
  const std::vector<std::string> listed = ListedFiles(m_OutDir + "/VersionFile.txt");
  const std::set<std::string> known(listed.begin(), listed.end());
  for (const std::string& relative : m_Written)
    if (!known.count(relative)) RemoveOutput(relative);
}

std::vector<std::string> ListSources(const std::string& folder, const std::string& ext) {
  std::vector<std::string> found;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return found;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ext)
      found.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace lumatoy::tool
