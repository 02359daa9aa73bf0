/*
 * Builds and takes down the headless engine that the platform-layer tests run on. The constructor
 * starts listening to the log before the engine exists, then adds prefs, device, paths, component
 * types, tweens, UI and a scripted ad network in turn. The destructor ends the engine first and
 * resets process-wide settings last, so that the next test starts from known values. The log
 * listener and the counting methods share the collected lines under one mutex.
 */
#include "sdk/support/sdk_fixture.h"

#include "engine/content/component_registry.h"
#include "engine/core/log.h"
#include "engine/ui/ui_components.h"
#include "foundation/sdk_event_dispatcher.h"
#include "sdk/log_tag.h"
#include "sdk/sdk_components.h"
#include "sdk/sdk_config.h"
#include "startup/asset_mgr.h"
#include "startup/startup_components.h"
#include "support/bundle_writer.h"
#include "ui/game_ui_components.h"

namespace lumatoy::test {

SdkFixture::SdkFixture() {
  m_Token = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) {
    std::lock_guard lock(m_LinesLock);
    m_Lines.push_back(line);
  });
  m_Game.NewEngine();
  m_Game.WithMemoryPrefs().WithScriptedDevice().WithPaths().WithRegistry(
      [](engine::ComponentRegistry& registry) {
        engine::RegisterUiComponents(registry);
        RegisterStartupComponents(registry);
        RegisterGameUiComponents(registry);
        RegisterSdkComponents(registry);
      });
  m_Game.WithTweens().WithUi();
  network = &engine().AddSystem<ScriptedAdNetwork>();
  // Registers the same object under the interface type too, so code asking for an ad network
  // reaches the one `network` points to.
  engine().AliasSystem<engine::AdNetwork>(*network);
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
  // A plain overlay: its look is the content's; the manager only makes and removes it.
  WriteTemplate("uiitem/", "sdkloading", {{"name", "SdkLoading"}});
}

SdkFixture::~SdkFixture() {
  // The engine must end while the listener is still registered: lines logged during shutdown are
  // then collected as well.
  m_Game.EndEngine();
  engine::Log::RemoveListener(m_Token);
  engine::Log::SetInfoEnabled(true);
  LogTag::logEnabled = true;
  SDKConfig::IsTest = true;
  SDK::Common::SDKEventDispatcher::ResetInstance();
}

void SdkFixture::WriteTemplate(const std::string& folder, const std::string& name,
                               const nlohmann::json& document) {
  WriteTemplateBundle(m_Game.contentDir(), folder, name, document);
}

bool SdkFixture::Logged(const std::string& part) const { return CountLogged(part) > 0; }

int SdkFixture::CountLogged(const std::string& part) const {
  std::lock_guard lock(m_LinesLock);
  int count = 0;
  // The comparison yields 0 or 1, so a line that holds `part` twice still counts once.
  for (const std::string& line : m_Lines) count += line.find(part) != std::string::npos;
  return count;
}

}  // namespace lumatoy::test
