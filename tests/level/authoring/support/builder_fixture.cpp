/*
 * Starts an engine with canvas and physics components and makes grid builders that read level
 * files from a temporary folder. A test writes a file with WriteLevel, often around LevelWith's
 * text, and then asks MakeBuilder for that level number. The editor root is global, so the
 * destructor clears it again.
 */
#include "level/authoring/support/builder_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/physics/physics_components.h"
#include "engine/ui/ui_components.h"
#include "startup/asset_mgr.h"

namespace lumatoy::test {

BuilderFixture::BuilderFixture() {
  engine::Log::SetConsole(false);
  m_LevelDir = m_Game.root() + "/levels/";
  std::filesystem::create_directories(m_LevelDir);
  m_Game.NewEngine();
  m_Game.WithPhysics().WithRegistry([](engine::ComponentRegistry& registry) {
    engine::RegisterUiComponents(registry);
    engine::RegisterPhysicsComponents(registry);
  });
  AssetMgr::SetEditorRoot(LUMATOY_SOURCE_DIR "/content/editor");
}

BuilderFixture::~BuilderFixture() {
  AssetMgr::SetEditorRoot("");
  m_Game.EndEngine();
}

void BuilderFixture::WriteLevel(int level, const std::string& text) {
  // The stream closes at the end of the statement, so the text is complete before a builder reads
  // it.
  std::ofstream(m_LevelDir + "Level_" + std::to_string(level) + ".json") << text;
}

GridManager& BuilderFixture::MakeBuilder(int level) {
  engine::GameObject* root = engine().CreateObject("GridBuilder");
  root->transform().SetSizeDelta({1920, 1080});
  root->transform().SetPivot({0, 0});  // world origin at the lower-left corner, as on the canvas
  auto* builder = root->AddComponent<GridManager>();
  builder->level = level;
  builder->SetLevelFileFolder(m_LevelDir);
  return *builder;
}

// "Pos" is the middle of MakeBuilder's 1920 x 1080 root.
std::string BuilderFixture::LevelWith(const std::string& entries) {
  return R"j({"X":18,"Y":9,"Pos":"(960,540,0)","SceneObjList":[)j" + entries + "]}";
}

}  // namespace lumatoy::test
