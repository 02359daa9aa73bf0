#pragma once
// A current engine with a memory-only Prefs, a scripted device and content/data folders in a
// fresh temporary directory, for the foundation tests.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_device.h"

namespace lumatoy::test {

class TestEngine {
 public:
  TestEngine();
  ~TestEngine();

  engine::Engine& engine() { return *m_Engine; }
  engine::Prefs& prefs() { return *m_Prefs; }
  engine::ScriptedDevice& device() { return *m_Device; }
  const std::string& contentDir() const { return m_ContentDir; }
  /// Writes `text` to `relative` under the content folder (folders created).
  void WriteContent(const std::string& relative, const std::string& text);
  /// Runs `count` frames of `seconds` each.
  void Frames(int count, float seconds = 1.0f / 60);

 private:
  std::string m_Root;
  std::string m_ContentDir;
  std::unique_ptr<engine::Engine> m_Engine;
  engine::Prefs* m_Prefs = nullptr;
  engine::ScriptedDevice* m_Device = nullptr;
};

}  // namespace lumatoy::test
