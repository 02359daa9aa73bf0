// Passing a level: a chime marks it, and a move key held across the door does not walk the hero
// on into the next level until it is pressed anew.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/input/input.h"
#include "level/game_mgr.h"
#include "walkthrough/support/play.h"

namespace lumatoy::test {
namespace {

bool Played(GameRunner& runner, const std::string& clip) {
  const auto& history = runner.engine().GetSystem<engine::AudioSystem>()->nullBackend()->history();
  return std::any_of(history.begin(), history.end(),
                     [&](const engine::AudioPlayRecord& play) { return play.clip == clip; });
}

TEST(LevelPass, IsHeardAndAHeldKeyWaitsToBePressedAgain) {
  GameRunner runner;
  StartAtLevelSelect(runner, 1);
  ClickLevelRow(runner, 1);
  engine::Input& input = runner.input();
  input.PressKey(engine::Key::D);
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.game().m_CurLevel == 2; }, 12));
  EXPECT_TRUE(Played(runner, "pass"));

  runner.Wait(1.5f);  // the fade-in is over and the key is still down
  const float startX = runner.heroPos().x;
  runner.Wait(1);
  EXPECT_NEAR(runner.heroPos().x, startX, 1) << "the key held from level 1 walked the hero on";

  input.ReleaseKey(engine::Key::D);
  runner.Frames(2);
  input.PressKey(engine::Key::D);
  runner.Wait(0.5f);
  input.ReleaseKey(engine::Key::D);
  EXPECT_GT(runner.heroPos().x, startX + 60) << "a fresh press walks again";
}

}  // namespace
}  // namespace lumatoy::test
