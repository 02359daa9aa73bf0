// One physics step of a level-sized world through the engine, against the same bodies stepped
// in bare Box2D, at 10, 100, 1,000 and 10,000 static cells (a level has about 200): static
// 120-unit cells (ground rows, walls and ledges) under a four-deep object hierarchy as the game
// builds them, and five hero-sized dynamic boxes that walk back and forth (velocity set every
// step, so they never sleep) and touch the ground.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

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

/// Cell centres in canvas units: two full ground rows, then walls and ledges above them.
std::vector<engine::Vec2> LevelCells(int count) {
  std::vector<engine::Vec2> cells;
  for (int row = 0; static_cast<int>(cells.size()) < count; ++row)
    for (int col = 0; col < 16 && static_cast<int>(cells.size()) < count; ++col)
      if (row < 2 || col % 3 == row % 3) cells.push_back({60.0f + col * 120, 60.0f + row * 120 - 240});
  return cells;
}

engine::Vec2 WalkerStart(int i) { return {200.0f + i * 300, 55}; }

/// Walkers turn every 100 steps so they stay on the level.
float WalkSpeed(int step) { return ((step / 100) % 2 ? -1500.0f : 1500.0f) * kDt; }

void EngineStep(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Engine eng;
  auto& world = eng.AddSystem<engine::PhysicsWorld>();
  engine::GameObject* level = eng.CreateObject("Canvas")->CreateChild("Play")->CreateChild("Level")->CreateChild("main_level_1");
  for (engine::Vec2 c : LevelCells(static_cast<int>(state.range(0)))) {
    engine::GameObject* cell = level->CreateChild("Ground");
    cell->transform().SetLocalPosition(c);
    cell->AddComponent<engine::BoxCollider2D>()->SetSize({120, 120});
  }
  std::vector<engine::Rigidbody2D*> walkers;
  for (int i = 0; i < kWalkers; ++i) {
    engine::GameObject* hero = level->parent()->CreateChild("Hero");
    hero->transform().SetLocalPosition(WalkerStart(i));
    auto* rb = hero->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(3);
    rb->SetFreezeRotation(true);
    hero->AddComponent<engine::BoxCollider2D>()->SetSize({75, 110});
    walkers.push_back(rb);
  }
  int step = 0;
  for (auto _ : state) {
    for (auto* rb : walkers) rb->SetVelocity({WalkSpeed(step), rb->velocity().y});
    world.FixedStep(eng, kDt);
    ++step;
  }
  benchmark::DoNotOptimize(walkers.front()->transform().position());
}

void BareBox2DStep(benchmark::State& state) {
  b2World world({0, engine::kGravityY});
  for (engine::Vec2 c : LevelCells(static_cast<int>(state.range(0)))) {
    b2BodyDef def;
    def.position = {c.x * engine::kMetresPerUnit, c.y * engine::kMetresPerUnit};
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(60 * engine::kMetresPerUnit, 60 * engine::kMetresPerUnit);
    body->CreateFixture(&box, 1);
  }
  std::vector<b2Body*> walkers;
  for (int i = 0; i < kWalkers; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.gravityScale = 3;
    engine::Vec2 p = WalkerStart(i);
    def.position = {p.x * engine::kMetresPerUnit, p.y * engine::kMetresPerUnit};
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(37.5f * engine::kMetresPerUnit, 55 * engine::kMetresPerUnit);
    body->CreateFixture(&box, 1);
    walkers.push_back(body);
  }
  std::vector<b2Vec2> positions(kWalkers);
  int step = 0;
  for (auto _ : state) {
    for (b2Body* b : walkers) b->SetLinearVelocity({WalkSpeed(step), b->GetLinearVelocity().y});
    world.Step(kDt, engine::kVelocityIterations, engine::kPositionIterations);
    for (int i = 0; i < kWalkers; ++i) positions[i] = walkers[i]->GetPosition();  // to draw them
    ++step;
  }
  benchmark::DoNotOptimize(positions.data());
}

}  // namespace

BENCHMARK(EngineStep)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2DStep)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
