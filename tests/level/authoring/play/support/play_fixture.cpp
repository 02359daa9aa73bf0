#include "level/authoring/play/support/play_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween_system.h"
#include "foundation/base_data.h"
#include "foundation/prefs_util.h"
#include "level/authoring/level_composer.h"
#include "level/config.h"
#include "startup/asset_mgr.h"
#include "startup/bundle_file.h"
#include "startup/game_scene.h"
#include "startup/template_payload.h"

namespace lumatoy::test {
namespace {

const std::string kSource = LUMATOY_SOURCE_DIR "/content";

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

/// The packaged content the levels need: their composed templates and the tables.
void PackLevels(const std::string& contentDir) {
  BaseData levelTexts;
  levelTexts.LoadText("Language_level.txt",
                      engine::FileSystem::ReadText(kSource + "/tables/Language_level.txt").value);
  LevelComposerSettings settings;
  settings.editorRoot = kSource + "/editor";
  settings.levelFolder = kSource + "/levels";
  settings.registerComponents = RegisterAllComponents;
  settings.textTables[2] = &levelTexts;
  LevelComposer composer(settings);
  for (int level = 1; level <= 5; ++level) {
    const std::string description =
        settings.levelFolder + "/main_level_" + std::to_string(level) + ".level.json";
    const std::string name = LevelComposer::TemplateName(level);
    nlohmann::json document =
        composer.Compose(level, LevelDescription::Load(description), description);
    WriteBytes(contentDir + "/DownLoad/AssetBundles/Prefabs/Level/" + name + ".bytes",
               EncodeBundle({name, BundleAssetKind::Template, EncodeTemplatePayload(document)}));
  }
  for (const char* table : {"Language_ui.txt", "Language_level.txt", "Language_hint.txt",
                            "Language_hintnum.txt", "Level_Num.txt"}) {
    auto text = engine::FileSystem::ReadText(kSource + "/tables/" + table);
    std::string bytes = text.ok() ? text.value : "";
    WriteBytes(contentDir + "/DownLoad/Datas/" + table,
               std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
}

}  // namespace

PlayFixture::PlayFixture() {
  engine::Log::SetConsole(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "lumatoy-play-XXXXXX").string();
  m_Root = mkdtemp(pattern.data());
  std::filesystem::create_directories(m_Root + "/data");
  PackLevels(m_Root + "/content");
  m_Engine = std::make_unique<engine::Engine>();
  m_Engine->MakeCurrent();
  m_Engine->AddSystem<engine::Paths>(m_Root + "/content", m_Root + "/data");
  m_Engine->AddSystem<engine::Prefs>(m_Root + "/data/prefs.json");
  m_Engine->AddSystem<engine::Input>();
  m_Engine->AddSystem<engine::PhysicsWorld>();
  m_Engine->AddSystem<engine::TweenSystem>();
  RegisterAllComponents(m_Engine->AddSystem<engine::ComponentRegistry>());
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
}

PlayFixture::~PlayFixture() {
  m_Engine.reset();
  Config::StarPos = {};
  std::error_code ec;
  std::filesystem::remove_all(m_Root, ec);
}

void PlayFixture::Enter(int level) {
  m_Level = level;
  BuildGameScene(*m_Engine);
  engine::GameObject* container = m_Engine->Find("Canvas/Game");
  ASSERT_NE(container, nullptr);
  // The game panel's start marker "firstpath": 180 right of and 190 above the lower-left corner.
  engine::Vec2 corners[4];
  container->transform().GetWorldCorners(corners);
  Config::StarPos = {corners[0].x + 180, corners[0].y + 190, 0};
  PrefsUtil::SetInt(Config::MainMaxLevel, level);
  game().SetGameType(0);
  game().GotoLevel(level);
  static const engine::ObjectTemplate hero =
      engine::ObjectTemplate::Load(kSource + "/templates/Prefabs/Other/player_main.json");
  m_Hero = engine::Instantiate(*m_Engine, hero, container);
  m_Hero->transform().SetPosition(Config::StarPos);
  game().m_Player = m_Hero;
  Wait(0.5f);
  game().m_CanMove = true;  // freed by the panels' fade-in in the game
  ASSERT_FALSE(Won());
}

bool PlayFixture::DoorShown() {
  engine::GameObject* holder = m_Engine->Find("Canvas/Game/GameMgr");
  if (!holder || holder->childCount() == 0) return false;
  engine::GameObject* door = holder->GetChild(0)->Find("level/Door");
  return door && door->activeSelf();
}

float PlayFixture::X() {
  engine::Vec2 corners[4];
  m_Engine->Find("Canvas/Game")->transform().GetWorldCorners(corners);
  return m_Hero->transform().position().x - corners[0].x;
}

float PlayFixture::FeetY() {
  engine::Vec2 corners[4];
  m_Engine->Find("Canvas/Game")->transform().GetWorldCorners(corners);
  return m_Hero->transform().position().y - 55 - corners[0].y;
}

void PlayFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) m_Engine->Frame(1.0f / 60);
}

void PlayFixture::Hold(engine::Key key) { m_Engine->GetSystem<engine::Input>()->PressKey(key); }
void PlayFixture::Release(engine::Key key) {
  m_Engine->GetSystem<engine::Input>()->ReleaseKey(key);
}

void PlayFixture::Jump() {
  Hold(engine::Key::W);
  Frames(1);
  Release(engine::Key::W);
  Frames(1);
}

bool PlayFixture::Until(const std::function<bool()>& done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

}  // namespace lumatoy::test
