/*
 * Runs the real game scene over temporary content: the constructor sets up the engine's systems
 * and empty tables, the Write methods add templates and tables, and Build then creates the scene.
 * Content that the scene reads at creation has to be written before Build. Heroes and blocks hang
 * under the play container "Canvas/Game", so CreateHero and AddBlock work only once the scene
 * exists.
 */
#include "level/support/game_fixture.h"

#include <fstream>
#include <sstream>

#include "engine/content/instantiate.h"
#include "engine/content/object_template.h"
#include "engine/physics/box_collider2d.h"
#include "foundation/dispather.h"
#include "foundation/ui_dispatcher.h"
#include "level/config.h"
#include "net/game_net_work_http.h"
#include "startup/asset_mgr.h"
#include "startup/game_scene.h"
#include "support/bundle_writer.h"

namespace lumatoy::test {

GameFixture::GameFixture() {
  // The observer captures this fixture, so the destructor has to replace it before `reports` goes
  // away.
  GameNetWorkHttp::SetLevelsObserver([this](int id, int type, int count) { reports.push_back({id, type, count}); });
  m_Game.WithPaths().WithStoredPrefs().WithScriptedDevice().WithInput().WithPhysics().WithTweens().WithUi().WithRegistry(RegisterAllComponents);
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
  // Empty tables give the scene something to load; a test that needs rows overwrites them before
  // it builds.
  WriteTable("Level_Num.txt", "");
  WriteTable("Language_hintnum.txt", "");
}

GameFixture::~GameFixture() {
  // The engine ends while the observer and the dispatcher are still in place, so objects torn down
  // here can still reach them.
  m_Game.EndEngine();
  GameNetWorkHttp::SetLevelsObserver({});
  UIDispatcher::ResetInstance();
  // These positions are static and would otherwise carry over into the next test.
  Config::StarPos = Config::StarPos2 = Config::StarPos3 = {};
}

void GameFixture::WriteTable(const std::string& fileName, const std::string& text) {
  m_Game.WriteContent("DownLoad/Datas/" + fileName, text);
}

namespace {
// A file that can't be opened yields an empty string: as a table that is written as it is, as a
// template it makes the JSON parse throw.
std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(LUMATOY_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

void GameFixture::WriteSourceTemplate(const std::string& folder, const std::string& name) {
  // The folder must end in a slash, because it is joined directly to the name: "Panel/" and
  // "gamepanel" give templates/Panel/gamepanel.json.
  WriteTemplateBundle(m_Game.contentDir(), folder, name,
                      nlohmann::json::parse(ReadSource("templates/" + folder + name + ".json")));
}

void GameFixture::WritePanels() {
  for (const char* table : {"Language_ui.txt", "Language_level.txt", "Language_hint.txt"})
    WriteTable(table, ReadSource(std::string("tables/") + table));
  for (const char* panel : {"mainpanel", "levelpanel", "gamepanel", "hintpanel", "stoppanel"})
    WriteSourceTemplate("Panel/", panel);
  for (const char* prefab : {"player_main", "hotprefab"}) WriteSourceTemplate("Prefabs/Other/", prefab);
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
  // Extra objects become siblings of the five groups, which is why template references to them
  // start with "level/". An empty array leaves just the groups.
  for (const json& object : extra) groups.push_back(object);
  json document = {{"name", name}, {"children", json::array({{{"name", "level"}, {"children", groups}}})}};
  WriteTemplateBundle(m_Game.contentDir(), Config::LevelFolder(type, level), name, document);
}

void GameFixture::Build() { BuildGameScene(engine()); }

engine::GameObject* GameFixture::container() { return engine().Find("Canvas/Game"); }

engine::GameObject* GameFixture::CreateHero(engine::Vec2 feet) {
  // The template is loaded at the first call and shared by later ones, while each call
  // instantiates a new hero and makes it the game's player.
  static const engine::ObjectTemplate hero =
      engine::ObjectTemplate::Load(std::string(LUMATOY_SOURCE_DIR) + "/content/templates/Prefabs/Other/player_main.json");
  engine::GameObject* object = engine::Instantiate(engine(), hero, container());
  // The hero's origin is 55 above his feet: feet at 120 put the object at 175.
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
  // The collider has its own size, so it is set along with the rectangle's.
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return block;
}

}  // namespace lumatoy::test
