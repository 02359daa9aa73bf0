// Fixed steps come from accumulated scaled time; time scale 0 stops scaled time and fixed steps
// while unscaled time runs on.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/support/recorder.h"

namespace engine::testing {
namespace {

// Counts both kinds of update and keeps the delta time last seen in a fixed one.
struct Counter : Component {
  LUMATOY_COMPONENT(Counter)
 public:
  int fixed = 0, updates = 0;
  float fixedDelta = 0;
  void FixedUpdate() override {
    ++fixed;
    // During a fixed step deltaTime() gives the step's length, not the frame's, which the test
    // checks against 0.02.
    fixedDelta = engine().time().deltaTime();
  }
  void Update() override { ++updates; }
};

// Frames of one length at one time scale, with the fixed steps and the scaled seconds they must
// add up to.
struct StepCase {
  float timeScale;
  float frame;
  int frames;
  int expectedSteps;
  double expectedScaledTime;
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, StepsFollowScaledTime) {
  const StepCase& c = GetParam();
  Engine engine;
  Counter* counter = engine.CreateObject("C")->AddComponent<Counter>();
  engine.time().SetTimeScale(c.timeScale);
  for (int i = 0; i < c.frames; ++i) engine.Frame(c.frame);
  EXPECT_EQ(counter->fixed, c.expectedSteps);
  // Update runs once a frame whatever the scale, even when paused.
  EXPECT_EQ(counter->updates, c.frames);
  EXPECT_NEAR(engine.time().time(), c.expectedScaledTime, 1e-4);
  EXPECT_NEAR(engine.time().unscaledTime(), c.frame * c.frames, 1e-4);
  // Without a fixed step the delta was never recorded and is still 0.
  if (c.expectedSteps > 0) {
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
  }
}

// Steps are frame * frames * scale / 0.02: four frames of 0.05 s make 0.2 s and 10 steps, and 50
// frames of 0.02 s at half speed make 0.5 s and 25. The totals are whole multiples of the step, so
// an accumulator that lost a sliver to rounding would end one short.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(StepCase{1, 0.02f, 50, 50, 1.0},      // one step a frame
                                           StepCase{1, 1 / 60.0f, 60, 50, 1.0},  // steps skip frames
                                           StepCase{1, 0.05f, 4, 10, 0.2},       // several a frame
                                           StepCase{2, 0.01f, 50, 50, 1.0},      // double speed
                                           StepCase{0, 0.02f, 50, 0, 0.0},       // paused
                                           StepCase{0.5f, 0.02f, 50, 25, 0.5}));

TEST(FrameTime, PausingAndResumingKeepsTheRemainder) {
  Engine engine;
  Counter* counter = engine.CreateObject("C")->AddComponent<Counter>();
  engine.Frame(0.03f);  // one step, 0.01 s left over
  engine.time().SetTimeScale(0);
  // Ten paused frames add 0.3 s of unscaled time, enough for 15 steps if it leaked into the
  // accumulator.
  for (int i = 0; i < 10; ++i) engine.Frame(0.03f);
  EXPECT_EQ(counter->fixed, 1);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.03f);
  engine.time().SetTimeScale(1);
  // 0.01 s kept from before the pause plus 0.01 s now makes 0.02 s; had the remainder been
  // dropped, no step would run.
  engine.Frame(0.01f);  // completes the second step
  EXPECT_EQ(counter->fixed, 2);
}

TEST(FrameTime, BadDurationsAndScalesCannotPoisonTheClocks) {
  Engine engine;
  engine.Frame(std::nanf(""));
  engine.Frame(-1);
  engine.time().SetTimeScale(std::nanf(""));
  EXPECT_EQ(engine.time().timeScale(), 0);
  engine.time().SetTimeScale(-3);
  EXPECT_EQ(engine.time().timeScale(), 0);
  engine.time().SetTimeScale(1);
  engine.Frame(10);  // a stall counts as the longest accepted frame
  // The clock equals one capped frame exactly, so the NaN and the negative frame added nothing.
  EXPECT_FLOAT_EQ(engine.time().unscaledTime(), Time::kMaximumDeltaTime);
  // The bad frames still count as frames, though they carry no time.
  EXPECT_EQ(engine.time().frameCount(), 3);
}

TEST(FrameTime, SystemsRunInFrameOrder) {
  struct Probe : EngineSystem {
    Journal* log;
    explicit Probe(Journal* l) : log(l) {}
    void BeginFrame(Engine&) override { log->push_back("Begin"); }
    void FixedStep(Engine&, float) override { log->push_back("Step"); }
    void LateFrame(Engine&) override { log->push_back("Late"); }
    void EndFrame(Engine&) override { log->push_back("End"); }
  };
  // Declared before the engine, so it outlives the probe and the recorder that write to it.
  Journal log;
  Engine engine;
  engine.AddSystem<Probe>(&log);
  engine.CreateObject("A")->AddComponent<Recorder>(&log);
  // Drops what the recorder noted while it was being added, leaving only the frame.
  log.clear();
  // Exactly one fixed step long, so the step entries appear once. The component's FixedUpdate
  // comes before the systems' FixedStep.
  engine.Frame(0.02f);
  EXPECT_EQ(log, (Journal{"Begin", "A.Start", "A.FixedUpdate", "Step", "A.Update", "Late", "End"}));
  EXPECT_NE(engine.GetSystem<Probe>(), nullptr);
}

TEST(FrameTime, ASystemAddedByAnotherDuringTheFrameJoinsSafely) {
  // A callback run by a system (a reply handler, a tween's end) may install a service.
  struct Late : EngineSystem {
    int* runs;
    explicit Late(int* r) : runs(r) {}
    void EndFrame(Engine&) override { ++*runs; }
  };
  struct Installer : EngineSystem {
    int* runs;
    explicit Installer(int* r) : runs(r) {}
    void BeginFrame(Engine& engine) override {
      // Each call adds one more system of the same type instead of replacing the last, while the
      // engine is still going through its list.
      for (int i = 0; i < 16; ++i) engine.AddSystem<Late>(runs);  // forces the list to grow
    }
  };
  int runs = 0;
  Engine engine;
  engine.AddSystem<Installer>(&runs);
  engine.AddSystem<Late>(&runs);
  engine.Frame(0.01f);
  // The 16 systems added in BeginFrame already get this frame's EndFrame, together with the one
  // added beforehand: 16 + 1.
  EXPECT_EQ(runs, 17);
}

}  // namespace
}  // namespace engine::testing
