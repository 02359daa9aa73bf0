/*
 * Gives each interface test an engine of its own and removes what would leak into the next one.
 * The constructor writes the language tables, starts the engine, adds the services and component
 * types, and points AssetMgr at the content folder. The destructor ends the engine and then resets
 * the singletons that outlive it. In between, tests add template and sound bundles and may build
 * the canvas on which UIMgr works.
 */
#include "ui/support/ui_fixture.h"

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_components.h"
#include "foundation/dispatcher_base.h"
#include "foundation/sdk_event_dispatcher.h"
#include "foundation/ui_dispatcher.h"
#include "startup/asset_mgr.h"
#include "startup/startup_components.h"
#include "support/bundle_writer.h"
#include "ui/game_ui_components.h"
#include "ui/language_mgr.h"
#include "ui/ui_mgr.h"
#include "ui/ui_mgr_hot.h"

namespace lumatoy::test {

// Record(1, "开始", "Start", "開始") gives the section "[t1]" with the lines ID=1, Chinese=开始,
// English=Start and OldChinese=開始. Each record ends in a line feed, so records can simply be
// joined with +.
std::string Record(int id, const std::string& chinese, const std::string& english, const std::string& oldChinese) {
  return "[t" + std::to_string(id) + "]\nID=" + std::to_string(id) + "\nChinese=" + chinese + "\nEnglish=" + english +
         "\nOldChinese=" + oldChinese + "\n";
}

std::string UiFixture::UiTable(const std::string& extraRecords) {
  return Record(1, "开始", "Start", "開始") + Record(2, "设置", "Settings", "設置") +
         Record(3, "第{0}关", "Level {0}", "第{0}關") + extraRecords;
}

UiFixture::UiFixture() {
  WriteContent("DownLoad/Datas/Language_ui.txt", UiTable());
  WriteContent("DownLoad/Datas/Language_level.txt", Record(1, "钥匙", "key", "鑰匙"));
  WriteContent("DownLoad/Datas/Language_hint.txt", Record(1, "向右走", "walk right", "向右走"));
  m_Game.NewEngine();
  // Component types are registered before the canvas and audio services are added below.
  m_Game.WithMemoryPrefs().WithScriptedDevice().WithPaths().WithRegistry([](engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    engine::RegisterAudioComponents(registry);
    RegisterStartupComponents(registry);
    RegisterGameUiComponents(registry);
  });
  m_Game.WithTweens().WithUi().WithAudio();
  // These two are static and keep their values between tests, so they are set each time.
  AssetMgr::EditorModel = true;  // bundles from the packaged content folder
  AssetMgr::UsePackage = false;
  // Drops the language and tables an earlier test may have left, so that the next use starts from
  // the files written above.
  LanguageMgr::ResetInstance();
}

UiFixture::~UiFixture() {
  // The engine goes first because text elements leave LanguageMgr's list as they are destroyed.
  // Resetting the instance before that would take the list away under them.
  m_Game.EndEngine();
  LanguageMgr::ResetInstance();
  UIDispatcher::ResetInstance();
  SDK::Common::SDKEventDispatcher::ResetInstance();
}

engine::NullAudioBackend& UiFixture::audio() {
  // Valid only while the engine runs with its AudioSystem, which the constructor adds.
  return *engine().GetSystem<engine::AudioSystem>()->nullBackend();
}

void UiFixture::WriteTemplate(const std::string& folder, const std::string& name, const nlohmann::json& document) {
  WriteTemplateBundle(m_Game.contentDir(), folder, name, document);
}

void UiFixture::WriteSound(const std::string& name, float seconds) {
  WriteSoundBundle(m_Game.contentDir(), name, seconds);
}

engine::GameObject* UiFixture::BuildCanvas() {
  engine::GameObject* canvas = engine().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  // "Panels" is the first child of the canvas, and PanelFixture relies on that when it reorders
  // the children.
  engine::GameObject* panels = canvas->CreateChild("Panels");
  // Anchors from (0, 0) to (1, 1) make it stretch with the canvas.
  panels->transform().SetAnchors({0, 0}, {1, 1});
  auto* group = panels->AddComponent<engine::CanvasGroup>();
  auto* mgr = canvas->AddComponent<UIMgr>();
  // Both fields are filled in before any frame runs or any panel is shown.
  mgr->panels = panels;
  mgr->group = group;
  canvas->AddComponent<UIMgrHot>();
  return canvas;
}

}  // namespace lumatoy::test
