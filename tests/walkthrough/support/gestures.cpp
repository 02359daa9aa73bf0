/*
 * Scripts longer gestures as input events with frames run between them. Drag and Pinch spread a
 * movement over evenly spaced steps, while RunAlong reads the hero's place and jump state before
 * each frame to decide when to press the jump key. Entering a level goes through the level select,
 * and the path helpers then locate objects and texts in the level being played. The touch and key
 * calls only queue a change of input; the frame run after them is what lets the game act on it.
 */
#include "walkthrough/support/gestures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "level/game_mgr.h"
#include "walkthrough/support/play.h"

namespace lumatoy::test {

namespace {

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// At least one step, so that a gesture of 0 s still moves to its end point; 0.25 s gives 15 steps.
int FramesOf(float seconds) { return std::max(1, static_cast<int>(seconds * 60 + 0.5f)); }

}  // namespace

void EnterFromLevelSelect(GameRunner& runner, int level) {
  StartAtLevelSelect(runner, level);
  // Each page has ten rows, numbered from zero: level 10 is Item9 and level 11 is Item0 again.
  // This relies on the select opening at the page of the highest level reached.
  ASSERT_TRUE(runner.Click("Canvas/Panels/LevelPanel/Grid/Item" + std::to_string((level - 1) % 10) +
                           "/Btn"));
  runner.Wait(0.5f);  // the fade-in frees the hero
  ASSERT_EQ(runner.game().m_CurLevel, level);
  ASSERT_TRUE(runner.PanelShown("GamePanel"));
  ASSERT_NE(runner.hero(), nullptr);
}

void Drag(GameRunner& runner, engine::Vec2 from, engine::Vec2 to, float seconds, int finger) {
  engine::Input& input = runner.input();
  input.TouchDown(finger, from);
  runner.Frames(1);
  const int steps = FramesOf(seconds);
  for (int i = 1; i <= steps; ++i) {
    input.TouchMove(finger, Lerp(from, to, static_cast<float>(i) / steps));
    runner.Frames(1);
  }
  input.TouchUp(finger, to);
  runner.Frames(1);
}

int RunAlong(GameRunner& runner, engine::Key direction, const std::vector<Jump>& jumps,
             float seconds) {
  GameMgr& game = runner.game();
  const int start = game.m_CurLevel;
  engine::Input& input = runner.input();
  input.PressKey(direction);
  size_t next = 0;
  // Frames count from 0, so -1 means that nothing is scheduled.
  int airJumpFrame = -1, releaseFrame = -1;
  const bool left = direction == engine::Key::A;
  // Places are along the level: a scroll of the play container does not move them.
  engine::Transform& level = game.gameObject().transform();
  const float origin = level.position().x;
  for (int frame = 0; frame < static_cast<int>(seconds * 60) && game.m_CurLevel == start; ++frame) {
    if (frame == releaseFrame) input.ReleaseKey(engine::Key::W);
    bool jumpNow = frame == airJumpFrame;
    // Taking off the container's shift gives the place along the level: a hero at 500 after a
    // scroll of -200 is at 700.
    float x = runner.heroPos().x - (level.position().x - origin);
    bool passed = next < jumps.size() && (left ? x <= jumps[next].x : x >= jumps[next].x);
    // A jump that is not yet allowed stays next in line and is tried again on later frames. The
    // releaseFrame test keeps the key up for one whole frame between presses: pressed at frame 10
    // and released at 11, it can go down again at 12.
    if (passed && releaseFrame < frame && !game.m_IsJump && game.m_CanJump > 0) {
      jumpNow = true;
      if (jumps[next].airDelay > 0)
        airJumpFrame = frame + static_cast<int>(jumps[next].airDelay * 60);
      ++next;
    }
    if (jumpNow) {
      input.PressKey(engine::Key::W);
      releaseFrame = frame + 1;
    }
    runner.Frames(1);
    if (std::getenv("LUMATOY_WALK_TRACE"))
      std::printf("t=%.2f hero=(%.2f, %.3f) inAir=%d jumps=%d level=%d\n", frame / 60.0,
                  runner.heroPos().x, runner.heroPos().y, game.m_IsJump, game.m_CanJump,
                  game.m_CurLevel);
  }
  input.ReleaseKey(direction);
  // The loop can end in the frame between a jump press and its release, so the jump key is let go
  // here as well.
  input.ReleaseKey(engine::Key::W);
  runner.Frames(2);
  return game.m_CurLevel;
}

engine::Vec2 CenterOf(GameRunner& runner, const std::string& path) {
  engine::GameObject* object = runner.Find(path);
  EXPECT_NE(object, nullptr) << "nothing shown at " << path;
  if (!object) return {};
  engine::Vec2 corners[4];
  object->transform().GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool DragObject(GameRunner& runner, const std::string& path, engine::Vec2 delta, float seconds) {
  // Checked here because CenterOf returns the origin for a missing object, and the drag would then
  // start from there.
  if (!runner.Find(path)) {
    ADD_FAILURE() << "nothing to drag at " << path;
    return false;
  }
  engine::Vec2 from = CenterOf(runner, path);
  Drag(runner, from, {from.x + delta.x, from.y + delta.y}, seconds);
  return true;
}

void Pinch(GameRunner& runner, engine::Vec2 center, float startGap, float endGap, float seconds) {
  engine::Input& input = runner.input();
  // Finger 0 is on the left and finger 1 on the right, each half the gap from the centre: a gap of
  // 200 about x 900 gives 800 and 1000.
  auto at = [&](int finger, float gap) {
    float side = finger == 0 ? -0.5f : 0.5f;
    return engine::Vec2{center.x + side * gap, center.y};
  };
  input.TouchDown(0, at(0, startGap));
  input.TouchDown(1, at(1, startGap));
  runner.Frames(1);
  const int steps = FramesOf(seconds);
  for (int i = 1; i <= steps; ++i) {
    float gap = startGap + (endGap - startGap) * static_cast<float>(i) / steps;
    // Both fingers move before the frame runs, so the game sees one gap per frame rather than a
    // half-finished change.
    input.TouchMove(0, at(0, gap));
    input.TouchMove(1, at(1, gap));
    runner.Frames(1);
  }
  input.TouchUp(0, at(0, endGap));
  input.TouchUp(1, at(1, endGap));
  runner.Frames(1);
}

std::string TextOf(GameRunner& runner, const std::string& path) {
  engine::GameObject* object = runner.Find(path);
  EXPECT_NE(object, nullptr) << "no text shown at " << path;
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  // An object without a Text component gives an empty string and no failure, unlike a missing
  // object.
  return text ? text->text() : std::string();
}

std::string LevelPath(GameRunner& runner) {
  engine::GameObject& mgr = runner.game().gameObject();
  // Inactive children are skipped and the first active one is taken. The path ends in a slash so
  // that callers can append an object's name.
  for (auto& child : mgr.children())
    if (child->activeSelf()) return child->Path() + "/level/";
  ADD_FAILURE() << "no level content under " << mgr.Path();
  return "";
}

}  // namespace lumatoy::test
