#include "walkthrough/support/game_runner.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_system.h"
#include "engine/content/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_device.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "level/game_mgr.h"
#include "startup/game_scene.h"

namespace lumatoy::test {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

GameRunner::GameRunner() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumatoy-walk-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_Root = pattern;
  m_DataDir = m_Root + "/data";
  std::filesystem::create_directories(m_DataDir);
  engine::Log::SetConsole(false);
  m_LogToken = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) m_Errors.push_back(line);
  });
}

GameRunner::~GameRunner() {
  Quit();
  engine::Log::RemoveListener(m_LogToken);
  std::error_code ec;
  std::filesystem::remove_all(m_Root, ec);
}

void GameRunner::Launch() {
  Quit();
  m_Errors.clear();
  m_Engine = std::make_unique<engine::Engine>();
  engine::Engine& e = *m_Engine;
  e.MakeCurrent();
  // The same services, in the same order, as a desktop run; the device is a scripted one.
  e.AddSystem<engine::Paths>(LUMATOY_CONTENT_DIR, m_DataDir);
  e.AddSystem<engine::Input>();
  e.AddSystem<engine::TextInput>();
  auto& device = e.AddSystem<engine::ScriptedDevice>();
  e.AliasSystem<engine::Device>(device);
  e.AddSystem<engine::Prefs>(m_DataDir + "/prefs.json");
  e.AddSystem<engine::PhysicsWorld>();
  e.AddSystem<engine::TweenSystem>();
  engine::InstallUi(e);
  e.AddSystem<engine::AudioSystem>(nullptr);
  RegisterAllComponents(e.AddSystem<engine::ComponentRegistry>());
  StartGame(e);
  Frames(1);
}

void GameRunner::Quit() {
  m_Fingers.clear();
  if (!m_Engine) return;
  m_Engine.reset();
}

engine::ScriptedDevice& GameRunner::device() { return *m_Engine->GetSystem<engine::ScriptedDevice>(); }
engine::Input& GameRunner::input() { return *m_Engine->GetSystem<engine::Input>(); }
GameMgr& GameRunner::game() { return *GameMgr::Instance(); }

void GameRunner::Frames(int count) {
  for (int i = 0; i < count; ++i) m_Engine->Frame(kFrame);
}

bool GameRunner::WaitUntil(const std::function<bool()>& done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

engine::GameObject* GameRunner::Find(const std::string& path) {
  engine::GameObject* object = m_Engine->Find(path);
  return object && object->activeInHierarchy() ? object : nullptr;
}

engine::Vec2 GameRunner::CenterOf(engine::GameObject& object) const {
  engine::Vec2 corners[4];
  object.transform().GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool GameRunner::Tap(engine::Vec2 point) {
  input().TouchDown(0, point);
  Frames(1);
  input().TouchUp(0, point);
  Frames(1);
  return true;
}

bool GameRunner::Click(const std::string& path) {
  engine::GameObject* object = Find(path);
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
  for (auto* c : m_Engine->FindObjectsOfType<engine::Collider2D>()) {
    engine::Rect b = c->bounds();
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
  return h ? h->transform().position().xy() : engine::Vec2{};
}

}  // namespace lumatoy::test
