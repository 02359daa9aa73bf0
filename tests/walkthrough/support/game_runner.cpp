/*
 * Builds a headless engine for each launch and turns a player's moves into touches and key
 * presses, running frames after them so that the game can react. Touches on a named object go from
 * Find to the centre of its corners and then to the input. Press remembers where the finger went
 * down so that Lift can raise it at the same point. Launch has to come before the other calls that
 * reach into the engine or the game, because they use the running instance directly.
 */
#include "walkthrough/support/game_runner.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/scripted_device.h"
#include "engine/platform/sdl/video/sdl_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "level/game_mgr.h"
#include "startup/game_scene.h"

namespace lumatoy::test {

GameRunner::~GameRunner() { Quit(); }

void GameRunner::Launch() {
  // The previous game has to end before a new engine is made. This also runs on the first launch,
  // when there is nothing to end.
  Quit();
  m_Log.lines.clear();
  m_Game.NewEngine();
  // The same services, in the same order, as a desktop run; the device is a scripted one.
  m_Game.WithPaths(LUMATOY_CONTENT_DIR).WithInput().WithTextInput().WithScriptedDevice().WithStoredPrefs();
  m_Game.WithPhysics().WithTweens().WithUi().WithAudio().WithRegistry(RegisterAllComponents);
  if (m_RealFonts) {
    // The renderer is made once and kept for later launches. It is handed over before the scene
    // starts so that the first texts are already measured with it.
    if (!m_Renderer) m_Renderer = engine::CreateOffscreenRenderer(16, 16);
    ASSERT_NE(m_Renderer, nullptr);
    engine().GetSystem<engine::UiSystem>()->SetRenderer(m_Renderer.get());
  }
  StartGame(engine());
  Frames(1);
  // A fresh installation asks for the privacy agreement over the menu first: agree, as a player does.
  const char* agree = "PrivacyCanvas/PrivacyPanel/Card/btnPrivacyYes";
  // Later launches may not show the panel, and Click would fail the test on a missing object, so
  // Find is asked first.
  if (Find(agree)) Click(agree);
}

void GameRunner::Quit() {
  // Held fingers are forgotten without a lift, as the input they were pressed on ends with the
  // engine.
  m_Fingers.clear();
  m_Game.EndEngine();
}

engine::ScriptedDevice& GameRunner::device() { return m_Game.device(); }
engine::Input& GameRunner::input() { return *engine().GetSystem<engine::Input>(); }
GameMgr& GameRunner::game() { return *GameMgr::Instance(); }

void GameRunner::Frames(int count) { m_Game.Frames(count); }

bool GameRunner::WaitUntil(const std::function<bool()>& done, float seconds) { return m_Game.Until(done, seconds); }

engine::GameObject* GameRunner::Find(const std::string& path) {
  engine::GameObject* object = engine().Find(path);
  // An inactive object counts as missing, which is what lets IsShown and PanelShown report
  // visibility and keeps clicks off hidden buttons.
  return object && object->activeInHierarchy() ? object : nullptr;
}

engine::Vec2 GameRunner::CenterOf(engine::GameObject& object) const {
  engine::Vec2 corners[4];
  object.transform().GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool GameRunner::Tap(engine::Vec2 point) {
  // Uses finger 0 without recording it in m_Fingers, so a touch held during a Tap or Click needs
  // another finger number.
  input().TouchDown(0, point);
  Frames(1);
  input().TouchUp(0, point);
  Frames(1);
  return true;
}

bool GameRunner::Click(const std::string& path) {
  engine::GameObject* object = Find(path);
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function returning
  // void.
  EXPECT_NE(object, nullptr) << "nothing to click at " << path;
  if (!object) return false;
  return Tap(CenterOf(*object));
}

bool GameRunner::Press(const std::string& path, int finger) {
  engine::GameObject* object = Find(path);
  EXPECT_NE(object, nullptr) << "nothing to press at " << path;
  if (!object) return false;
  m_Fingers[finger] = CenterOf(*object);
  input().TouchDown(finger, m_Fingers[finger]);
  Frames(1);
  return true;
}

void GameRunner::Lift(int finger) {
  auto it = m_Fingers.find(finger);
  // Lifting a finger that is not down does nothing and runs no frame.
  if (it == m_Fingers.end()) return;
  input().TouchUp(finger, it->second);
  m_Fingers.erase(it);
  Frames(1);
}

bool GameRunner::Hold(const std::string& path, float seconds) {
  engine::GameObject* object = Find(path);
  EXPECT_NE(object, nullptr) << "nothing to hold at " << path;
  if (!object) return false;
  engine::Vec2 point = CenterOf(*object);
  input().TouchDown(0, point);
  Wait(seconds);
  input().TouchUp(0, point);
  Frames(1);
  return true;
}

void GameRunner::HoldKey(engine::Key key, float seconds) {
  input().PressKey(key);
  // Adding 0.5 rounds to the nearest frame, so 0.3 s is 18 frames. The minimum of one keeps the
  // key down for a frame even at 0 s.
  Frames(std::max(1, static_cast<int>(seconds * 60 + 0.5f)));
  input().ReleaseKey(key);
  Frames(1);
}

bool GameRunner::HoldKeyUntil(engine::Key key, const std::function<bool()>& done, float seconds) {
  input().PressKey(key);
  bool reached = WaitUntil(done, seconds);
  input().ReleaseKey(key);
  Frames(1);
  return reached;
}

std::string GameRunner::CollidersIn(engine::Rect area) {
  std::string out;
  for (auto* c : engine().FindObjectsOfType<engine::Collider2D>()) {
    engine::Rect b = c->bounds();
    // Bounds that merely touch the area are listed too: with an area ending at x 160, a collider
    // starting at 160 is included.
    if (b.x > area.x + area.width || b.x + b.width < area.x || b.y > area.y + area.height || b.y + b.height < area.y)
      continue;
    out += c->gameObject().Path() + (c->isTrigger() ? " (sensor)" : "") + " at " + std::to_string(b.x) + "," +
           std::to_string(b.y) + " size " + std::to_string(b.width) + "x" + std::to_string(b.height) + "\n";
  }
  return out;
}

engine::GameObject* GameRunner::hero() {
  engine::GameObject* player = game().m_Player.Get();
  return player && player->CompareTag("Player") ? player : nullptr;
}

engine::Vec2 GameRunner::heroPos() {
  engine::GameObject* h = hero();
  // Without a hero this is the origin, which looks like a real position, so check hero() first
  // where that matters.
  return h ? h->transform().position().xy() : engine::Vec2{};
}

}  // namespace lumatoy::test
