#include "startup/support/content_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/platform/paths.h"
#include "startup/asset_mgr.h"
#include "startup/startup_components.h"
#include "startup/template_payload.h"

namespace lumatoy::test {

ContentFixture::ContentFixture() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "lumatoy-startup-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_Root = pattern;
  m_ContentDir = m_Root + "/content";
  m_DataDir = m_Root + "/data";
  std::filesystem::create_directories(m_ContentDir);
  engine::Log::SetConsole(false);
  m_LogToken = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) m_Errors.push_back(line);
  });
  m_Engine = std::make_unique<engine::Engine>();
  m_Engine->MakeCurrent();
  m_Engine->AddSystem<engine::Paths>(m_ContentDir, m_DataDir);
  m_Registry = &m_Engine->AddSystem<engine::ComponentRegistry>();
  RegisterStartupComponents(*m_Registry);
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
  AssetMgr::SetEditorRoot("");
}

ContentFixture::~ContentFixture() {
  m_Engine.reset();
  engine::Log::RemoveListener(m_LogToken);
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
  AssetMgr::SetEditorRoot("");
  std::error_code ec;
  std::filesystem::remove_all(m_Root, ec);
}

void ContentFixture::WriteFile(const std::string& root, const std::string& relative,
                               const std::vector<uint8_t>& bytes) {
  std::filesystem::path path = std::filesystem::path(root) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ContentFixture::TemplateBundle(const std::string& name,
                                                    const nlohmann::json& document) {
  return EncodeBundle({name, BundleAssetKind::Template, EncodeTemplatePayload(document)});
}

}  // namespace lumatoy::test
