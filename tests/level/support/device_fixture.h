#pragma once
// The game scene with a scripted phone, for the tricks that read the device: a level template
// of small boxes (an image each, so fingers can hit them), entered through GameMgr, and the
// finger moves the tricks are played with.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/scripted_device.h"
#include "level/support/game_fixture.h"

namespace lumatoy::test {

class DeviceFixture : public GameFixture {
 protected:
  DeviceFixture();

  engine::ScriptedDevice& device() { return *m_Device; }
  /// A box of `size` at `at` from its parent's centre, with an image; `children` join it.
  static nlohmann::json Box(const std::string& name, engine::Vec2 at,
                            engine::Vec2 size = {120, 120}, bool active = true,
                            nlohmann::json components = nlohmann::json::array(),
                            nlohmann::json children = nlohmann::json::array());
  /// A component record for a template.
  static nlohmann::json Component(const std::string& type,
                                  nlohmann::json fields = nlohmann::json::object());
  /// A reference to an object of the level template by its path below "level".
  static nlohmann::json Ref(const std::string& path) { return {{"ref", "level/" + path}}; }

  /// Writes level `level` with `extra` objects, enters it and runs its first frame (the game
  /// scene is built at the first entry; a level number is written once, content is cached).
  void Enter(int level, const nlohmann::json& extra);
  /// A floor across the play area and the hero standing on it at `x` (the hero already
  /// playing, if there is one).
  engine::GameObject* AddHero(float x = 600);
  /// An object of the current level: `path` below its "level" node.
  engine::GameObject* Object(const std::string& path);
  bool DoorOpen();

  void Press(int finger, engine::Vec2 at);
  void Lift(int finger, engine::Vec2 at);
  /// Press, move to `to` in `steps` moves, lift; one frame each.
  void Swipe(engine::Vec2 from, engine::Vec2 to, int steps = 10);
  /// A press and a release at once.
  void Tap(engine::Vec2 at);
  engine::Vec2 Where(engine::GameObject* object) { return object->transform().position().xy(); }

 private:
  engine::ScriptedDevice* m_Device;
  bool m_Built = false;
};

}  // namespace lumatoy::test
