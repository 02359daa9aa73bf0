#pragma once
// A current engine with the real game scene (GameMgr, panel manager, sound) over temporary
// content and data folders, real physics, tweens and input. Tests write the level templates
// and tables they need, build the scene and drive frames.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/scripted_device.h"
#include "level/game_mgr.h"
#include "support/error_log.h"
#include "support/headless_game.h"

namespace lumatoy::test {

class GameFixture : public ::testing::Test {
 private:
  ErrorLog m_Log;  // first, so it hears the whole run
  HeadlessGame m_Game{"level"};

 protected:
  GameFixture();
  ~GameFixture() override;

  /// A level template with the standard groups (Key, Ground with one 120-wide tile, Text,
  /// Other, Door); `extra` objects join the "level" node.
  void WriteLevel(int level, GameType type = GameType::maozi, const nlohmann::json& extra = nlohmann::json::array());
  void WriteTable(const std::string& fileName, const std::string& text);
  /// The game's own panel templates, interface texts and hero template from the source tree,
  /// so the real game panel and pause panel can be shown.
  void WritePanels();
  /// The source template content/templates/<folder><name>.json as its bundle.
  void WriteSourceTemplate(const std::string& folder, const std::string& name);
  engine::ScriptedDevice& device() { return m_Game.device(); }
  /// Builds the game scene (after the content it reads at creation is written).
  void Build();
  GameMgr& game() { return *GameMgr::Instance(); }
  engine::Engine& engine() { return m_Game.engine(); }
  engine::Input& input() { return *engine().GetSystem<engine::Input>(); }
  /// The play container "Game".
  engine::GameObject* container();
  /// The hero from the real template, under the play container, with its feet at `feet`.
  engine::GameObject* CreateHero(engine::Vec2 feet);
  /// A static solid block tagged "Ground", under the play container.
  engine::GameObject* AddBlock(engine::Vec2 center, engine::Vec2 size, const std::string& tag = "Ground",
                               bool trigger = false);
  void Frames(int count, float dt = 1.0f / 60.0f) { m_Game.Frames(count, dt); }
  /// Seconds of frames at 60 per second.
  void Seconds(float seconds) { m_Game.Seconds(seconds); }

  /// Level reports (id, type, count) sent since the fixture started.
  std::vector<std::array<int, 3>> reports;
  std::vector<std::string>& errors = m_Log.lines;
};

}  // namespace lumatoy::test
