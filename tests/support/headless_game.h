#pragma once
// A current headless engine over a fresh temporary folder ("content" and "data" in it). The
// test adds the engine services it needs, in the order it needs them, with the With* calls;
// the engine is destroyed before the folder. Frame helpers step it at a fixed rate.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "support/temp_dir.h"

namespace engine {
class ComponentRegistry;
class Prefs;
class ScriptedDevice;
}  // namespace engine

namespace lumatoy::test {

class HeadlessGame {
 public:
  /// Makes the folders and, when `startEngine`, a fresh current engine with no services.
  explicit HeadlessGame(const std::string& prefix = "game", bool startEngine = true);
  ~HeadlessGame();

  /// Destroys the engine (the folders stay), as a quit does.
  void EndEngine();
  /// A fresh current engine with no services, replacing any running one.
  engine::Engine& NewEngine();
  bool running() const { return m_Engine != nullptr; }

  /// Paths over the content folder (or `contentDir` when given) and the data folder.
  HeadlessGame& WithPaths(const std::string& contentDir = "");
  /// Prefs kept in memory only.
  HeadlessGame& WithMemoryPrefs();
  /// Prefs stored in "data/prefs.json", so they survive a new engine.
  HeadlessGame& WithStoredPrefs();
  /// A scripted device, also serving as the engine's Device.
  HeadlessGame& WithScriptedDevice();
  HeadlessGame& WithInput();
  HeadlessGame& WithTextInput();
  HeadlessGame& WithPhysics();
  HeadlessGame& WithTweens();
  /// The canvas service (layout, raycasts, pointer routing).
  HeadlessGame& WithUi();
  /// The audio system on its recording null backend.
  HeadlessGame& WithAudio();
  /// A component registry, filled by `registerComponents` when given.
  HeadlessGame& WithRegistry(const std::function<void(engine::ComponentRegistry&)>& registerComponents = {});

  engine::Engine& engine() { return *m_Engine; }
  engine::Prefs& prefs();
  engine::ScriptedDevice& device();
  engine::ComponentRegistry& registry();
  const std::string& root() const { return m_Dir.path(); }
  const std::string& contentDir() const { return m_ContentDir; }
  const std::string& dataDir() const { return m_DataDir; }

  /// Writes `text` to `relative` under the content folder (folders made).
  void WriteContent(const std::string& relative, const std::string& text);
  void WriteContentBytes(const std::string& relative, const std::vector<uint8_t>& bytes);

  /// Runs `count` frames of `seconds` each.
  void Frames(int count, float seconds = 1.0f / 60);
  /// Seconds of frames at 60 per second.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  /// Runs 1/60 s frames until `done` holds; false when `seconds` pass first.
  bool Until(const std::function<bool()>& done, float seconds);

 private:
  TempDir m_Dir;
  std::string m_ContentDir, m_DataDir;
  std::unique_ptr<engine::Engine> m_Engine;
};

/// Writes `bytes` to `path`, making its folders.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace lumatoy::test
