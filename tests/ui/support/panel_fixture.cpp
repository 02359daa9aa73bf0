/*
 * Sets up a scene in which the game's own panels can be shown and pressed without a window. The
 * constructor runs after the UiFixture one: it registers the extra components, fills the content
 * folder with tables, templates and sounds, and then builds the canvas with the play area and its
 * GameMgr. Tests enter a level, show a panel and press its buttons, and what the game raises in
 * answer is gathered in `stopGame` and `raised`. Content must be in place before the objects that
 * load it, so the order in the constructor matters.
 */
#include "ui/support/panel_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "drawline/drawline_components.h"
#include "engine/input/input.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/level_components.h"

namespace lumatoy::test {

namespace {

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(LUMATOY_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
  // Throwing stops the fixture with the path in the message, where an empty text would surface
  // later as a puzzling failure.
  if (!in) throw std::runtime_error("cannot read content/" + relative);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A hero with a body, enough for placing and removing it.
nlohmann::json HeroTemplate() {
  return {{"name", "player_main"},
          {"tag", "Player"},
          {"transform", {{"sizeDelta", {120, 120}}}},
          {"components", {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 3}}}},
                          {{"type", "BoxCollider2D"}, {"fields", {{"size", {75, 110}}}}}}}};
}

}  // namespace

nlohmann::json PanelFixture::SourceTemplate(const std::string& relative) {
  return nlohmann::json::parse(ReadSource("templates/" + relative));
}

PanelFixture::PanelFixture() {
  // The layers belong to the physics world, so it is added first and its layer set is then filled
  // in.
  DefineDrawLineLayers(engine().AddSystem<engine::PhysicsWorld>().layers());
  if (!engine().GetSystem<engine::Input>()) engine().AddSystem<engine::Input>();
  // The templates name their components by type, so the types are registered before any panel or
  // level is built from them.
  auto* registry = engine().GetSystem<engine::ComponentRegistry>();
  engine::RegisterPhysicsComponents(*registry);
  RegisterLevelComponents(*registry);
  RegisterDrawLineComponents(*registry);
  // Replaces the short table the base constructor has just written under the same path.
  WriteContent("DownLoad/Datas/Language_ui.txt", ReadSource("tables/Language_ui.txt"));
  WriteContent("DownLoad/Datas/Language_hintnum.txt",
               "[0]\nID=3\nHints=1,1,1\n[1]\nID=45\nHints=1\n[2]\nID=7\nHints=\n");
  WriteContent("DownLoad/Datas/Level_Num.txt", "[0]\nID=1\nLevel=13\nType=0\nNums=1,2,3\nAns=1,2,3\n");
  for (const char* panel : {"mainpanel", "exitpanel", "levelpanel", "gamepanel", "drawlinepanel", "hintpanel",
                            "stoppanel", "settingpanel"})
    WriteTemplate("Panel/", panel, SourceTemplate(std::string("Panel/") + panel + ".json"));
  WriteTemplate("Prefabs/Other/", "hotprefab", SourceTemplate("Prefabs/Other/hotprefab.json"));
  WriteTemplate("Prefabs/Other/", "player_main", HeroTemplate());
  for (const char* sound : {Config::LevelMenu, Config::Level1, Config::Level2, Config::GameOver}) WriteSound(sound, 0.1f);

  engine::GameObject* canvas = BuildCanvas();
  playContainer = canvas->CreateChild("Game");
  playContainer->transform().SetAnchors({0, 0}, {1, 1});
  engine::GameObject* holder = playContainer->CreateChild("GameMgr");
  holder->transform().SetAnchors({0, 0}, {1, 1});
  game = holder->AddComponent<GameMgr>();
  // Child 0 is "Panels", because BuildCanvas makes it before "Game" is added here. A change in
  // that order would move the wrong object.
  canvas->GetChild(0)->SetAsLastSibling();  // "Panels" draws above the play area
  ui = UIMgr::Instance();
  // Listens from construction on, so `stopGame` also holds what is raised while a level is
  // entered.
  Dispather::Instance()->AddEventListener<bool>(
      Config::StopGame, Delegate<bool>(this, [this](bool stop) { stopGame.push_back(stop); }));
}

// The level is a root holding one "level" child, with the groups below that. The groups carry
// nothing but a name, which is enough to find them and to switch them on and off.
void PanelFixture::WriteLevel(int level) {
  const std::string name = Config::LevelName(GameType::maozi, level);
  nlohmann::json groups = nlohmann::json::array({{{"name", "Door"}}, {{"name", "Key"}}});
  WriteTemplate("Prefabs/Level/", name,
                {{"name", name}, {"children", {{{"name", "level"}, {"children", groups}}}}});
}

// Invokes the handlers directly, with no pointer input, raycast or check that the button is
// visible, so a button in a hidden list responds too.
void PanelFixture::Click(engine::Button* button) {
  ASSERT_NE(button, nullptr);
  button->onClick.Invoke();
}

// The template is written before GotoLevel needs it, the game type is set before the level is
// chosen, and the hero is asked for once the level and its panel are there.
void PanelFixture::EnterLevel(int level) {
  WriteLevel(level);
  game->SetGameType(0);
  game->GotoLevel(level);
  ui->ShowUI("GamePanel");
  Dispather::Instance()->TriggerEvent(Config::CreatePlayer);
  // A frame of zero seconds lets the pending removals happen without moving game time on.
  Frames(1, 0);  // the previous level's content goes at the end of the frame
}

void PanelFixture::Watch(const std::string& name) {
  // The name is captured by value, since the referenced argument may be gone by the time the event
  // is raised. The count starts at 0 on first use.
  Dispather::Instance()->AddEventListener(name, Delegate<>(this, [this, name] { ++raised[name]; }));
}

}  // namespace lumatoy::test
