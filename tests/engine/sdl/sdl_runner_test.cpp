#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_runner.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

struct FocusProbe : Component {
  LUMATOY_COMPONENT(FocusProbe)
 public:
  std::vector<bool> seen;
  void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

void Push(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_WINDOWEVENT) {
    e.window.event = windowEvent;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The real window loop on SDL's dummy video driver: no display is needed.
class SdlRunnerTest : public ::testing::Test {
 protected:
  SdlRunnerTest() {
    Log::SetConsole(false);
    engine.AddSystem<Input>();
    InstallUi(engine);
    options.software = true;
  }
  Engine engine;
  DesktopOptions options;
};

TEST_F(SdlRunnerTest, FocusChangesReachComponentsAndTheWindowCloseQuits) {
  auto* probe = engine.CreateObject("probe")->AddComponent<FocusProbe>();
  SdlRunner runner(options);
  ASSERT_TRUE(runner.Open(engine));
  engine.Frame(0.016f);  // the probe starts: only started components hear about focus
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own opening events
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  Push(SDL_QUIT);
  EXPECT_EQ(runner.Run(engine), 0);
  EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(engine.time().frameCount(), 1);  // the close came before the runner's first frame
}

TEST_F(SdlRunnerTest, RunsTheAskedFramesWithRealFrameTimes) {
  options.frames = 3;
  SdlRunner runner(options);
  ASSERT_TRUE(runner.Open(engine));
  EXPECT_EQ(runner.Run(engine), 0);
  EXPECT_EQ(engine.time().frameCount(), 3);
  EXPECT_GT(engine.time().unscaledTime(), 0.0f);
}

}  // namespace
