#pragma once
// A current engine that can run the grid builder: a component registry with the engine's
// canvas and physics components, the builder templates of the repository's content/editor, and
// a fresh temporary folder for level files.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "level/authoring/grid_manager.h"
#include "support/headless_game.h"

namespace lumatoy::test {

class BuilderFixture : public ::testing::Test {
 protected:
  BuilderFixture();
  ~BuilderFixture() override;

  engine::Engine& engine() { return m_Game.engine(); }
  engine::ComponentRegistry& registry() { return m_Game.registry(); }
  const std::string& levelDir() const { return m_LevelDir; }
  /// Writes `text` as "Level_<level>.json" in the level folder.
  void WriteLevel(int level, const std::string& text);
  /// A builder on a 1920 x 1080 root reading levels from the level folder.
  GridManager& MakeBuilder(int level);
  /// `text` as a level file of a 18 x 9 grid holding `entries` (a JSON array's inside).
  static std::string LevelWith(const std::string& entries);

 private:
  HeadlessGame m_Game{"builder", false};  // the engine starts with the console quiet
  std::string m_LevelDir;
};

}  // namespace lumatoy::test
