#pragma once
// What the game benchmarks share: the packaged content of the build and an engine with the
// services a desktop run installs (scripted device, no sound device), on a data folder of its own.

#include <filesystem>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_device.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_system.h"
#include "startup/game_scene.h"

namespace lumatoy::bench {

/// The content folder beside the benchmark's build: <build>/content.
inline std::string ContentDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "content" : (exe.parent_path().parent_path() / "content").string();
}

/// Makes `e` current and installs the services and components the game scene needs.
inline void InstallGameServices(engine::Engine& e, const std::filesystem::path& data) {
  engine::Log::SetConsole(false);
  e.MakeCurrent();
  e.AddSystem<engine::Paths>(ContentDir(), data.string());
  e.AddSystem<engine::Input>();
  e.AddSystem<engine::TextInput>();
  e.AliasSystem<engine::Device>(e.AddSystem<engine::ScriptedDevice>());
  e.AddSystem<engine::Prefs>((data / "prefs.json").string());
  e.AddSystem<engine::PhysicsWorld>();
  e.AddSystem<engine::TweenSystem>();
  engine::InstallUi(e);
  e.AddSystem<engine::AudioSystem>(nullptr);
  RegisterAllComponents(e.AddSystem<engine::ComponentRegistry>());
}

}  // namespace lumatoy::bench
