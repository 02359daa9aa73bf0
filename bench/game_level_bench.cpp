// Trick levels headless on the packaged content: one frame of play (hero logic, level
// components, physics, tweens, layout) and one level entry (old content removed, template
// instantiated, hero reset). Content comes from <build>/content, beside the bench folder.
// The busy levels (moving boards, blades, falling spikes, a lock) are also timed per fixed
// step: one frame of exactly the physics step, so each iteration is one logic + physics step.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/content/component_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_device.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_system.h"
#include "foundation/dispather.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "bench/bench_game.h"
#include "startup/asset_mgr.h"
#include "startup/bundle_file.h"
#include "startup/template_payload.h"
#include "startup/game_scene.h"
#include "startup/template_payload.h"
#include "ui/ui_mgr.h"

namespace {

using namespace lumatoy;

constexpr float kFrame = 1.0f / 60.0f;


/// The game as a desktop run has it, past its first launch, with levels 1-5 open.
class Game {
 public:
  Game() : m_Data(std::filesystem::temp_directory_path() / ("lumatoy-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_Data);
    m_Engine = std::make_unique<engine::Engine>();
    engine::Engine& e = *m_Engine;
    bench::InstallGameServices(e, m_Data);
    PrefsUtil::SetBool(PrefsKeys::FirstMainLogin, false);
    PrefsUtil::SetInt(PrefsKeys::MainMaxLevel, 5);
    BuildGameScene(e);
    GameMgr::Instance()->SetGameType(0);
  }
  ~Game() {
    m_Engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Data, ec);
  }
  /// Enters `level` the way its row on the level select does.
  void Enter(int level) {
    GameMgr::Instance()->GotoLevel(level);
    UIMgr::Instance()->ShowUI("GamePanel");
    Dispather::Instance()->TriggerEvent(Config::CreatePlayer);
    Frames(30);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_Engine->Frame(kFrame);
  }
  engine::Engine& engine() { return *m_Engine; }
  /// Whether the entered level's content was built (the level number alone says nothing:
  /// a level without content keeps its number while the level select comes back).
  bool HasContent() { return GameMgr::Instance()->gameObject().childCount() > 0; }

 private:
  std::filesystem::path m_Data;
  std::unique_ptr<engine::Engine> m_Engine;
};

/// Enters the level of the benchmark's argument; false (and the benchmark skipped) without content.
bool EnterBenchLevel(Game& game, benchmark::State& state) {
  game.Enter(static_cast<int>(state.range(0)));
  if (game.HasContent()) return true;
  state.SkipWithError("the level has no content");
  return false;
}

void BM_LevelFrame(benchmark::State& state) {
  Game game;
  if (!EnterBenchLevel(game, state)) return;
  // Pressing against the left wall keeps the hero's contacts busy without winning the level.
  game.engine().GetSystem<engine::Input>()->PressKey(engine::Key::A);
  for (auto _ : state) game.engine().Frame(kFrame);
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_LevelEntry(benchmark::State& state) {
  Game game;
  if (!EnterBenchLevel(game, state)) return;
  int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    GameMgr::Instance()->GotoLevel(level);
    game.engine().Frame(kFrame);  // the old content goes at the end of the entry's frame
  }
}
BENCHMARK(BM_LevelEntry)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

// 64 and 80: a number lock; 69: a spike ceiling tweened over the level; 72: a gate tweened on a
// three-screen level; 74: a strip of three screens with two boards on tween sequences; 75: a
// turning blade.
void BusyLevels(benchmark::internal::Benchmark* b) {
  for (int level : {64, 69, 72, 74, 75, 80}) b->Arg(level);
}

void BM_BusyLevelStep(benchmark::State& state) {
  Game game;
  if (!EnterBenchLevel(game, state)) return;
  game.engine().GetSystem<engine::Input>()->PressKey(engine::Key::A);
  const float step = game.engine().time().fixedDeltaTime();
  for (auto _ : state) game.engine().Frame(step);
}
BENCHMARK(BM_BusyLevelStep)->Apply(BusyLevels)->Unit(benchmark::kMicrosecond);

void BM_BusyLevelEntry(benchmark::State& state) {
  Game game;
  if (!EnterBenchLevel(game, state)) return;
  int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    GameMgr::Instance()->GotoLevel(level);
    game.engine().Frame(kFrame);
  }
}
BENCHMARK(BM_BusyLevelEntry)->Apply(BusyLevels)->Unit(benchmark::kMicrosecond);

// The first entry of a level in a run: its bundle is read, checked, inflated and decoded before
// the template is built (later entries find the template loaded).
void BM_BusyLevelFirstEntry(benchmark::State& state) {
  Game game;
  if (!EnterBenchLevel(game, state)) return;
  const int level = static_cast<int>(state.range(0));
  const std::string name = Config::LevelName(GameType::maozi, level);
  AssetMgr* assets = AssetMgr::Instance();
  for (auto _ : state) {
    assets->m_CacheDic.erase(name);
    assets->m_AssetBundleDic.erase(name);
    GameMgr::Instance()->GotoLevel(level);
    game.engine().Frame(kFrame);
  }
}
BENCHMARK(BM_BusyLevelFirstEntry)->Apply(BusyLevels)->Unit(benchmark::kMicrosecond);

// What a bundle's format costs on the way in: a level bundle's bytes (already read) checked,
// inflated when deflated, and its template decoded; argument 2 is 0 stored, 1 deflated.
void BM_LevelBundleDecode(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::string name = Config::LevelName(GameType::maozi, level);
  std::string error;
  const std::string folder = Config::LevelFolder(GameType::maozi, level);
  auto bundle =
      ReadBundleFile(bench::ContentDir() + "/" + AssetMgr::ObjectBundleFile(folder, name), error);
  if (!bundle) return state.SkipWithError(error.c_str());
  const std::vector<uint8_t> bytes =
      EncodeBundle(*bundle, state.range(1) ? BundlePacking::Smallest : BundlePacking::Stored);
  for (auto _ : state) {
    auto decoded = DecodeBundle(bytes, error);
    auto document = DecodeTemplatePayload(decoded->payload, error);
    benchmark::DoNotOptimize(document);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LevelBundleDecode)
    ->ArgsProduct({{64, 69, 72, 74, 75, 80}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
