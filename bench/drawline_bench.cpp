// The physics step of a draw-line level with a long drawn line, through the engine and in bare
// Box2D with the same bodies. The level is line_level_4 of the packaged content (the most static
// pieces: plateau, slide, pedestal, slot and post); the line is a zigzag of some 500 points
// drawn through the real line drawer, so its body carries one circle collider per point and an
// edge collider of as many segments. Sleeping is off in both worlds, so every step solves every
// contact of the resting line as the first seconds after a release do.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "drawline/draw_line_finish.h"
#include "drawline/draw_line_player.h"
#include "drawline/line.h"
#include "drawline/lines_drawer.h"
#include "engine/audio/audio_system.h"
#include "engine/content/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_units.h"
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
#include "startup/game_scene.h"
#include "ui/draw_line_panel.h"
#include "ui/ui_mgr.h"

namespace {

using namespace lumatoy;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kLevel = 4;


/// A bare Box2D world holding copies of every body and fixture of `source`, in their state.
std::unique_ptr<b2World> CloneWorld(b2World& source) {
  auto copy = std::make_unique<b2World>(source.GetGravity());
  copy->SetAllowSleeping(false);
  copy->SetContinuousPhysics(source.GetContinuousPhysics());
  for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.gravityScale = b->GetGravityScale();
    def.fixedRotation = b->IsFixedRotation();
    def.enabled = b->IsEnabled();
    b2Body* body = copy->CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      body->CreateFixture(&fd);
    }
  }
  return copy;
}

/// The game in draw-line level 4 with the long line drawn and released.
class LineScene {
 public:
  LineScene()
      : m_Data(std::filesystem::temp_directory_path() /
               ("lumatoy-line-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_Data);
    m_Engine = std::make_unique<engine::Engine>();
    engine::Engine& e = *m_Engine;
    bench::InstallGameServices(e, m_Data);
    PrefsUtil::SetInt(PrefsKeys::LineMaxLevel, kLevel);
    BuildGameScene(e);
    GameMgr* game = GameMgr::Instance();
    game->SetGameType(static_cast<int>(GameType::drawline));
    game->GotoLevel(kLevel);
    UIMgr::Instance()->ShowUI(DrawLinePanel::UIName);
    Dispather::Instance()->TriggerEvent(Config::CreatePlayer);
    Frames(30);
    ready = game->gameObject().childCount() > 0 && game->m_Player && game->m_Finish;
    if (!ready) return;
    // The bench times the physics alone: the ball may not win or reset the level meanwhile.
    game->m_Player->GetComponent<DrawLinePlayer>()->SetEnabled(false);
    game->m_Finish->GetComponent<DrawLineFinish>()->SetEnabled(false);
    DrawZigzag();
    world().native().SetAllowSleeping(false);
    for (int i = 0; i < 150; ++i) world().FixedStep(e, kStep);  // the line lands and settles
    bare = CloneWorld(world().native());  // both benchmarks start from this state
  }
  ~LineScene() {
    m_Engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Data, ec);
  }
  engine::Engine& engine() { return *m_Engine; }
  engine::PhysicsWorld& world() { return *m_Engine->GetSystem<engine::PhysicsWorld>(); }
  int circles = 0;
  bool ready = false;
  std::unique_ptr<b2World> bare;

 private:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_Engine->Frame(kFrame);
  }
  /// Ten legs across the screen between heights 500 and 900, a point about every 9 units.
  void DrawZigzag() {
    auto* drawer = UIMgr::Instance()->panels->GetComponentInChildren<LinesDrawer>();
    engine::PointerEventData e;
    drawer->OnBeginDrag(e);
    for (int leg = 0; leg < 10; ++leg)
      for (int i = 0; i < 50; ++i) {
        float t = i / 50.0f;
        e.position = {100 + (leg + t) * 170, leg % 2 ? 900 - 400 * t : 500 + 400 * t};
        drawer->OnDrag(e);
      }
    if (Line* line = drawer->currentLine.Get()) circles = line->pointCount;
    drawer->OnEndDrag(e);
  }

  std::filesystem::path m_Data;
  std::unique_ptr<engine::Engine> m_Engine;
};

LineScene& Scene() {
  static LineScene scene;
  return scene;
}

void BM_DrawLineEngineStep(benchmark::State& state) {
  LineScene& scene = Scene();
  if (!scene.ready) return state.SkipWithError("line_level_4 is missing from the packaged content");
  for (auto _ : state) scene.world().FixedStep(scene.engine(), kStep);
  state.counters["circles"] = scene.circles;
  state.counters["contacts"] = static_cast<double>(scene.world().native().GetContactCount());
}
BENCHMARK(BM_DrawLineEngineStep)->Unit(benchmark::kMicrosecond);

void BM_DrawLineBareBox2DStep(benchmark::State& state) {
  LineScene& scene = Scene();
  if (!scene.ready) return state.SkipWithError("line_level_4 is missing from the packaged content");
  b2World* world = scene.bare.get();
  for (auto _ : state) world->Step(kStep, engine::kVelocityIterations, engine::kPositionIterations);
  state.counters["bodies"] = world->GetBodyCount();
  state.counters["contacts"] = world->GetContactCount();
}
BENCHMARK(BM_DrawLineBareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
