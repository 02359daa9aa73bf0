/*
 * Starts a game with chosen progress and steers the hero with simulated keys. StartAtLevelSelect
 * writes the saved progress, ClickLevelRow enters a level, and Walk then advances it frame by
 * frame until the level number changes or the time is up.
 */
#include "walkthrough/support/play.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/game_mgr.h"

namespace lumatoy::test {

void StartAtLevelSelect(GameRunner& runner, int maxLevel) {
  runner.Launch();
  // Both values are written before the second launch, so that launch starts with them in place.
  PrefsUtil::SetBool(PrefsKeys::FirstMainLogin, false);
  PrefsUtil::SetInt(PrefsKeys::MainMaxLevel, maxLevel);
  runner.Launch();
  ASSERT_TRUE(runner.PanelShown("MainPanel"));
  runner.Click("Canvas/Panels/MainPanel/Btn/btn_Main");
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("LevelPanel"); }, 1));
}

void ClickLevelRow(GameRunner& runner, int level) {
  runner.Click("Canvas/Panels/LevelPanel/Grid/Item" + std::to_string(level - 1) + "/Btn");
  runner.Wait(0.5f);  // the fade-in frees the hero
}

int Walk(GameRunner& runner, engine::Key direction, const std::vector<Jump>& jumps, float seconds) {
  GameMgr& game = runner.game();
  const int start = game.m_CurLevel;
  engine::Input& input = runner.input();
  input.PressKey(direction);
  size_t next = 0;
  // No frame is -1, so neither event fires until a jump sets it.
  int airJumpFrame = -1, releaseFrame = -1;
  for (int frame = 0; frame < static_cast<int>(seconds * 60) && game.m_CurLevel == start; ++frame) {
    if (frame == releaseFrame) input.ReleaseKey(engine::Key::W);
    bool jumpNow = frame == airJumpFrame;
    float x = runner.heroPos().x;
    bool passed = next < jumps.size() && (direction == engine::Key::A ? x <= jumps[next].x : x >= jumps[next].x);
    if (passed && releaseFrame < frame && !game.m_IsJump) {  // a jump waits for the ground
      jumpNow = true;
      // The second press is planned in frames: a jump in frame 40 with airDelay 0.25 presses W
      // again in frame 55, without the ground check.
      if (jumps[next].airDelay > 0) airJumpFrame = frame + static_cast<int>(jumps[next].airDelay * 60);
      ++next;
    }
    if (jumpNow) {
      input.PressKey(engine::Key::W);
      // Releasing W one frame later lets the next press count as a new one.
      releaseFrame = frame + 1;
    }
    runner.Frames(1);
    if (std::getenv("LUMATOY_WALK_TRACE") && (frame % 6 == 0 || std::getenv("LUMATOY_WALK_TRACE")[0] == '2'))
      std::printf("t=%.2f hero=(%.2f, %.3f) inAir=%d jumps=%d level=%d\n", frame / 60.0, runner.heroPos().x,
                  runner.heroPos().y, game.m_IsJump, game.m_CanJump, game.m_CurLevel);
  }
  input.ReleaseKey(direction);
  // W may still be down if the level changed in the frame of a jump.
  input.ReleaseKey(engine::Key::W);
  runner.Frames(2);
  return game.m_CurLevel;
}

}  // namespace lumatoy::test
