/*
 * Plays the later levels through simulated clicks, touches and held keys, and reads the outcome
 * back from the running game. Entry goes by StartAtLevelSelect, then the page arrows, then the
 * row. Go and WalkTo are thin layers over WalkUntil, which steps the game frame by frame and
 * compares the hero's place with the next jump. Paths of level objects are built from the current
 * level number, so they hold only while that level is on.
 */
#include "walkthrough/support/later_play.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "level/game_mgr.h"
#include "walkthrough/support/play.h"

namespace lumatoy::test {

namespace {
constexpr const char* kLevelPanel = "Canvas/Panels/LevelPanel/";
constexpr const char* kGamePanel = "Canvas/Panels/GamePanel/";
// The first level of the ten-level page that holds `level`: 10 gives 1, 11 gives 11, 27 gives 21.
int PageStart(int level) { return 10 * ((level - 1) / 10) + 1; }
}  // namespace

void EnterFromLevelSelect(GameRunner& runner, int level, int maxLevel, const std::function<void()>& beforeTap) {
  StartAtLevelSelect(runner, maxLevel);
  // The level select opens on the page of the highest level reached.
  for (int page = PageStart(maxLevel); page > PageStart(level); page -= 10)
    runner.Click(std::string(kLevelPanel) + "btn_Left");
  // At most one of the two loops clicks. With maxLevel 27 and level 5 the first one runs for 21
  // and 11 and stops at 1, two clicks to the left.
  for (int page = PageStart(maxLevel); page < PageStart(level); page += 10)
    runner.Click(std::string(kLevelPanel) + "btn_Right");
  if (beforeTap) beforeTap();
  // Rows count from 0 on every page: level 20 is Item9, level 21 is Item0.
  runner.Click(std::string(kLevelPanel) + "Grid/Item" + std::to_string((level - 1) % 10) + "/Btn");
  runner.Wait(0.5f);  // the fade-in frees the hero
}

// The centre is the midpoint of corners 0 and 2. EXPECT_NE does not stop the test, so a missing
// object needs the early return, and the caller goes on with a default point.
engine::Vec2 CentreOf(GameRunner& runner, const std::string& path) {
  engine::GameObject* object = runner.Find(path);
  EXPECT_NE(object, nullptr) << "not shown: " << path;
  if (!object) return {};
  engine::Vec2 corners[4];
  object->transform().GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

void DragFinger(GameRunner& runner, engine::Vec2 from, engine::Vec2 to, int steps) {
  engine::Input& input = runner.input();
  input.TouchDown(0, from);
  runner.Frames(1);
  // Each move gets a frame of its own, so the game sees the points in between. At the last step t
  // is 1, which puts the finger on `to` before it is lifted.
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    input.TouchMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    runner.Frames(1);
  }
  input.TouchUp(0, to);
  runner.Frames(1);
}

void HoldControl(GameRunner& runner, const std::string& name, float seconds) {
  runner.Hold(std::string(kGamePanel) + name, seconds);
}

// A panel that does not come up in time is reported by the return value; asserting on it is left
// to the caller.
bool OpenPause(GameRunner& runner) {
  runner.Click(std::string(kGamePanel) + "btn_Stop");
  return runner.WaitUntil([&] { return runner.PanelShown("StopPanel"); }, 1);
}

bool ClosePause(GameRunner& runner) {
  runner.Click("Canvas/Panels/StopPanel/Card/btn_Resume");
  return runner.WaitUntil([&] { return !runner.PanelShown("StopPanel"); }, 1);
}

int WalkUntilLevelChanges(GameRunner& runner, engine::Key key, float seconds) {
  GameMgr& game = runner.game();
  const int start = game.m_CurLevel;
  runner.HoldKeyUntil(key, [&] { return game.m_CurLevel != start; }, seconds);
  runner.Frames(2);
  return game.m_CurLevel;
}

// Only jumps[next] is compared, so the jumps must be listed in the order the hero reaches them.
bool WalkUntil(GameRunner& runner, engine::Key key, const std::vector<Jump>& jumps, const std::function<bool()>& done,
               float seconds) {
  GameMgr& game = runner.game();
  const int start = game.m_CurLevel;
  engine::Input& input = runner.input();
  const bool left = key == engine::Key::A;
  input.PressKey(key);
  size_t next = 0;
  int releaseFrame = -1;
  bool reached = false;
  // A second counts as 60 frames, so 8 seconds allow 480 passes. A level change also ends the
  // loop, with `reached` still false.
  for (int frame = 0; frame < static_cast<int>(seconds * 60) && game.m_CurLevel == start; ++frame) {
    if (done()) {
      reached = true;
      break;
    }
    if (frame == releaseFrame) input.ReleaseKey(engine::Key::W);
    float x = runner.heroPos().x;
    bool passed = next < jumps.size() && (left ? x <= jumps[next].x : x >= jumps[next].x);
    // A jump waits for the ground and for the jump the landing gives back.
    if (passed && releaseFrame < frame && !game.m_IsJump && game.m_CanJump > 0) {
      input.PressKey(engine::Key::W);
      // W is down for one frame. Pressed in frame 10, it is released at the top of frame 11, and
      // the next jump can start in frame 12 at the earliest.
      releaseFrame = frame + 1;
      ++next;
    }
    runner.Frames(1);
    if (std::getenv("LUMATOY_WALK_TRACE") && frame % 6 == 0)
      std::printf("t=%.2f hero=(%.2f, %.3f) inAir=%d jumps=%d level=%d\n", frame / 60.0, runner.heroPos().x,
                  runner.heroPos().y, game.m_IsJump, game.m_CanJump, game.m_CurLevel);
  }
  input.ReleaseKey(key);
  // The loop can end right after a jump was pressed, before its release frame came.
  input.ReleaseKey(engine::Key::W);
  runner.Frames(2);
  return reached;
}

// `done` never holds, so only a level change or the time limit ends the walk.
int Go(GameRunner& runner, engine::Key key, const std::vector<Jump>& jumps, float seconds) {
  WalkUntil(runner, key, jumps, [] { return false; }, seconds);
  return runner.game().m_CurLevel;
}

bool WalkTo(GameRunner& runner, engine::Key key, float x, const std::vector<Jump>& jumps, float seconds) {
  const bool left = key == engine::Key::A;
  return WalkUntil(
      runner, key, jumps, [&] { return left ? runner.heroPos().x <= x : runner.heroPos().x >= x; }, seconds);
}

namespace {
engine::Vec2 CentreOfObject(engine::GameObject& object) {
  engine::Vec2 corners[4];
  object.transform().GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}
}  // namespace

// Hidden wheels are left out, and the list is empty when the lock is not found.
std::vector<engine::Vec2> LockWheels(GameRunner& runner) {
  // The wheels are copies of one hidden wheel and share its name: they are told apart by place.
  std::vector<engine::Vec2> wheels;
  if (engine::GameObject* lock = runner.Find(LevelPath("Other/Lock")))
    for (auto& wheel : lock->children())
      if (wheel->activeInHierarchy()) wheels.push_back(CentreOfObject(*wheel));
  std::sort(wheels.begin(), wheels.end(), [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
  return wheels;
}

void DialLock(GameRunner& runner, const std::vector<int>& symbols) {
  std::vector<engine::Vec2> wheels = LockWheels(runner);
  // A mismatch returns here before any tap. The centres are measured once, so the wheels must stay
  // in place while they are tapped.
  ASSERT_EQ(wheels.size(), symbols.size());
  for (size_t i = 0; i < wheels.size(); ++i)
    for (int tap = 0; tap < symbols[i]; ++tap) runner.Tap(wheels[i]);
}

std::string LevelPath(const std::string& inLevel) {
  GameMgr& game = *GameMgr::Instance();
  return game.gameObject().Path() + "/main_level_" + std::to_string(game.m_CurLevel) + "/level/" + inLevel;
}

}  // namespace lumatoy::test
