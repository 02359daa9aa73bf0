#pragma once
// A trick level built in the test: pieces (objects with a component and their fields) in the
// "level" node of a small template, the real hero standing on a floor, and touches and drags
// routed by the engine. Pieces are placed in world units: the level node sits at the
// play area's origin.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level/support/game_fixture.h"

namespace lumatoy::test {

class TrickFixture : public GameFixture {
 public:
  /// An object named `name` centred at world `at`, `size` big, with an image that takes
  /// touches, an optional box collider and the components in `components`.
  static nlohmann::json Piece(const std::string& name, engine::Vec2 at,
                              std::vector<nlohmann::json> components,
                              engine::Vec2 size = {120, 120});
  /// A box collider component (for Piece).
  static nlohmann::json Box(engine::Vec2 size, bool trigger = false);

 protected:
  /// Enters trick `level` whose template holds `pieces`; the hero stands at `heroFeet` on a
  /// floor 120 high across the play area.
  void Enter(int level, const nlohmann::json& pieces, engine::Vec2 heroFeet = {200, 120});
  /// The piece named `name` of the current level.
  engine::GameObject* Find(const std::string& name);
  engine::GameObject* Door() { return game().FindGroup("Door"); }
  /// A finger down at `from`, moved by `by` in ten steps, lifted.
  void Drag(engine::Vec2 from, engine::Vec2 by);
  void Tap(engine::Vec2 at);
  engine::Vec2 Center(engine::GameObject* o) { return o->transform().position().xy(); }

  engine::GameObject* hero = nullptr;

 private:
  bool m_Built = false;
};

}  // namespace lumatoy::test
