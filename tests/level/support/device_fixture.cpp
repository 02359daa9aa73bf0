/*
 * Supplies levels made of small image boxes, enters them with a scripted device registered, and
 * plays touches on them frame by frame. Enter writes the template before the scene is first built
 * and before GotoLevel, then runs one frame. Object and DoorOpen search from the Door group of the
 * level entered, so they need Enter first.
 */
#include "level/support/device_fixture.h"

#include "foundation/prefs_util.h"
#include "level/config.h"

namespace lumatoy::test {

using nlohmann::json;

DeviceFixture::DeviceFixture() : m_Device(&engine().AddSystem<engine::ScriptedDevice>()) {
  engine().AliasSystem<engine::Device>(*m_Device);
  m_Device->SetOrientation(engine::DeviceOrientation::LandscapeLeft);
}

json DeviceFixture::Box(const std::string& name, engine::Vec2 at, engine::Vec2 size, bool active,
                        json components, json children) {
  components.push_back(Component("Image"));
  return {{"name", name},
          {"active", active},
          {"transform", {{"anchoredPosition", {at.x, at.y}}, {"sizeDelta", {size.x, size.y}}}},
          {"components", components},
          {"children", children}};
}

json DeviceFixture::Component(const std::string& type, json fields) {
  return {{"type", type}, {"fields", fields}};
}

void DeviceFixture::Enter(int level, const json& extra) {
  WriteLevel(level, GameType::maozi, extra);
  if (!m_Built) Build();
  m_Built = true;
  PrefsUtil::SetInt(Config::MainMaxLevel, level);
  game().SetGameType(0);
  game().GotoLevel(level);
  Frames(1);
}

engine::GameObject* DeviceFixture::AddHero(float x) {
  // With a hero already playing, `x` is ignored and no second floor is added.
  if (game().m_Player) return game().m_Player.Get();
  AddBlock({960, 60}, {1920, 120});
  return CreateHero({x, 120});
}

engine::GameObject* DeviceFixture::Object(const std::string& path) {
  // The Door group is used only to reach its parent, the "level" node, from which `path` is
  // resolved.
  engine::GameObject* door = game().FindGroup("Door");
  return door && door->parent() ? door->parent()->Find(path) : nullptr;
}

bool DeviceFixture::DoorOpen() { return !game().FindGroup("Door")->activeSelf(); }

void DeviceFixture::Press(int finger, engine::Vec2 at) {
  input().TouchDown(finger, at);
  Frames(1);
}

void DeviceFixture::Lift(int finger, engine::Vec2 at) {
  input().TouchUp(finger, at);
  Frames(1);
}

void DeviceFixture::Swipe(engine::Vec2 from, engine::Vec2 to, int steps) {
  Press(0, from);
  for (int i = 1; i <= steps; ++i) {
    // The cast avoids integer division, which would hold the finger at `from` until the last step.
    input().TouchMove(0, from + (to - from) * (static_cast<float>(i) / steps));
    Frames(1);
  }
  Lift(0, to);
}

void DeviceFixture::Tap(engine::Vec2 at) {
  // Both events are queued before a frame runs, so press and release arrive together.
  input().TouchDown(0, at);
  input().TouchUp(0, at);
  Frames(2);
}

}  // namespace lumatoy::test
