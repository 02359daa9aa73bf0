// Frame cost with many updating components, and the cost of building a large template.

#include <benchmark/benchmark.h>

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_writer.h"
#include "engine/core/engine.h"

namespace {

using namespace engine;

/// A typical small behaviour: reads the clock, moves its object, counts.
struct Spinner : Component {
  LUMATOY_COMPONENT(Spinner)
 public:
  float speed = 90;
  int ticks = 0;
  Vec2 offset{1, 0};
  Ref<GameObject> target;
  void Reflect(FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("ticks", ticks);
    v.Field("offset", offset);
    v.Field("target", target);
  }
  void Update() override {
    // The turn scales with the frame's delta: at speed 90 and a delta of 1/60 s, z grows by 1.5.
    Vec3 e = transform().localEulerAngles();
    e.z += speed * engine().time().deltaTime();
    transform().SetLocalEulerAngles(e);
    ++ticks;
  }
  // Shares the counter with Update, so ticks is the sum of both kinds of call, not a frame count.
  void FixedUpdate() override { ++ticks; }
};

/// 2,000 objects in groups of 20 under 100 parents, each with an updating component.
void BM_FrameWith2000UpdatingObjects(benchmark::State& state) {
  Engine engine;
  for (int g = 0; g < 100; ++g) {
    GameObject* group = engine.CreateObject("Group" + std::to_string(g));
    // The group carries a Spinner too, so 19 children plus the parent make 20 per group, and 100
    // groups make 2,000.
    for (int i = 0; i < 19; ++i) group->CreateChild("Item")->AddComponent<Spinner>();
    group->AddComponent<Spinner>();
  }
  engine.Frame(1 / 60.0f);  // the Starts
  for (auto _ : state) engine.Frame(1 / 60.0f);
  state.counters["objects"] = 2000;
}
BENCHMARK(BM_FrameWith2000UpdatingObjects)->Unit(benchmark::kMicrosecond);

/// A 300-object template: 30 rows of 10 cells, each with a component and a reference.
ObjectTemplate MakeLevelTemplate(Engine& engine) {
  GameObject* root = engine.CreateObject("Level");
  for (int r = 0; r < 29; ++r) {
    GameObject* row = root->CreateChild("Row" + std::to_string(r));
    for (int c = 0; c < 10; ++c) {
      GameObject* cell = row->CreateChild("Cell");
      cell->transform().SetAnchoredPosition({c * 120.0f, r * 120.0f});
      cell->transform().SetSizeDelta({120, 120});
      auto* spinner = cell->AddComponent<Spinner>();
      // The reference points to the cell's own parent, so it stays inside the tree that becomes
      // the template.
      spinner->target = row;
    }
  }
  for (int i = 0; i < 10; ++i) root->CreateChild("Extra");
  // The tree must still be alive while it is written; it is destroyed afterwards so that it does
  // not stay in the engine being timed.
  ObjectTemplate level = WriteTemplate(*root, "bench_level");
  engine.DestroyImmediate(root);
  return level;
}

void BM_Instantiate300ObjectTemplate(benchmark::State& state) {
  Engine engine;
  // Registered before the template is written or built; the frame benchmark adds its Spinners
  // directly and sets up no registry.
  engine.AddSystem<ComponentRegistry>().Register<Spinner>();
  ObjectTemplate level = MakeLevelTemplate(engine);
  GameObject* holder = engine.CreateObject("Holder");
  for (auto _ : state) {
    GameObject* built = Instantiate(engine, level, holder);
    benchmark::DoNotOptimize(built);
    // Teardown is kept out of the timing, yet must happen in each iteration: otherwise the holder
    // would gain another copy every time and later builds would run in an ever fuller engine.
    state.PauseTiming();
    engine.DestroyImmediate(built);
    state.ResumeTiming();
  }
  state.counters["objects"] = 300;
}
BENCHMARK(BM_Instantiate300ObjectTemplate)->Unit(benchmark::kMicrosecond);

// Times copying a live tree instead of building from a template. The template is a temporary that
// is gone once the original exists, so the loop reads only the original, which stays in the engine
// throughout.
void BM_Clone300ObjectTree(benchmark::State& state) {
  Engine engine;
  engine.AddSystem<ComponentRegistry>().Register<Spinner>();
  GameObject* original = Instantiate(engine, MakeLevelTemplate(engine));
  for (auto _ : state) {
    GameObject* copy = Instantiate(*original);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    engine.DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Clone300ObjectTree)->Unit(benchmark::kMicrosecond);

}  // namespace
