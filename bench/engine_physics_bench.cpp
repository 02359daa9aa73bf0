// One physics step of a level-like world through the engine, against the same bodies stepped in
// bare Box2D, at 10, 100, 1,000 and 10,000 static cells (a level has about 200). The mix is a
// level's: static 120-unit cells (two ground rows, then walls and ledges) under a four-deep
// object hierarchy as the game builds them; five hero-sized dynamic boxes that walk back and
// forth (velocity set every step, so they never sleep) and touch the ground; a crate resting on
// every 50th ledge (they fall asleep); and one static trigger zone per 100 cells (at least one),
// up to three on the walkers' way and the rest hanging in the air as pickups do.
//
// EngineStep and BareBox2DStep time each world alone. PhysicsRatio steps both worlds in turn
// within one run and reports engine time over Box2D time as "ratio", which stays meaningful on a
// machine loaded by other work.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

constexpr int kWalkers = 5;
constexpr float kDt = 0.02f;
constexpr float kCell = 120;
constexpr engine::Vec2 kWalkerSize{75, 110};
constexpr engine::Vec2 kCrateSize{80, 80};
constexpr engine::Vec2 kSensorSize{60, 60};

struct LevelMix {
  std::vector<engine::Vec2> cells;    // centres, canvas units
  std::vector<engine::Vec2> crates;   // dynamic, resting on ledges
  std::vector<engine::Vec2> sensors;  // static triggers
};

/// Two full ground rows (top at y = 0), then walls and ledges above them; a ledge cell has no
/// cell right above it, so crates and pickups sit there.
LevelMix MakeLevel(int cellCount) {
  LevelMix mix;
  std::vector<engine::Vec2> ledgeTops;
  for (int row = 0; static_cast<int>(mix.cells.size()) < cellCount; ++row)
    for (int col = 0; col < 16 && static_cast<int>(mix.cells.size()) < cellCount; ++col) {
      if (row >= 2 && col % 3 != row % 3) continue;
      engine::Vec2 c{60.0f + col * kCell, 60.0f + row * kCell - 2 * kCell};
      mix.cells.push_back(c);
      if (row >= 2) ledgeTops.push_back({c.x, c.y + kCell / 2});
    }
  for (size_t i = 0; i < ledgeTops.size(); i += 50)
    mix.crates.push_back({ledgeTops[i].x, ledgeTops[i].y + kCrateSize.y / 2});
  // Up to three on the walkers' way along the ground (they walk through them every few
  // steps), the rest hanging above ledges between the crates.
  int sensors = std::max(1, cellCount / 100);
  for (int i = 0; i < std::min(3, sensors); ++i) mix.sensors.push_back({350.0f + i * 500, 55});
  for (size_t i = 25; i < ledgeTops.size() && static_cast<int>(mix.sensors.size()) < sensors;
       i += 50)
    mix.sensors.push_back({ledgeTops[i].x, ledgeTops[i].y + 10 + kSensorSize.y / 2});
  return mix;
}

engine::Vec2 WalkerStart(int i) { return {200.0f + i * 300, 55}; }

/// Walkers turn every 100 steps so they stay on the level.
float WalkSpeed(int step) { return ((step / 100) % 2 ? -1500.0f : 1500.0f) * kDt; }

/// The level built from objects and components, stepped by the engine's physics system.
class EngineLevel {
 public:
  explicit EngineLevel(const LevelMix& mix) {
    engine::Log::SetConsole(false);
    m_World = &m_Engine.AddSystem<engine::PhysicsWorld>();
    engine::GameObject* play = m_Engine.CreateObject("Canvas")->CreateChild("Play");
    engine::GameObject* level = play->CreateChild("Level")->CreateChild("main_level_1");
    for (engine::Vec2 c : mix.cells) AddBox(level, "Ground", c, {kCell, kCell}, false);
    for (engine::Vec2 c : mix.sensors) AddBox(level, "Pickup", c, kSensorSize, true);
    for (engine::Vec2 c : mix.crates) {
      engine::GameObject* crate = AddBox(level, "Crate", c, kCrateSize, false);
      crate->AddComponent<engine::Rigidbody2D>()->SetMass(2);
    }
    for (int i = 0; i < kWalkers; ++i) {
      engine::GameObject* hero = AddBox(play, "Hero", WalkerStart(i), kWalkerSize, false);
      auto* rb = hero->AddComponent<engine::Rigidbody2D>();
      rb->SetGravityScale(3);
      rb->SetFreezeRotation(true);
      m_Walkers.push_back(rb);
    }
  }

  void Step(int step) {
    for (auto* rb : m_Walkers) rb->SetVelocity({WalkSpeed(step), rb->velocity().y});
    m_World->FixedStep(m_Engine, kDt);
  }
  engine::Vec3 firstWalker() const { return m_Walkers.front()->transform().position(); }

 private:
  static engine::GameObject* AddBox(engine::GameObject* parent, const char* name, engine::Vec2 at,
                                    engine::Vec2 size, bool trigger) {
    engine::GameObject* o = parent->CreateChild(name);
    o->transform().SetLocalPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }

  engine::Engine m_Engine;
  engine::PhysicsWorld* m_World = nullptr;
  std::vector<engine::Rigidbody2D*> m_Walkers;
};

/// The same level made directly in Box2D, with the walkers' positions read back each step as
/// a game drawing them would.
class BareLevel {
 public:
  explicit BareLevel(const LevelMix& mix) : m_World({0, engine::kGravityY}) {
    for (engine::Vec2 c : mix.cells) AddBox(b2_staticBody, c, {kCell, kCell}, false);
    for (engine::Vec2 c : mix.sensors) AddBox(b2_staticBody, c, kSensorSize, true);
    for (engine::Vec2 c : mix.crates) {
      b2Body* crate = AddBox(b2_dynamicBody, c, kCrateSize, false);
      b2MassData mass;
      crate->GetMassData(&mass);
      mass.I *= 2 / mass.mass;
      mass.mass = 2;
      crate->SetMassData(&mass);
    }
    for (int i = 0; i < kWalkers; ++i) {
      b2Body* body = AddBox(b2_dynamicBody, WalkerStart(i), kWalkerSize, false);
      body->SetFixedRotation(true);
      body->SetGravityScale(3);
      m_Walkers.push_back(body);
    }
    m_Positions.resize(m_Walkers.size());
  }

  void Step(int step) {
    for (b2Body* b : m_Walkers) b->SetLinearVelocity({WalkSpeed(step), b->GetLinearVelocity().y});
    m_World.Step(kDt, engine::kVelocityIterations, engine::kPositionIterations);
    for (size_t i = 0; i < m_Walkers.size(); ++i) m_Positions[i] = m_Walkers[i]->GetPosition();
  }
  const b2Vec2* positions() const { return m_Positions.data(); }

 private:
  b2Body* AddBox(b2BodyType type, engine::Vec2 at, engine::Vec2 size, bool sensor) {
    b2BodyDef def;
    def.type = type;
    def.position = {at.x * engine::kMetresPerUnit, at.y * engine::kMetresPerUnit};
    b2Body* body = m_World.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(size.x / 2 * engine::kMetresPerUnit, size.y / 2 * engine::kMetresPerUnit);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1;
    fixture.friction = 0.4f;
    fixture.isSensor = sensor;
    body->CreateFixture(&fixture);
    return body;
  }

  b2World m_World;
  std::vector<b2Body*> m_Walkers;
  std::vector<b2Vec2> m_Positions;
};

void EngineStep(benchmark::State& state) {
  EngineLevel level(MakeLevel(static_cast<int>(state.range(0))));
  int step = 0;
  for (auto _ : state) level.Step(step++);
  benchmark::DoNotOptimize(level.firstWalker());
}

void BareBox2DStep(benchmark::State& state) {
  BareLevel level(MakeLevel(static_cast<int>(state.range(0))));
  int step = 0;
  for (auto _ : state) level.Step(step++);
  benchmark::DoNotOptimize(level.positions());
}

/// Both worlds step by step in turn, each step timed alone, so load from elsewhere falls on both.
void PhysicsRatio(benchmark::State& state) {
  LevelMix mix = MakeLevel(static_cast<int>(state.range(0)));
  EngineLevel engineLevel(mix);
  BareLevel bareLevel(mix);
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, bareTime{};
  int step = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engineLevel.Step(step);
    auto t1 = Clock::now();
    bareLevel.Step(step);
    auto t2 = Clock::now();
    engineTime += t1 - t0;
    bareTime += t2 - t1;
    ++step;
  }
  benchmark::DoNotOptimize(engineLevel.firstWalker());
  benchmark::DoNotOptimize(bareLevel.positions());
  double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / step;
  double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / step;
  state.counters["engine_us"] = engineUs;
  state.counters["box2d_us"] = bareUs;
  state.counters["ratio"] = bareUs > 0 ? engineUs / bareUs : 0;
  state.counters["bodies"] =
      static_cast<double>(mix.cells.size() + mix.crates.size() + mix.sensors.size() + kWalkers);
}

}  // namespace

BENCHMARK(EngineStep)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2DStep)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsRatio)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
