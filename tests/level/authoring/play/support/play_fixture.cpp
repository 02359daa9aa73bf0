/*
 * Packs levels 1 to 5 into a content folder and runs them in a headless game, where a test steers
 * the hero by key presses. The constructor writes the composed templates and tables first and
 * starts the engine after that. Enter then builds the scene, loads a level and creates the hero,
 * so it has to run before X and FeetY, which read the hero's position.
 */
#include "level/authoring/play/support/play_fixture.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/file_system.h"
#include "foundation/base_data.h"
#include "foundation/prefs_util.h"
#include "level/authoring/level_composer.h"
#include "level/config.h"
#include "startup/asset_mgr.h"
#include "startup/game_scene.h"
#include "support/bundle_writer.h"

namespace lumatoy::test {
namespace {

const std::string kSource = LUMATOY_SOURCE_DIR "/content";

/// The packaged content the levels need: their composed templates and the tables.
void PackLevels(const std::string& contentDir) {
  BaseData levelTexts;
  levelTexts.LoadText("Language_level.txt",
                      engine::FileSystem::ReadText(kSource + "/tables/Language_level.txt").value);
  LevelComposerSettings settings;
  settings.editorRoot = kSource + "/editor";
  settings.levelFolder = kSource + "/levels";
  settings.registerComponents = RegisterAllComponents;
  // The settings hold a pointer to the table, so levelTexts has to outlive the composer's work.
  settings.textTables[2] = &levelTexts;
  LevelComposer composer(settings);
  for (int level = 1; level <= 5; ++level) {
    const std::string description =
        settings.levelFolder + "/main_level_" + std::to_string(level) + ".level.json";
    const std::string name = LevelComposer::TemplateName(level);
    nlohmann::json document =
        composer.Compose(level, LevelDescription::Load(description), description);
    WriteTemplateBundle(contentDir, "Prefabs/Level/", name, document);
  }
  for (const char* table : {"Language_ui.txt", "Language_level.txt", "Language_hint.txt",
                            "Language_hintnum.txt", "Level_Num.txt"}) {
    auto text = engine::FileSystem::ReadText(kSource + "/tables/" + table);
    // A table that cannot be read is packed as zero bytes and does not stop the setup.
    std::string bytes = text.ok() ? text.value : "";
    WriteFileBytes(contentDir + "/DownLoad/Datas/" + table, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
}

}  // namespace

PlayFixture::PlayFixture() {
  engine::Log::SetConsole(false);
  PackLevels(m_Game.contentDir());
  m_Game.NewEngine();
  m_Game.WithPaths().WithStoredPrefs().WithInput().WithPhysics().WithTweens().WithRegistry(RegisterAllComponents);
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
}

PlayFixture::~PlayFixture() {
  m_Game.EndEngine();
  // StarPos is static and would carry this level's start marker into the next test.
  Config::StarPos = {};
}

void PlayFixture::Enter(int level) {
  m_Level = level;
  BuildGameScene(engine());
  engine::GameObject* container = engine().Find("Canvas/Game");
  ASSERT_NE(container, nullptr);
  // The game panel's start marker "firstpath": 180 right of and 190 above the lower-left corner.
  engine::Vec2 corners[4];
  container->transform().GetWorldCorners(corners);
  Config::StarPos = {corners[0].x + 180, corners[0].y + 190, 0};
  // Progress is stored before SetGameType, which takes the current and the highest level from it.
  PrefsUtil::SetInt(Config::MainMaxLevel, level);
  game().SetGameType(0);
  game().GotoLevel(level);
  // Loaded once per test run; each Enter makes its own hero from it.
  static const engine::ObjectTemplate hero =
      engine::ObjectTemplate::Load(kSource + "/templates/Prefabs/Other/player_main.json");
  m_Hero = engine::Instantiate(engine(), hero, container);
  m_Hero->transform().SetPosition(Config::StarPos);
  game().m_Player = m_Hero;
  Wait(0.5f);
  game().m_CanMove = true;  // freed by the panels' fade-in in the game
  // If the level were already left here, every later Won() check would pass without a move.
  ASSERT_FALSE(Won());
}

// A missing holder, an empty one and a level without a door group also give false, so a test
// should see true first before it takes false for an opened door.
bool PlayFixture::DoorShown() {
  engine::GameObject* holder = engine().Find("Canvas/Game/GameMgr");
  if (!holder || holder->childCount() == 0) return false;
  engine::GameObject* door = holder->GetChild(0)->Find("level/Door");
  return door && door->activeSelf();
}

float PlayFixture::X() {
  engine::Vec2 corners[4];
  engine().Find("Canvas/Game")->transform().GetWorldCorners(corners);
  return m_Hero->transform().position().x - corners[0].x;
}

// The hero's position lies 55 above its feet. At the start marker, 190 above the corner, this
// gives 190 - 55 = 135, and X gives 180.
float PlayFixture::FeetY() {
  engine::Vec2 corners[4];
  engine().Find("Canvas/Game")->transform().GetWorldCorners(corners);
  return m_Hero->transform().position().y - 55 - corners[0].y;
}

void PlayFixture::Hold(engine::Key key) { engine().GetSystem<engine::Input>()->PressKey(key); }
void PlayFixture::Release(engine::Key key) {
  engine().GetSystem<engine::Input>()->ReleaseKey(key);
}

// W is down for one frame and up for the next, so a second Jump right after this one is a new
// press. Other held keys stay down, and the hero keeps running.
void PlayFixture::Jump() {
  Hold(engine::Key::W);
  Frames(1);
  Release(engine::Key::W);
  Frames(1);
}

}  // namespace lumatoy::test
