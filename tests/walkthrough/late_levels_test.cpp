// Trick levels 56 to 80 and the end screen, played from the level select: each level first
// shows that the obvious wrong move keeps the player on it, then the trick ends in the next one.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/scripted_device.h"
#include "level/game_mgr.h"
#include "walkthrough/support/gestures.h"
#include "walkthrough/support/play.h"

namespace lumatoy::test {
namespace {

using engine::Key;

bool HasContent(int level) {
  return std::filesystem::exists(std::string(LUMATOY_CONTENT_DIR) + "/DownLoad/AssetBundles/Prefabs/Level/main_level_" +
                                 std::to_string(level) + ".bytes");
}

class LateLevels : public ::testing::Test {
 protected:
  /// The level was won: the next one is shown and stored as reached.
  void ExpectWon(int level) {
    EXPECT_EQ(runner.game().m_CurLevel, level + 1) << "hero at " << runner.heroPos().x << "," << runner.heroPos().y
                                                   << " near:\n"
                                                   << Near();
    EXPECT_EQ(runner.game().m_MaxLevel, level + 1);
    runner.Frames(2);
    // A level is entered as a whole: its content builds without a logged fault.
    if (HasContent(level + 1)) {
      EXPECT_TRUE(runner.errors().empty()) << runner.errors().front();
    }
  }
  std::string Near() {
    engine::Vec2 p = runner.heroPos();
    return runner.CollidersIn({p.x - 80, p.y - 80, 160, 160});
  }
  std::string Level() { return LevelPath(runner); }
  GameRunner runner;
};

TEST_F(LateLevels, Level57TheVolumeLowersThePillarAndRaisesTheStep) {
  EnterFromLevelSelect(runner, 57);
  const std::vector<Jump> climb{{1030}, {1230}, {1350}};
  runner.device().SetMediaVolume(7);
  EXPECT_EQ(RunAlong(runner, Key::D, climb, 6), 57) << "at half volume the step is too low and the pillar too high";
  ASSERT_TRUE(runner.Click("Canvas/Panels/GamePanel/btn_Reset"));
  runner.Wait(0.5f);
  runner.device().SetMediaVolume(15);
  runner.Frames(2);
  EXPECT_EQ(RunAlong(runner, Key::D, climb, 8), 58);
  ExpectWon(57);
}

TEST_F(LateLevels, Level62TurningThePhoneOverWalksTheHeroOnTheCeiling) {
  EnterFromLevelSelect(runner, 62);
  runner.device().SetOrientation(engine::DeviceOrientation::LandscapeRight);  // held as it was at the start
  EXPECT_EQ(RunAlong(runner, Key::D, {{700}, {760}}, 3), 62) << "the wall is too high to jump";
  runner.device().SetOrientation(engine::DeviceOrientation::LandscapeLeft);
  runner.Wait(1);
  EXPECT_GT(runner.heroPos().y, 600) << "the hero fell up to the ceiling";
  runner.device().SetOrientation(engine::DeviceOrientation::FaceUp);
  RunAlong(runner, Key::D, {}, 1.3f);
  EXPECT_GT(runner.heroPos().x, 1000) << "walked on the ceiling past the wall";
  runner.device().SetOrientation(engine::DeviceOrientation::LandscapeRight);
  runner.Wait(1);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 4), 63);
  ExpectWon(62);
}

TEST_F(LateLevels, Level67APinchGrowsTheHeroUpToTheKey) {
  EnterFromLevelSelect(runner, 67);
  RunAlong(runner, Key::D, {{860}}, 2.2f);
  EXPECT_TRUE(runner.IsShown(Level() + "Door")) << "a jump at normal size does not reach the key";
  Pinch(runner, {1300, 500}, 100, 400, 1);
  runner.Wait(0.5f);
  EXPECT_FALSE(runner.IsShown(Level() + "Door")) << "the grown hero touched the key; scale "
                                                  << runner.hero()->transform().localScale().x;
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 5), 68);
  ExpectWon(67);
}

TEST_F(LateLevels, Level69AFingerOnTheHeroKeepsTheSpikesHarmless) {
  EnterFromLevelSelect(runner, 69);
  RunAlong(runner, Key::D, {}, 1);
  EXPECT_GT(runner.heroPos().x, 400);
  runner.Wait(2);
  EXPECT_EQ(runner.game().m_CurLevel, 69);
  EXPECT_LT(runner.heroPos().x, 300) << "the spikes caught the hero and the level started over";
  runner.Wait(0.3f);
  ASSERT_TRUE(runner.Press(runner.hero()->Path()));
  runner.Wait(6.5f);
  runner.Lift();
  runner.Wait(2);
  EXPECT_FALSE(runner.IsShown(Level() + "Door")) << "the door opens once the spikes are gone";
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 6), 70);
  ExpectWon(69);
}

TEST_F(LateLevels, Level70TheBridgeShowsOnlyInTheDark) {
  EnterFromLevelSelect(runner, 70);
  EXPECT_EQ(RunAlong(runner, Key::D, {{1240}}, 4), 70) << "in the light the hero falls into the pit";
  runner.device().SetScreenBrightness(0);
  runner.Frames(2);
  EXPECT_EQ(RunAlong(runner, Key::D, {{1240}}, 6), 71);
  ExpectWon(70);
}

TEST_F(LateLevels, Level77DraggingTheHeroDownLetsHimUnderTheGate) {
  EnterFromLevelSelect(runner, 77);
  runner.Wait(1.6f);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 4), 77) << "the hero is too tall for the slit under the gate";
  RunAlong(runner, Key::A, {}, 1);
  engine::Vec2 hero = runner.heroPos();
  Drag(runner, hero, {hero.x, hero.y - 90}, 0.5f);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 6), 78);
  ExpectWon(77);
}

TEST_F(LateLevels, Level78TheWallIsGoneWhileThePhoneLiesFaceUp) {
  EnterFromLevelSelect(runner, 78);
  runner.device().SetOrientation(engine::DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(RunAlong(runner, Key::D, {{1280}}, 5), 78) << "held in the hand the wall stands";
  runner.device().SetOrientation(engine::DeviceOrientation::FaceUp);
  runner.Frames(2);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 4), 79);
  ExpectWon(78);
}

TEST_F(LateLevels, Level60TheWordUnlimitedGivesEndlessJumps) {
  EnterFromLevelSelect(runner, 60);
  EXPECT_EQ(RunAlong(runner, Key::D, {{1000, 0.3f}}, 3), 60) << "two jumps do not climb the tower";
  RunAlong(runner, Key::A, {}, 0.8f);
  const std::string word = Level() + "Text/Sentence/Word";
  engine::Vec2 from = CenterOf(runner, word), hero = runner.heroPos();
  DragObject(runner, word, {hero.x - from.x, hero.y - from.y}, 0.6f);
  runner.Frames(2);
  EXPECT_FALSE(runner.IsShown(word)) << "the hero took the word";
  EXPECT_EQ(runner.game().m_CanJump, GameMgr::kUnlimitedJumps);
  engine::Input& input = runner.input();
  input.PressKey(Key::D);
  for (int i = 0; i < 40 && runner.game().m_CurLevel == 60; ++i) {
    if (runner.heroPos().x > 900 && runner.heroPos().y < 560) input.PressKey(Key::W);
    runner.Frames(1);
    input.ReleaseKey(Key::W);
    runner.Frames(7);
  }
  input.ReleaseKey(Key::D);
  runner.Frames(2);
  ExpectWon(60);
}

TEST_F(LateLevels, Level63BigReachesTheKeyAndSmallPassesTheLintel) {
  EnterFromLevelSelect(runner, 63);
  RunAlong(runner, Key::D, {{880}}, 2.4f);
  EXPECT_TRUE(runner.IsShown(Level() + "Door")) << "at normal size the key is out of reach";
  auto dropOnHero = [&](const std::string& path) {
    runner.Wait(0.6f);  // on the ground
    engine::Vec2 from = CenterOf(runner, path), hero = runner.heroPos();
    DragObject(runner, path, {hero.x - from.x, hero.y - from.y}, 0.6f);
    runner.Wait(0.3f);
    EXPECT_FALSE(runner.IsShown(path)) << "the hero took " << path;
  };
  dropOnHero(Level() + "Text/BigWord");
  EXPECT_FLOAT_EQ(runner.hero()->transform().localScale().x, 2);
  RunAlong(runner, Key::A, {}, 0.4f);
  RunAlong(runner, Key::D, {{860}}, 1.2f);
  EXPECT_FALSE(runner.IsShown(Level() + "Door")) << "big, the hero reaches the key";
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 2), 63) << "big, the hero does not fit under the lintel";
  dropOnHero(Level() + "Text/SmallWord");
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 4), 64);
  ExpectWon(63);
}

TEST_F(LateLevels, Level76TheWordJumpIsTheJumpButton) {
  EnterFromLevelSelect(runner, 76);
  const std::string jumpWord = Level() + "Text/JumpWord";
  // Runs right on the on-screen control; at each place `jump` presses one finger on it.
  auto run = [&](const std::vector<float>& places, const std::function<void()>& jump, float seconds) {
    runner.Press("Canvas/Panels/GamePanel/btn_Right", 0);
    size_t next = 0;
    for (int frame = 0; frame < seconds * 60 && runner.game().m_CurLevel == 76; ++frame) {
      GameMgr& game = runner.game();
      if (next < places.size() && runner.heroPos().x >= places[next] && !game.m_IsJump && game.m_CanJump > 0) {
        jump();
        ++next;
      } else {
        runner.Frames(1);
      }
    }
    runner.Lift(0);
  };
  const std::vector<float> places{760, 1040, 1250};
  run(places, [&] { runner.Click("Canvas/Panels/GamePanel/btn_Jump"); }, 4);
  EXPECT_EQ(runner.game().m_CurLevel, 76) << "the jump button does nothing here";
  EXPECT_LT(runner.heroPos().x, 840);
  RunAlong(runner, Key::A, {}, 2);
  engine::Vec2 word = CenterOf(runner, jumpWord);
  run(places, [&] {
    runner.input().TouchDown(1, word);
    runner.Frames(1);
    runner.input().TouchUp(1, word);
  }, 6);
  ExpectWon(76);
}

TEST_F(LateLevels, Level72TwoQuickTapsRunPastTheClosingGate) {
  EnterFromLevelSelect(runner, 72);
  const std::vector<Jump> hops{{480}, {1230}};
  EXPECT_EQ(RunAlong(runner, Key::D, hops, 10), 72) << "walking, the hero comes too late to the gate";
  ASSERT_TRUE(runner.Click("Canvas/Panels/GamePanel/btn_Reset"));
  runner.Wait(0.3f);
  const std::string right = "Canvas/Panels/GamePanel/btn_Right";
  ASSERT_TRUE(runner.Click(right));
  ASSERT_TRUE(runner.Press(right));  // the second tap, within 0.6 s, is held
  EXPECT_EQ(RunAlong(runner, Key::D, hops, 9), 73);
  runner.Lift();
  ExpectWon(72);
}

TEST_F(LateLevels, Level74ALongSwipeTurnsTheStripToTheDoor) {
  EnterFromLevelSelect(runner, 74);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 2), 74) << "the first screen is a pit";
  runner.Wait(0.5f);
  // The swipe is measured from where the drag begins, a little way past the press.
  auto swipe = [&](float length) {
    engine::Input& input = runner.input();
    input.TouchDown(0, {1520, 760});
    runner.Frames(1);
    input.TouchMove(0, {1500, 760});
    runner.Frames(1);
    for (int i = 1; i <= 20; ++i) {
      input.TouchMove(0, {1500 - length * i / 20, 760});
      runner.Frames(1);
    }
    input.TouchUp(0, {1500 - length, 760});
    runner.Wait(0.3f);
  };
  swipe(839);
  EXPECT_EQ(runner.game().m_Idx, 0) << "839 units is not a swipe";
  swipe(840);
  EXPECT_EQ(runner.game().m_Idx, 1);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 2), 74) << "the second screen has no door";
  runner.Wait(0.5f);
  EXPECT_EQ(runner.game().m_Idx, 0) << "the fall started the level over on its first screen";
  swipe(900);
  swipe(900);
  ASSERT_EQ(runner.game().m_Idx, 2);
  EXPECT_EQ(RunAlong(runner, Key::D, {{800}}, 5), 75);
  ExpectWon(74);
}

}  // namespace
}  // namespace lumatoy::test
