/*
 * Starts the whole game without a window and steps it frame by frame. Launch makes a new engine,
 * adds its services, puts the class-wide state back and builds the boot scene; the game then
 * advances only as RunUntil and Tap run frames. The remaining helpers look into the running engine
 * and suit use as RunUntil conditions. Because the class-wide switches outlive an engine, both
 * Launch and the destructor set them.
 */
#include "startup/support/boot_fixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/fatal_error.h"
#include "engine/platform/ffmpeg/ffmpeg_film_decoders.h"
#include "engine/platform/web_request.h"
#include "foundation/global.h"
#include "foundation/ui_dispatcher.h"
#include "startup/asset_mgr.h"
#include "startup/boot_scene.h"
#include "startup/download_mgr.h"
#include "startup/game_scene.h"
#include "ui/ui_mgr.h"

namespace lumatoy::test {

BootFixture::BootFixture() = default;

BootFixture::~BootFixture() {
  // The engine ends before the resets below, so its teardown runs while the DownloadMgr and
  // UIDispatcher instances are still in place.
  m_Game.EndEngine();
  // The class-wide switches and hubs go back to how a fresh process has them.
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
  Global::ClearServerOption();
  DownloadMgr::ResetInstance();
  UIDispatcher::ResetInstance();
}

std::string BootFixture::BuiltContent() { return std::string(LUMATOY_BINARY_DIR) + "/content"; }

std::string BootFixture::CopyOfContent() {
  const std::string copy = m_Copy.path() + "/content";
  std::filesystem::copy(BuiltContent(), copy, std::filesystem::copy_options::recursive);
  return copy;
}

void BootFixture::Launch(const std::string& contentDir, const std::string& server) {
  m_Game.NewEngine();
  m_Game.WithPaths(contentDir.empty() ? BuiltContent() : contentDir)
      .WithInput()
      .WithTextInput()
      .WithScriptedDevice()
      .WithStoredPrefs()
      .WithPhysics()
      .WithTweens()
      .WithUi()
      .WithAudio()
      .WithRegistry(RegisterAllComponents);
  engine().AddSystem<engine::WebRequest>();
  engine().AliasSystem<engine::FilmDecoders>(engine().AddSystem<engine::FfmpegFilmDecoders>());
  // An empty string means the address was accepted. A failed ASSERT returns from Launch only,
  // before the boot scene is built; the calling test itself goes on.
  ASSERT_EQ(Global::SetServerOption(server), "");
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
  DownloadMgr::ResetInstance();
  BootOptions options;
  options.openStore = [this] { ++m_StoreOpened; };
  BuildBootScene(engine(), std::move(options));
}

bool BootFixture::RunUntil(const std::function<bool()>& done, double seconds) {
  // The limit counts real time, not game time, because the downloads waited for run on real
  // sockets.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    m_Game.Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // One last look, so a condition met by the final frame before the deadline still counts.
  return done();
}

engine::GameObject* BootFixture::Active(const std::string& path) {
  engine::GameObject* object = engine().Find(path);
  return object && object->activeInHierarchy() ? object : nullptr;
}

bool BootFixture::MainMenuShown() {
  UIMgr* ui = engine().FindObjectOfType<UIMgr>();
  UIPanelBase* menu = ui ? ui->FindPanel("MainPanel") : nullptr;
  // Each step may find nothing while the game is still booting, and a panel that exists but is
  // hidden does not count as shown.
  return menu && menu->gameObject().activeInHierarchy();
}

std::string BootFixture::Fatal() {
  auto* fatal = engine().GetSystem<engine::FatalError>();
  return fatal ? fatal->message() : "";
}

bool BootFixture::Tap(engine::GameObject& object) {
  engine::Vec2 corners[4];
  object.transform().GetWorldCorners(corners);
  // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and (300, 100)
  // give (200, 70).
  const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  auto* input = engine().GetSystem<engine::Input>();
  input->TouchDown(0, centre);
  // A frame runs between press and release so that the game sees the touch held before it ends.
  m_Game.Frames(1);
  input->TouchUp(0, centre);
  m_Game.Frames(1);
  return true;
}

}  // namespace lumatoy::test
