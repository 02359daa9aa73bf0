// What every built trick level shows on entry: the hero's start and the exit door stand clear
// of the on-screen controls and of the top-right buttons, so neither sits under a finger.

#include <gtest/gtest.h>

#include "level/game_mgr.h"
#include "walkthrough/support/trick_play.h"

namespace lumatoy::test {
namespace {

// Takes corner 0 as the origin and corner 2 as the one diagonally opposite, which describes the
// box as long as the object is neither rotated nor mirrored.
engine::Rect WorldRect(engine::GameObject& object) {
  engine::Vec2 corners[4];
  object.transform().GetWorldCorners(corners);
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// The comparisons are strict, so boxes that merely touch do not overlap: one spanning x 0 to 10
// and one starting at x 10 pass.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ScreenLayout, HeroStartAndDoorsStayClearOfTheButtons) {
  GameRunner runner;
  EnterLevel(runner, 80);
  std::vector<std::pair<std::string, engine::Rect>> buttons;
  for (const char* name :
       {"btn_Left", "btn_Right", "btn_Jump", "btn_Reset", "btn_Stop", "btn_Hint"}) {
    engine::GameObject* button =
        runner.engine().Find(std::string("Canvas/Panels/GamePanel/") + name);
    ASSERT_NE(button, nullptr) << name;
    // The boxes are measured once and compared with the pieces of each level below, so the test
    // relies on the controls staying put from level to level.
    buttons.emplace_back(name, WorldRect(*button));
  }
  for (int level = 1; level <= 80; ++level) {
    if (!HasLevelContent(level)) continue;
    runner.game().GotoLevel(level);
    runner.Wait(0.4f);
    ASSERT_EQ(runner.game().m_CurLevel, level);
    engine::Vec2 hero = runner.heroPos();
    // A box of 76 by 112 centred on the hero's position, hence the offsets of 38 and 56.
    const engine::Rect heroRect{hero.x - 38, hero.y - 56, 76, 112};
    std::vector<std::pair<std::string, engine::Rect>> pieces = {{"the hero", heroRect}};
    // A level without a Door object is still checked for the hero.
    if (engine::GameObject* doors = LevelObject(runner, "Door"))
      for (size_t i = 0; i < doors->childCount(); ++i)
        pieces.emplace_back("a door", WorldRect(*doors->GetChild(i)));
    for (const auto& [piece, rect] : pieces)
      for (const auto& [name, button] : buttons)
        EXPECT_FALSE(Overlap(rect, button))
            << "level " << level << ": " << piece << " under " << name;
  }
}

}  // namespace
}  // namespace lumatoy::test
