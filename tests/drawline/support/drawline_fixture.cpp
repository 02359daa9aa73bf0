/*
 * Runs draw-line levels in a headless game over temporary content. The constructor sets up the
 * engine's services and writes the shared tables, templates and sounds; a test then adds levels
 * with WriteLevel and starts one with EnterLevel, so a level has to be written before it is
 * entered. The touch helpers each feed one input event and run one frame, which lets the drawing
 * code react before the next event. The accessors reach the panel and its drawer through the UI
 * manager, so they work only once EnterLevel has shown the panel.
 */
#include "drawline/support/drawline_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "drawline/lines_drawer.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "startup/asset_mgr.h"
#include "startup/game_scene.h"
#include "support/bundle_writer.h"
#include "ui/draw_line_panel.h"
#include "ui/ui_mgr.h"

namespace lumatoy::test {

namespace {

// Throws with the file's name when it cannot be opened. Otherwise an empty text would go on to the
// JSON parser and fail there with a less useful message.
std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(LUMATOY_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read content/" + relative);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Both anchors sit at the parent's lower left corner, so p is an offset from that corner.
// WriteLevel stretches the level's root over its whole parent, which makes these offsets play-area
// units.
nlohmann::json At(const char* name, engine::Vec2 p, const char* tag = nullptr) {
  nlohmann::json o = {
      {"name", name},
      {"transform",
       {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"anchoredPosition", {p.x, p.y}}}}};
  if (tag) o["tag"] = tag;
  return o;
}

}  // namespace

DrawLineFixture::DrawLineFixture() {
  m_Game.WithPaths()
      .WithMemoryPrefs()
      .WithScriptedDevice()
      .WithInput()
      .WithPhysics()
      .WithTweens()
      .WithUi()
      .WithAudio();
  m_Game.WithRegistry(RegisterAllComponents);
  // These two switches are static and not part of the engine built here, so they keep their values
  // after this fixture is gone, until something sets them again.
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
  m_Game.WriteContent("DownLoad/Datas/Language_ui.txt", ReadSource("tables/Language_ui.txt"));
  for (const char* table : {"Level_Num.txt", "Language_level.txt", "Language_hint.txt"})
    m_Game.WriteContent(std::string("DownLoad/Datas/") + table, "");
  m_Game.WriteContent("DownLoad/Datas/Language_hintnum.txt", "");
  const std::string content = m_Game.contentDir();
  WriteTemplateBundle(content, "Panel/", "drawlinepanel",
                      nlohmann::json::parse(ReadSource("templates/Panel/drawlinepanel.json")));
  for (const char* name : {"line", "player_line", "finish_line"})
    WriteTemplateBundle(content, "Prefabs/Other/", name,
                        nlohmann::json::parse(
                            ReadSource(std::string("templates/Prefabs/Other/") + name + ".json")));
  for (const char* sound : {Config::Hit, Config::GameOver}) WriteSoundBundle(content, sound, 0.05f);
}

// Ends the engine while the members still exist. The listeners added by Watch write to raised,
// which is destroyed before m_Game, so an event during a later shutdown would reach a dead map.
DrawLineFixture::~DrawLineFixture() { m_Game.EndEngine(); }

nlohmann::json DrawLineFixture::Block(engine::Vec2 centre, engine::Vec2 size) {
  nlohmann::json o = At("Block", centre);
  // With coinciding anchors sizeDelta is the size itself. The collider has a size field of its own
  // and is given the same numbers.
  o["transform"]["sizeDelta"] = {size.x, size.y};
  o["components"] = {{{"type", "BoxCollider2D"}, {"fields", {{"size", {size.x, size.y}}}}}};
  return o;
}

void DrawLineFixture::WriteLevel(int level, engine::Vec2 ball, engine::Vec2 finish,
                                 const nlohmann::json& extra) {
  nlohmann::json hint = At("Hint", {0, 0});
  hint["components"] = {
      {{"type", "LineRenderer"}, {"fields", {{"positions", {{0, 0}, {100, 0}}}}}}};
  nlohmann::json children = {At("Ball", ball, "Player"), At("Finish", finish, "Finish"), hint};
  for (const auto& o : extra) children.push_back(o);
  // Name and folder come from the same Config functions for type and number, so the bundle carries
  // the name the game uses for that level. The references in the document are child names below
  // the level's root.
  std::string name = Config::LevelName(GameType::drawline, level);
  nlohmann::json document = {{"name", name},
                             {"transform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
                             {"components",
                              {{{"type", "DrawLineLevels"},
                                {"fields",
                                 {{"playerpos", {{"ref", "Ball"}}},
                                  {"finishpos", {{"ref", "Finish"}}},
                                  {"hints", {{"ref", "Hint"}}}}}}}},
                             {"children", children}};
  WriteTemplateBundle(m_Game.contentDir(), Config::LevelFolder(GameType::drawline, level), name,
                      document);
}

void DrawLineFixture::EnterLevel(int level) {
  // The scene is built once per fixture, and later calls only change the level. Errors are cleared
  // on that first build alone, so anything logged afterwards stays for the test to see.
  if (!m_Built) {
    BuildGameScene(engine());
    errors.clear();  // the stand-in content has no font; texts fall back, which is no fault here
  }
  m_Built = true;
  GameMgr& mgr = game();
  // The type is set before the level because a level's name and folder depend on both. The panel
  // and the CreatePlayer event follow once the level has been requested.
  mgr.SetGameType(static_cast<int>(GameType::drawline));
  mgr.GotoLevel(level);
  UIMgr::Instance()->ShowUI(DrawLinePanel::UIName);
  Dispather::Instance()->TriggerEvent(Config::CreatePlayer);
  Frames(1);
}

// The touch helpers all use finger 0 and give each event a frame of its own, so a press, a move
// and a lift are never fed within the same frame.
void DrawLineFixture::Down(engine::Vec2 p) {
  engine().GetSystem<engine::Input>()->TouchDown(0, p);
  Frames(1);
}

void DrawLineFixture::Move(engine::Vec2 p) {
  engine().GetSystem<engine::Input>()->TouchMove(0, p);
  Frames(1);
}

void DrawLineFixture::Up(engine::Vec2 p) {
  engine().GetSystem<engine::Input>()->TouchUp(0, p);
  Frames(1);
}

// Three points a, b, c take four frames: down at a, moves to b and c, and up at c. A single point
// is a press and a lift without a move, and an empty list does nothing.
void DrawLineFixture::Stroke(const std::vector<engine::Vec2>& points) {
  if (points.empty()) return;
  Down(points.front());
  for (size_t i = 1; i < points.size(); ++i) Move(points[i]);
  Up(points.back());
}

// Example: on a 2400x1080 screen the 1920 units of play area leave a bar of 240 at each side, so
// pixel x 1500 becomes 1260. On 3840x2160 the scale is 2 and the same pixel becomes 750. Pixel
// heights count from the top, so 580 of 1080 becomes 500.
engine::Vec2 DrawLineFixture::FromScreen(engine::Vec2 pixel, engine::Vec2Int screen) {
  // The desktop's pointer goes the same way: window pixels onto the letterboxed play area.
  return engine().FindObjectOfType<engine::Canvas>()->ScreenToCanvas(pixel, screen);
}

void DrawLineFixture::Watch(const std::string& name) {
  // The name is captured by copy because the listener outlives this call, and an event that was
  // never raised reads as 0 from the map.
  Dispather::Instance()->AddEventListener(name, Delegate<>(this, [this, name] { ++raised[name]; }));
}

DrawLinePanel& DrawLineFixture::panel() {
  return *UIMgr::Instance()->panels->GetComponentInChildren<DrawLinePanel>();
}

LinesDrawer& DrawLineFixture::drawer() { return *panel().LineRraw->GetComponent<LinesDrawer>(); }

// Returns every child of the drawing layer without checking for a Line component. The pointers are
// borrowed from the layer, so fetch them again after a reset, which removes the lines of the last
// attempt.
std::vector<engine::GameObject*> DrawLineFixture::Lines() {
  std::vector<engine::GameObject*> out;
  for (const auto& child : panel().LineRraw->children()) out.push_back(child.get());
  return out;
}

}  // namespace lumatoy::test
