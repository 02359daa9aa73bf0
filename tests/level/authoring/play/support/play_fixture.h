#pragma once
// Levels 1-5 as the content build composes them, played by the real hero in the real game
// scene (game flow manager, physics, input) over a temporary packaged content folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/key.h"
#include "level/game_mgr.h"
#include "support/headless_game.h"

namespace lumatoy::test {

class PlayFixture : public ::testing::Test {
 protected:
  PlayFixture();
  ~PlayFixture() override;

  /// Enters `level` from the level select's call and puts the hero at the start marker.
  void Enter(int level);
  GameMgr& game() { return *GameMgr::Instance(); }
  /// The level was left forwards (the pass or a trick moved on).
  bool Won() const { return game_const()->m_CurLevel > m_Level; }
  /// How many levels the win moved on: 1, unless a pass was counted twice.
  int LevelsOn() const { return game_const()->m_CurLevel - m_Level; }
  void TearDown() override {
    if (Won()) {
      EXPECT_EQ(LevelsOn(), 1) << "finishing level " << m_Level << " moved on more than one level";
    }
  }
  /// Whether the level's door group is shown.
  bool DoorShown();
  float X();
  float FeetY();

  void Frames(int count) { m_Game.Frames(count); }
  void Wait(float seconds) { m_Game.Seconds(seconds); }
  void Hold(engine::Key key);
  void Release(engine::Key key);
  /// One press of the jump key.
  void Jump();
  /// Runs frames until `done` or `seconds` have passed; false on time-out.
  bool Until(const std::function<bool()>& done, float seconds) { return m_Game.Until(done, seconds); }

 private:
  GameMgr* game_const() const { return GameMgr::Instance(); }
  engine::Engine& engine() { return m_Game.engine(); }
  HeadlessGame m_Game{"play", false};  // the engine starts once the levels are packed
  engine::GameObject* m_Hero = nullptr;
  int m_Level = 0;
};

}  // namespace lumatoy::test
