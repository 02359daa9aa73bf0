/*
 * Plays a level as a list of legs, each a stretch of walking with jumps, and finds and drags the
 * level's own objects. FollowRoute hands the starting level to every RunLeg, so a level change
 * ends both the current leg and the route. LevelObject looks a node up, and ScreenCenter turns it
 * into a point that touches can use.
 */
#include "walkthrough/support/route.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/input/input.h"
#include "level/game_mgr.h"

namespace lumatoy::test {

void EnterLevel(GameRunner& runner, int level) {
  StartAtLevelSelect(runner, level);
  // The level select opens on the page of the highest level reached, ten rows a page.
  runner.Click("Canvas/Panels/LevelPanel/Grid/Item" + std::to_string((level - 1) % 10) + "/Btn");
  runner.Wait(0.5f);  // the fade-in frees the hero
}

namespace {

// The hero walks towards smaller x with A, so the comparison turns round.
bool Passed(engine::Key key, float x, float mark) {
  return key == engine::Key::A ? x <= mark : x >= mark;
}

void RunLeg(GameRunner& runner, const Leg& leg, int startLevel) {
  GameMgr& game = runner.game();
  engine::Input& input = runner.input();
  input.PressKey(leg.key);
  size_t next = 0;
  int airJumpFrame = -1, releaseFrame = -1;
  for (int frame = 0; frame < static_cast<int>(leg.seconds * 60) && game.m_CurLevel == startLevel;
       ++frame) {
    if (frame == releaseFrame) input.ReleaseKey(engine::Key::W);
    float x = runner.heroPos().x;
    // The mark counts only once all jumps have been started. If a jump lies beyond untilX, the
    // hero walks on to it before the leg can end. With NaN the leg runs until the level changes or
    // its time is up.
    if (!std::isnan(leg.untilX) && next == leg.jumps.size() && Passed(leg.key, x, leg.untilX))
      break;
    // A planned air jump skips the ground check below.
    bool jumpNow = frame == airJumpFrame;
    if (next < leg.jumps.size() && Passed(leg.key, x, leg.jumps[next].x) && releaseFrame < frame &&
        !game.m_IsJump && game.m_CanJump > 0) {
      jumpNow = true;  // a jump waits for the ground
      if (leg.jumps[next].airDelay > 0)
        airJumpFrame = frame + static_cast<int>(leg.jumps[next].airDelay * 60);
      ++next;
    }
    if (jumpNow) {
      input.PressKey(engine::Key::W);
      releaseFrame = frame + 1;
    }
    runner.Frames(1);
    if (std::getenv("LUMATOY_WALK_TRACE") &&
        (frame % 6 == 0 || std::getenv("LUMATOY_WALK_TRACE")[0] == '2'))
      std::printf("t=%.2f hero=(%.2f, %.3f) inAir=%d jumps=%d level=%d\n", frame / 60.0,
                  runner.heroPos().x, runner.heroPos().y, game.m_IsJump, game.m_CanJump,
                  game.m_CurLevel);
  }
  input.ReleaseKey(leg.key);
  // Both keys go up however the leg ended, so the next leg starts with none held over.
  input.ReleaseKey(engine::Key::W);
  runner.Frames(2);
}

}  // namespace

int FollowRoute(GameRunner& runner, const std::vector<Leg>& legs) {
  const int start = runner.game().m_CurLevel;
  for (const Leg& leg : legs) {
    // The remaining legs hold places of the level the route started on, so they are not run on
    // another.
    if (runner.game().m_CurLevel != start) break;
    RunLeg(runner, leg, start);
  }
  return runner.game().m_CurLevel;
}

engine::GameObject* LevelObject(GameRunner& runner, const std::string& path) {
  // The level is looked up as the first child of the game object. Without one the lookup gives
  // null and a recorded failure, so callers must check the result.
  engine::GameObject* holder =
      runner.game().gameObject().childCount() ? runner.game().gameObject().GetChild(0) : nullptr;
  engine::GameObject* object = holder ? holder->Find("level/" + path) : nullptr;
  EXPECT_NE(object, nullptr) << "the level has no " << path;
  return object;
}

engine::Vec2 ScreenCenter(engine::GameObject& object) {
  engine::Vec2 corners[4];
  object.transform().GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

void Drag(GameRunner& runner, engine::Vec2 from, engine::Vec2 to, int steps) {
  engine::Input& input = runner.input();
  input.TouchDown(0, from);
  runner.Frames(1);
  for (int i = 1; i <= steps; ++i) {
    // With 15 steps, step 3 lies a fifth of the way along, and step 15 is exactly `to`.
    input.TouchMove(0, from + (to - from) * (static_cast<float>(i) / steps));
    runner.Frames(1);
  }
  input.TouchUp(0, to);
  runner.Frames(2);
}

}  // namespace lumatoy::test
