#pragma once
// The real game scene over temporary content: the game's own draw-line panel, line, ball and
// finish templates (read from the source tree), stand-in draw-line levels written by the test,
// physics, tweens, the canvas with its pointer routing, and the recording audio backend.
// Fingers are fed in play-area units, or in pixels of a screen of a given size.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "level/game_mgr.h"
#include "support/error_log.h"
#include "support/headless_game.h"

namespace lumatoy {
class DrawLinePanel;
class LinesDrawer;
}  // namespace lumatoy

namespace lumatoy::test {

class DrawLineFixture : public ::testing::Test {
 private:
  ErrorLog m_Log;  // first, so it hears the whole run
  HeadlessGame m_Game{"drawline"};
  bool m_Built = false;

 protected:
  DrawLineFixture();
  ~DrawLineFixture() override;

  /// A level whose root carries DrawLineLevels, with the ball's and the finish's markers at
  /// `ball` and `finish`, a hidden hint drawing and the `extra` objects (play-area units).
  void WriteLevel(int level, engine::Vec2 ball, engine::Vec2 finish,
                  const nlohmann::json& extra = nlohmann::json::array());
  /// Builds the scene, enters draw-line level `level` as the level select does, and lets the
  /// level's first frame run.
  void EnterLevel(int level);

  /// A static block (play-area units, centre and size) for `extra`.
  static nlohmann::json Block(engine::Vec2 centre, engine::Vec2 size);

  void Down(engine::Vec2 p);
  void Move(engine::Vec2 p);
  void Up(engine::Vec2 p);
  /// Down at the first point, one move a frame through the rest, up at the last.
  void Stroke(const std::vector<engine::Vec2>& points);
  /// The play-area point a finger at pixel `pixel` of a `screen`-sized screen reaches.
  engine::Vec2 FromScreen(engine::Vec2 pixel, engine::Vec2Int screen);
  void Frames(int count, float dt = 1.0f / 60) { m_Game.Frames(count, dt); }
  /// Counts the raises of a main-bus event from now on (in `raised`).
  void Watch(const std::string& name);

  engine::Engine& engine() { return m_Game.engine(); }
  GameMgr& game() { return *GameMgr::Instance(); }
  DrawLinePanel& panel();
  LinesDrawer& drawer();
  /// The line objects under the drawing layer.
  std::vector<engine::GameObject*> Lines();
  engine::GameObject* ball() { return game().m_Player.Get(); }
  engine::GameObject* finish() { return game().m_Finish.Get(); }

  std::map<std::string, int> raised;
  std::vector<std::string>& errors = m_Log.lines;
};

}  // namespace lumatoy::test
