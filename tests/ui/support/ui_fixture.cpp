#include "ui/support/ui_fixture.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "foundation/dispatcher_base.h"
#include "foundation/sdk_event_dispatcher.h"
#include "foundation/ui_dispatcher.h"
#include "startup/asset_mgr.h"
#include "startup/bundle_file.h"
#include "startup/startup_components.h"
#include "startup/template_payload.h"
#include "ui/game_ui_components.h"
#include "ui/language_mgr.h"
#include "ui/ui_mgr.h"
#include "ui/ui_mgr_hot.h"

namespace lumatoy::test {
namespace {

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string Record(int id, const std::string& chinese, const std::string& english, const std::string& oldChinese) {
  return "[t" + std::to_string(id) + "]\nID=" + std::to_string(id) + "\nChinese=" + chinese + "\nEnglish=" + english +
         "\nOldChinese=" + oldChinese + "\n";
}

std::string UiFixture::UiTable(const std::string& extraRecords) {
  return Record(1, "开始", "Start", "開始") + Record(2, "设置", "Settings", "設置") +
         Record(3, "第{0}关", "Level {0}", "第{0}關") + extraRecords;
}

UiFixture::UiFixture() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumatoy-ui-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_Root = pattern;
  m_ContentDir = m_Root + "/content";
  engine::Log::SetConsole(false);
  m_LogToken = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) m_Errors.push_back(line);
  });
  WriteContent("DownLoad/Datas/Language_ui.txt", UiTable());
  WriteContent("DownLoad/Datas/Language_level.txt", Record(1, "钥匙", "key", "鑰匙"));
  WriteContent("DownLoad/Datas/Language_hint.txt", Record(1, "向右走", "walk right", "向右走"));

  m_Engine = std::make_unique<engine::Engine>();
  m_Engine->MakeCurrent();
  m_Prefs = &m_Engine->AddSystem<engine::Prefs>("");
  m_Device = &m_Engine->AddSystem<engine::ScriptedDevice>();
  m_Engine->AliasSystem<engine::Device>(*m_Device);
  m_Engine->AddSystem<engine::Paths>(m_ContentDir, m_Root + "/data");
  auto& registry = m_Engine->AddSystem<engine::ComponentRegistry>();
  engine::RegisterUiComponents(registry);
  engine::RegisterAudioComponents(registry);
  RegisterStartupComponents(registry);
  RegisterGameUiComponents(registry);
  m_Engine->AddSystem<engine::TweenSystem>();
  engine::InstallUi(*m_Engine);
  m_Engine->AddSystem<engine::AudioSystem>();
  AssetMgr::EditorModel = true;  // bundles from the packaged content folder
  AssetMgr::UsePackage = false;
  LanguageMgr::ResetInstance();
}

UiFixture::~UiFixture() {
  m_Engine.reset();
  LanguageMgr::ResetInstance();
  UIDispatcher::ResetInstance();
  SDK::Common::SDKEventDispatcher::ResetInstance();
  engine::Log::RemoveListener(m_LogToken);
  std::error_code ignored;
  std::filesystem::remove_all(m_Root, ignored);
}

engine::NullAudioBackend& UiFixture::audio() {
  return *m_Engine->GetSystem<engine::AudioSystem>()->nullBackend();
}

void UiFixture::WriteContent(const std::string& relative, const std::string& text) {
  WriteBytes(std::filesystem::path(m_ContentDir) / relative, std::vector<uint8_t>(text.begin(), text.end()));
}

void UiFixture::WriteTemplate(const std::string& folder, const std::string& name, const nlohmann::json& document) {
  WriteBytes(std::filesystem::path(m_ContentDir) / AssetMgr::ObjectBundleFile(folder, name),
             EncodeBundle({name, BundleAssetKind::Template, EncodeTemplatePayload(document)}));
}

void UiFixture::WriteSound(const std::string& name, float seconds) {
  const int frequency = 8000;
  std::vector<float> samples(static_cast<size_t>(seconds * frequency));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
  WriteBytes(std::filesystem::path(m_ContentDir) / AssetMgr::ObjectBundleFile("Audio/", name),
             EncodeBundle({name, BundleAssetKind::Audio, engine::EncodeWavPcm16(samples, 1, frequency)}));
}

void UiFixture::Frames(int count, float seconds) {
  for (int i = 0; i < count; ++i) m_Engine->Frame(seconds);
}

engine::GameObject* UiFixture::BuildCanvas() {
  engine::GameObject* canvas = m_Engine->CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* panels = canvas->CreateChild("Panels");
  panels->transform().SetAnchors({0, 0}, {1, 1});
  auto* group = panels->AddComponent<engine::CanvasGroup>();
  auto* mgr = canvas->AddComponent<UIMgr>();
  mgr->panels = panels;
  mgr->group = group;
  canvas->AddComponent<UIMgrHot>();
  return canvas;
}

bool UiFixture::LoggedError(const std::string& part) const {
  for (auto& line : m_Errors)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace lumatoy::test
