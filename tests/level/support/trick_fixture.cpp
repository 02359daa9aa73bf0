/*
 * Enters levels made of pieces placed in world units and drives touches over them. The first Enter
 * builds the scene, the floor and the hero; later ones load new content and put the same hero back
 * at his start. The level is moved to the origin between GotoLevel and the first frame, and this
 * order matters because pieces record their places when they start.
 */
#include "level/support/trick_fixture.h"

#include "foundation/prefs_util.h"
#include "level/config.h"

namespace lumatoy::test {

nlohmann::json TrickFixture::Piece(const std::string& name, engine::Vec2 at,
                                   std::vector<nlohmann::json> components, engine::Vec2 size) {
  nlohmann::json image = {{"type", "Image"}, {"fields", {{"raycastTarget", true}}}};
  // The image goes in front of the caller's components.
  components.insert(components.begin(), image);
  return {{"name", name},
          {"transform",
           {{"anchorMin", {0, 0}},
            {"anchorMax", {0, 0}},
            {"sizeDelta", {size.x, size.y}},
            {"anchoredPosition", {at.x, at.y}}}},
          {"components", nlohmann::json(components)}};
}

nlohmann::json TrickFixture::Box(engine::Vec2 size, bool trigger) {
  return {{"type", "BoxCollider2D"},
          {"fields", {{"size", {size.x, size.y}}, {"isTrigger", trigger}}}};
}

void TrickFixture::Enter(int level, const nlohmann::json& pieces, engine::Vec2 heroFeet) {
  WriteLevel(level, GameType::maozi, pieces);
  if (!m_Built) {
    Build();
    // The floor's centre at 60 and height of 120 put its top at 120, the default height of the
    // hero's feet.
    AddBlock({960, 60}, {1920, 120});
    hero = CreateHero(heroFeet);
    m_Built = true;
  }
  hero->transform().SetPosition({heroFeet.x, heroFeet.y + 55, 0});
  PrefsUtil::SetInt(Config::MainMaxLevel, level);
  game().SetGameType(0);
  game().GotoLevel(level);
  // The new content is the holder's last child until the old one goes at the end of the frame;
  // its pieces start at the next frame, so they record their places from the origin.
  engine::GameObject& holder = game().gameObject();
  // A failed assertion leaves only Enter; the calling test runs on unless it checks for fatal
  // failures.
  ASSERT_GT(holder.childCount(), 0u)
      << "level " << level << " did not load" << (errors.empty() ? "" : ": " + errors.back());
  engine::GameObject* root = holder.GetChild(holder.childCount() - 1);
  root->transform().SetPosition({0, 0, 0});
  // The "level" node comes after the root, since moving the root would shift it again.
  if (root->childCount() > 0) root->GetChild(0)->transform().SetPosition({0, 0, 0});
  Frames(1);
  game().m_CanMove = true;
}

engine::GameObject* TrickFixture::Find(const std::string& name) {
  engine::GameObject* object = game().FindGroup(name);
  // A missing piece fails the test without stopping it, and null is returned.
  EXPECT_NE(object, nullptr) << name << (errors.empty() ? "" : ": " + errors.back());
  return object;
}

void TrickFixture::Drag(engine::Vec2 from, engine::Vec2 by) {
  input().TouchDown(0, from);
  Frames(1);
  // Ten equal moves, one per frame: a drag by -600 first moves the finger by -60 and ends at the
  // full distance.
  for (int i = 1; i <= 10; ++i) {
    input().TouchMove(0, from + by * (static_cast<float>(i) / 10));
    Frames(1);
  }
  input().TouchUp(0, from + by);
  Frames(1);
}

void TrickFixture::Tap(engine::Vec2 at) {
  input().TouchDown(0, at);
  Frames(1);
  input().TouchUp(0, at);
  Frames(1);
}

}  // namespace lumatoy::test
