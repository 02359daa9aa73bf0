/*
 * Builds an engine over temporary content and data folders and steps it by hand. A test creates
 * the engine, chains With* calls to add services, then runs frames. Services belong to the current
 * engine: NewEngine drops them and they must be added again, while files in both folders stay
 * until the whole object is destroyed.
 */
#include "support/headless_game.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/content/component_registry.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_device.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_system.h"

namespace lumatoy::test {

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // One check after the write covers both a file that could not be opened and a failed write,
  // because either leaves the stream in a failed state.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// m_Dir is declared first in the class, so it is ready when the two paths are derived from it.
// Keep that member order.
HeadlessGame::HeadlessGame(const std::string& prefix, bool startEngine)
    : m_Dir(prefix), m_ContentDir(m_Dir.File("content")), m_DataDir(m_Dir.File("data")) {
  std::filesystem::create_directories(m_ContentDir);
  std::filesystem::create_directories(m_DataDir);
  if (startEngine) NewEngine();
}

HeadlessGame::~HeadlessGame() { EndEngine(); }

void HeadlessGame::EndEngine() { m_Engine.reset(); }

engine::Engine& HeadlessGame::NewEngine() {
  // Destroys the old engine before the new one is constructed. Assigning the new one directly
  // would let both exist for a moment.
  m_Engine.reset();
  m_Engine = std::make_unique<engine::Engine>();
  m_Engine->MakeCurrent();
  return *m_Engine;
}

HeadlessGame& HeadlessGame::WithPaths(const std::string& contentDir) {
  m_Engine->AddSystem<engine::Paths>(contentDir.empty() ? m_ContentDir : contentDir, m_DataDir);
  return *this;
}

HeadlessGame& HeadlessGame::WithMemoryPrefs() {
  m_Engine->AddSystem<engine::Prefs>("");
  return *this;
}

HeadlessGame& HeadlessGame::WithStoredPrefs() {
  m_Engine->AddSystem<engine::Prefs>(m_DataDir + "/prefs.json");
  return *this;
}

HeadlessGame& HeadlessGame::WithScriptedDevice() {
  // One object is registered under two types, so what a test scripts through ScriptedDevice is
  // what a lookup of Device finds.
  m_Engine->AliasSystem<engine::Device>(m_Engine->AddSystem<engine::ScriptedDevice>());
  return *this;
}

HeadlessGame& HeadlessGame::WithInput() {
  m_Engine->AddSystem<engine::Input>();
  return *this;
}

HeadlessGame& HeadlessGame::WithTextInput() {
  m_Engine->AddSystem<engine::TextInput>();
  return *this;
}

HeadlessGame& HeadlessGame::WithPhysics() {
  m_Engine->AddSystem<engine::PhysicsWorld>();
  return *this;
}

HeadlessGame& HeadlessGame::WithTweens() {
  m_Engine->AddSystem<engine::TweenSystem>();
  return *this;
}

HeadlessGame& HeadlessGame::WithUi() {
  engine::InstallUi(*m_Engine);
  return *this;
}

HeadlessGame& HeadlessGame::WithAudio() {
  m_Engine->AddSystem<engine::AudioSystem>();
  return *this;
}

HeadlessGame& HeadlessGame::WithRegistry(const std::function<void(engine::ComponentRegistry&)>& registerComponents) {
  auto& registry = m_Engine->AddSystem<engine::ComponentRegistry>();
  if (registerComponents) registerComponents(registry);
  return *this;
}

// These accessors dereference the lookup unchecked, so the matching With* call must have been made
// on the current engine first.
engine::Prefs& HeadlessGame::prefs() { return *m_Engine->GetSystem<engine::Prefs>(); }
engine::ScriptedDevice& HeadlessGame::device() { return *m_Engine->GetSystem<engine::ScriptedDevice>(); }
engine::ComponentRegistry& HeadlessGame::registry() { return *m_Engine->GetSystem<engine::ComponentRegistry>(); }

void HeadlessGame::WriteContent(const std::string& relative, const std::string& text) {
  // The text is written byte for byte, without line ending conversion.
  WriteContentBytes(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

void HeadlessGame::WriteContentBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
  WriteFileBytes(m_ContentDir + "/" + relative, bytes);
}

void HeadlessGame::Frames(int count, float seconds) {
  for (int i = 0; i < count; ++i) m_Engine->Frame(seconds);
}

bool HeadlessGame::Until(const std::function<bool()>& done, float seconds) {
  // The frame count is rounded down: 0.5 s allows 30 frames, and anything under 1/60 s allows
  // none.
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    Frames(1);
  }
  // The condition is tested before each frame, so one more test is needed to count the effect of
  // the last frame.
  return done();
}

}  // namespace lumatoy::test
