#include "level/support/game_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/object_template.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween_system.h"
#include "foundation/dispather.h"
#include "foundation/ui_dispatcher.h"
#include "level/config.h"
#include "net/game_net_work_http.h"
#include "startup/asset_mgr.h"
#include "startup/bundle_file.h"
#include "startup/game_scene.h"
#include "startup/template_payload.h"

namespace lumatoy::test {

namespace {

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

GameFixture::GameFixture() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumatoy-level-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_Root = pattern;
  m_ContentDir = m_Root + "/content";
  m_DataDir = m_Root + "/data";
  std::filesystem::create_directories(m_ContentDir);
  std::filesystem::create_directories(m_DataDir);
  engine::Log::SetConsole(false);
  m_LogToken = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  GameNetWorkHttp::SetLevelsObserver([this](int id, int type, int count) { reports.push_back({id, type, count}); });
  m_Engine = std::make_unique<engine::Engine>();
  m_Engine->MakeCurrent();
  m_Engine->AddSystem<engine::Paths>(m_ContentDir, m_DataDir);
  m_Engine->AddSystem<engine::Prefs>(m_DataDir + "/prefs.json");
  m_Engine->AddSystem<engine::Input>();
  m_Engine->AddSystem<engine::PhysicsWorld>();
  m_Engine->AddSystem<engine::TweenSystem>();
  RegisterAllComponents(m_Engine->AddSystem<engine::ComponentRegistry>());
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
  WriteTable("Level_Num.txt", "");
  WriteTable("Language_hintnum.txt", "");
}

GameFixture::~GameFixture() {
  m_Engine.reset();
  GameNetWorkHttp::SetLevelsObserver({});
  UIDispatcher::ResetInstance();
  engine::Log::RemoveListener(m_LogToken);
  Config::StarPos = Config::StarPos2 = Config::StarPos3 = {};
  std::error_code ec;
  std::filesystem::remove_all(m_Root, ec);
}

void GameFixture::WriteTable(const std::string& fileName, const std::string& text) {
  std::filesystem::path path = std::filesystem::path(m_ContentDir) / "DownLoad/Datas" / fileName;
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void GameFixture::WriteLevel(int level, GameType type, const nlohmann::json& extra) {
  using nlohmann::json;
  std::string name = Config::LevelName(type, level);
  json groups = json::array({
      {{"name", "Key"}},
      {{"name", "Ground"}, {"children", json::array({{{"name", "Tile"}, {"transform", {{"sizeDelta", {120, 120}}}}}})}},
      {{"name", "Text"}},
      {{"name", "Other"}},
      {{"name", "Door"}},
  });
  for (const json& object : extra) groups.push_back(object);
  json document = {{"name", name}, {"children", json::array({{{"name", "level"}, {"children", groups}}})}};
  std::string file = "DownLoad/AssetBundles/" + Config::LevelFolder(type, level) + name + ".bytes";
  WriteBytes(std::filesystem::path(m_ContentDir) / file,
             EncodeBundle({name, BundleAssetKind::Template, EncodeTemplatePayload(document)}));
}

void GameFixture::Build() { BuildGameScene(*m_Engine); }

engine::GameObject* GameFixture::container() { return m_Engine->Find("Canvas/Game"); }

engine::GameObject* GameFixture::CreateHero(engine::Vec2 feet) {
  static const engine::ObjectTemplate hero =
      engine::ObjectTemplate::Load(std::string(LUMATOY_SOURCE_DIR) + "/content/templates/Prefabs/Other/player_main.json");
  engine::GameObject* object = engine::Instantiate(*m_Engine, hero, container());
  object->transform().SetPosition({feet.x, feet.y + 55, 0});
  game().m_Player = object;
  return object;
}

engine::GameObject* GameFixture::AddBlock(engine::Vec2 center, engine::Vec2 size, const std::string& tag, bool trigger) {
  engine::GameObject* block = container()->CreateChild(tag + "Block");
  block->SetTag(tag);
  block->transform().SetSizeDelta(size);
  block->transform().SetPosition({center.x, center.y, 0});
  auto* box = block->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return block;
}

void GameFixture::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) m_Engine->Frame(dt);
}

}  // namespace lumatoy::test
