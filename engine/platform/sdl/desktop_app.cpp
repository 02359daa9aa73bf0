#include "engine/platform/sdl/desktop_app.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <thread>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/deferred_audio_backend.h"
#include "engine/content/component_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/fatal_error.h"
#include "engine/platform/local_event_log.h"
#include "engine/platform/local_push_messaging.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/web_request.h"
#include "engine/platform/web_socket_client.h"
#include "engine/platform/sdl/audio/sdl_audio_backend.h"
#include "engine/platform/sdl/desktop_device.h"
#include "engine/platform/sdl/error_screen.h"
#include "engine/platform/sdl/film_module_decoders.h"
#include "engine/platform/sdl/sdl_runner.h"
#include "engine/platform/sdl/services/desktop_ad_network.h"
#include "engine/platform/sdl/services/desktop_store_share.h"
#include "engine/platform/sdl/services/desktop_toast.h"
#include "engine/platform/sdl/services/desktop_vibration.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// HTTP waits for the first frames to be shown before libcurl is opened (see WebRequest).
constexpr int kHttpHoldFrames = 2;

volatile std::sig_atomic_t g_Interrupted = 0;  // set by SIGINT/SIGTERM in headless runs
void OnSignal(int) { g_Interrupted = 1; }

bool FatalRaised(Engine& engine) {
  auto* fatal = engine.GetSystem<FatalError>();
  return fatal && fatal->raised();
}

int RunHeadless(Engine& engine, const DesktopOptions& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  constexpr float kFrame = 1.0f / 60.0f;
  // A run of a given number of frames goes as fast as it can (tests, screenshots); an open-ended
  // run keeps the pace of real time instead of spinning a core until it is stopped.
  const bool paced = options.frames < 0;
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; paced || i < options.frames; ++i) {
    if (engine.quitRequested() || g_Interrupted) break;
    if (FatalRaised(engine)) return 1;  // already logged, with what is wrong
    engine.Frame(kFrame);
    if (paced) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  if (FatalRaised(engine)) return 1;
  Log::Info("headless run ended after " + std::to_string(engine.time().frameCount()) + " frames");
  return 0;
}

/// Tells the player in a message box as well as in the log, where a window could be shown.
void ReportStartFailure(const DesktopOptions& options, const std::string& message) {
  Log::Error(message);
  if (!options.headless) ShowErrorMessageBox(message);
}

/// The exit code of a finished run; with quickExit the process ends here, before the teardown.
int Finish(const DesktopOptions& options, int code) {
  if (!options.quickExit) return code;
  Log::SetFile("");  // flushes and closes the log file
  std::fflush(nullptr);
  std::_Exit(code);
}

bool DataDirWritable(const std::string& dir) {
  return std::filesystem::is_directory(dir) && access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string DefaultContentDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "content";
  return (exe.parent_path().parent_path() / "content").lexically_normal().string();
}

void InstallDesktopPlatformServices(Engine& engine, const std::string& dataDir) {
  auto& ads = engine.AddSystem<DesktopAdNetwork>(engine, dataDir + "/" + DesktopAdNetwork::kSettingsFile);
  engine.AliasSystem<AdNetwork>(ads);
  auto events = std::make_shared<JsonLineLog>(dataDir + "/" + kServiceEventLog);
  engine.AliasSystem<AnalyticsSink>(engine.AddSystem<LocalAnalytics>(events));
  engine.AliasSystem<Attribution>(engine.AddSystem<LocalAttribution>(events));
  engine.AliasSystem<PushMessaging>(engine.AddSystem<LocalPushMessaging>(dataDir + "/push-token", events));
  engine.AliasSystem<Toast>(engine.AddSystem<DesktopToast>(engine));
  engine.AliasSystem<StoreShare>(engine.AddSystem<DesktopStoreShare>(engine));
  engine.AliasSystem<Vibration>(engine.AddSystem<DesktopVibration>());
}

void InstallDesktopServices(Engine& engine, const DesktopOptions& options,
                            const std::string& dataDir) {
  // Systems run in the order added: input and the device first in a frame, then physics,
  // then layout and sound once the frame has settled.
  engine.AddSystem<Input>();
  engine.AddSystem<TextInput>();
  auto& device = engine.AddSystem<DesktopDevice>(dataDir);
  engine.AliasSystem<Device>(device);
  engine.AddSystem<Prefs>(dataDir + "/prefs.json");
  engine.AddSystem<WebRequest>(kHttpHoldFrames);
  engine.AddSystem<WebSocketClient>();
  engine.AliasSystem<FilmDecoders>(
      engine.AddSystem<FilmModuleDecoders>(FilmModuleDecoders::DefaultCandidates()));
  engine.AddSystem<PhysicsWorld>();
  engine.AddSystem<TweenSystem>();
  InstallUi(engine);
  // A screenshot run plays nothing: opening a sound device there only prints its errors.
  const bool silent = options.headless || !options.screenshot.empty();
  // The device opens a few frames in: opening it would hold back the first frame.
  std::unique_ptr<AudioBackend> sound;
  if (!silent) sound = std::make_unique<DeferredAudioBackend>([] { return SdlAudioBackend::Open(); });
  engine.AddSystem<AudioSystem>(std::move(sound));
  InstallDesktopPlatformServices(engine, dataDir);
  // Templates may name every engine component; the game adds its own to the same registry.
  auto& registry = engine.AddSystem<ComponentRegistry>();
  RegisterPhysicsComponents(registry);
  RegisterUiComponents(registry);
  RegisterAudioComponents(registry);
}

int RunDesktop(const DesktopOptions& options, const GameBoot& boot) {
  std::string content = options.contentDir.empty() ? DefaultContentDir() : options.contentDir;
  Engine engine;
  auto& paths = engine.AddSystem<Paths>(content, options.dataDir);
  if (!DataDirWritable(paths.dataDir())) {
    ReportStartFailure(options, "the data folder " + paths.dataDir() + " cannot be created or written");
    return 1;
  }
  Log::SetFile(paths.dataDir() + "/lumatoy.log");
  Log::Info("content " + paths.contentDir() + ", data " + paths.dataDir());
  if (!std::filesystem::is_directory(paths.contentDir()))
    Log::Warning("the content folder " + paths.contentDir() + " does not exist");
  InstallDesktopServices(engine, options, paths.dataDir());
  if (options.headless && options.screenshot.empty()) {
    if (boot) boot(engine);
    return Finish(options, RunHeadless(engine, options));
  }
  SdlRunner runner(options);
  if (!runner.Open(engine)) {
    ReportStartFailure(options, "no window could be opened: the game cannot show anything");
    return 1;
  }
  if (boot) boot(engine);
  return Finish(options, runner.Run(engine));
}

}  // namespace engine
