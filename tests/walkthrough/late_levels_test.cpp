// Trick levels 56 to 80 and the end screen, played from the level select: each level first
// shows that the obvious wrong move keeps the player on it, then the trick ends in the next one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/scripted_device.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "sdk/sdk_config.h"
#include "sdk/system_browser.h"
#include "ui/panel_item.h"
#include "walkthrough/support/gestures.h"
#include "walkthrough/support/later_play.h"
#include "walkthrough/support/play.h"

namespace lumatoy::test {
namespace {

using engine::Key;

// Lets the win check skip the look at the error log when the next level has no bundle on disk,
// because entering such a level cannot succeed without errors.
bool HasContent(int level) {
  return std::filesystem::exists(std::string(LUMATOY_CONTENT_DIR) +
                                 "/DownLoad/AssetBundles/Prefabs/Level/main_level_" +
                                 std::to_string(level) + ".bytes");
}

class LateLevels : public ::testing::Test {
 protected:
  /// The level was won: the next one is shown and stored as reached.
  void ExpectWon(int level) {
    // The failure message adds the colliders around the hero, which usually shows what stopped him
    // without a replay.
    EXPECT_EQ(runner.game().m_CurLevel, level + 1)
        << "hero at " << runner.heroPos().x << "," << runner.heroPos().y << " near:\n"
        << Near();
    EXPECT_EQ(runner.game().m_MaxLevel, level + 1);
    runner.Frames(2);
    // A level is entered as a whole: its content builds without a logged fault.
    if (HasContent(level + 1)) {
      // `front()` is evaluated only if the expectation fails, so it is not called on an empty
      // list.
      EXPECT_TRUE(runner.errors().empty()) << runner.errors().front();
    }
  }
  std::string Near() {
    engine::Vec2 p = runner.heroPos();
    // A square of 160 units centred on the hero: at 500,300 it reaches from 420,220 to 580,380.
    return runner.CollidersIn({p.x - 80, p.y - 80, 160, 160});
  }
  // Asked anew on each call, so it follows the game into another level. The result ends so that
  // the name of a child can be appended directly.
  std::string Level() { return LevelPath(runner); }
  /// The wheels of the level's number lock, in order.
  std::vector<engine::GameObject*> Wheels() {
    std::vector<engine::GameObject*> out;
    // Collects every active PanelItem in the scene, not just those of a lock, so callers check the
    // count before they tap.
    for (auto* item : runner.engine().FindObjectsOfType<PanelItem>())
      if (item->gameObject().activeInHierarchy()) out.push_back(&item->gameObject());
    // The search promises no order, while the code is read from left to right, so the wheels are
    // sorted by their x position.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
      return a->transform().position().x < b->transform().position().x;
    });
    return out;
  }
  /// One tap on a wheel's button.
  void TapWheel(engine::GameObject& wheel) {
    auto* item = wheel.GetComponent<PanelItem>();
    // A failed ASSERT leaves this helper but not the test that called it; the door check
    // afterwards still runs.
    ASSERT_TRUE(item && item->At(0));
    // The wheels share one name: tap the object itself, not a path.
    engine::Vec2 corners[4];
    item->At(0)->transform().GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: 100,200 and 160,260
    // give 130,230.
    runner.Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  }
  GameRunner runner;
};

TEST_F(LateLevels, Level57TheVolumeLowersThePillarAndRaisesTheStep) {
  EnterFromLevelSelect(runner, 57);
  const std::vector<Jump> climb{{1030}, {1230}, {1350}};
  runner.device().SetMediaVolume(7);
  EXPECT_EQ(RunAlong(runner, Key::D, climb, 6), 57)
      << "at half volume the step is too low and the pillar too high";
  // Puts the hero back to the start, so that the second climb begins like the first and differs in
  // the volume alone.
  ASSERT_TRUE(runner.Click("Canvas/Panels/GamePanel/btn_Reset"));
  runner.Wait(0.5f);
  runner.device().SetMediaVolume(15);
  // Gives the level a moment to notice the new volume and move the pillar and the step before the
  // hero sets out.
  runner.Frames(2);
  EXPECT_EQ(RunAlong(runner, Key::D, climb, 8), 58);
  ExpectWon(57);
}

TEST_F(LateLevels, Level62TurningThePhoneOverWalksTheHeroOnTheCeiling) {
  EnterFromLevelSelect(runner, 62);
  runner.device().SetOrientation(
      engine::DeviceOrientation::LandscapeRight);  // held as it was at the start
  EXPECT_EQ(RunAlong(runner, Key::D, {{700}, {760}}, 3), 62) << "the wall is too high to jump";
  runner.device().SetOrientation(engine::DeviceOrientation::LandscapeLeft);
  runner.Wait(1);
  EXPECT_GT(runner.heroPos().y, 600) << "the hero fell up to the ceiling";
  // Laying the phone flat must leave the hero on the ceiling: he still has to walk past x 1000 up
  // there before the turn back to LandscapeRight brings him down beyond the wall.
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
  // Up onto the raised floor, then a jump under the key.
  RunAlong(runner, Key::D, {{520}, {1100}}, 3);
  EXPECT_TRUE(runner.IsShown(Level() + "Door")) << "a jump at normal size does not reach the key";
  RunAlong(runner, Key::A, {}, 0.5f);
  // Stops under the key before the pinch, so that growth and not another jump closes the distance.
  // The pinch widens from 100 to 400 units.
  ASSERT_TRUE(WalkTo(runner, Key::D, 1120));
  Pinch(runner, {1300, 500}, 100, 400, 1);
  runner.Wait(0.5f);
  EXPECT_FALSE(runner.IsShown(Level() + "Door"))
      << "the grown hero touched the key; scale " << runner.hero()->transform().localScale().x;
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 5), 68);
  ExpectWon(67);
}

TEST_F(LateLevels, Level69AFingerOnTheHeroKeepsTheSpikesHarmless) {
  EnterFromLevelSelect(runner, 69);
  RunAlong(runner, Key::D, {}, 1);
  // Proves that the hero did get going. Without it, the later check for x below 300 would also
  // pass for a hero who had not left the start.
  EXPECT_GT(runner.heroPos().x, 400);
  runner.Wait(2);
  EXPECT_EQ(runner.game().m_CurLevel, 69);
  EXPECT_LT(runner.heroPos().x, 300) << "the spikes caught the hero and the level started over";
  runner.Wait(0.3f);
  // The finger stays on the hero until Lift, 6.5 s later. The door is checked after two more
  // seconds, as it opens when the spikes have gone.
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
  EXPECT_EQ(RunAlong(runner, Key::D, {{1240}}, 4), 70)
      << "in the light the hero falls into the pit";
  // The fall has put the hero back, so the same jump at 1240 is tried again with the brightness as
  // the one thing changed.
  runner.device().SetScreenBrightness(0);
  runner.Frames(2);
  EXPECT_EQ(RunAlong(runner, Key::D, {{1240}}, 6), 71);
  ExpectWon(70);
}

TEST_F(LateLevels, Level77DraggingTheHeroDownLetsHimUnderTheGate) {
  EnterFromLevelSelect(runner, 77);
  runner.Wait(1.6f);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 4), 77)
      << "the hero is too tall for the slit under the gate";
  RunAlong(runner, Key::A, {}, 1);
  // Read after the walk to the left, because the drag has to begin on the hero himself. He is then
  // pulled 90 units straight down, x unchanged.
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
  EXPECT_EQ(RunAlong(runner, Key::D, {{1330, 0.3f}}, 5), 60) << "two jumps do not climb the tower";
  RunAlong(runner, Key::A, {}, 0.8f);
  const std::string word = Level() + "Text/Sentence/Word";
  engine::Vec2 from = CenterOf(runner, word), hero = runner.heroPos();
  // DragObject takes a distance, not a target, hence the subtraction: a word at 900,800 and a hero
  // at 600,200 give -300,-600.
  DragObject(runner, word, {hero.x - from.x, hero.y - from.y}, 0.6f);
  runner.Frames(2);
  EXPECT_FALSE(runner.IsShown(word)) << "the hero took the word";
  EXPECT_EQ(runner.game().m_CanJump, GameMgr::kUnlimitedJumps);
  engine::Input& input = runner.input();
  input.PressKey(Key::D);
  // Each pass lasts 8 frames, so the climb has at most 320. Jump is down for a single frame and
  // then released, because the next pass must count as a new press. The jumps begin beyond x 1250
  // and pause above y 680, where the hero can move on to the right.
  for (int i = 0; i < 40 && runner.game().m_CurLevel == 60; ++i) {
    if (runner.heroPos().x > 1250 && runner.heroPos().y < 680) input.PressKey(Key::W);
    runner.Frames(1);
    input.ReleaseKey(Key::W);
    runner.Frames(7);
  }
  input.ReleaseKey(Key::D);
  runner.Frames(2);
  ExpectWon(60);
}

TEST_F(LateLevels, Level63BigReachesTheKeyAndSmallPassesTheHole) {
  EnterFromLevelSelect(runner, 63);
  RunAlong(runner, Key::D, {{880}}, 2.4f);
  EXPECT_TRUE(runner.IsShown(Level() + "Door")) << "at normal size the key is out of reach";
  auto dropOnHero = [&](const std::string& path) {
    // The hero must have landed before his position is read; if he were still falling, the word
    // would be dropped where he no longer is.
    runner.Wait(0.6f);  // on the ground
    engine::Vec2 from = CenterOf(runner, path), hero = runner.heroPos();
    DragObject(runner, path, {hero.x - from.x, hero.y - from.y}, 0.6f);
    runner.Wait(0.3f);
    EXPECT_FALSE(runner.IsShown(path)) << "the hero took " << path;
  };
  dropOnHero(Level() + "Text/BigWord");
  EXPECT_FLOAT_EQ(runner.hero()->transform().localScale().x, 2);
  // Steps back to the left to get a run-up, then repeats the jump that failed at normal size, this
  // time with the scale doubled.
  RunAlong(runner, Key::A, {}, 0.4f);
  RunAlong(runner, Key::D, {{860}}, 1.2f);
  EXPECT_FALSE(runner.IsShown(Level() + "Door")) << "big, the hero reaches the key";
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 2), 63) << "big, the hero does not fit through the hole";
  dropOnHero(Level() + "Text/SmallWord");
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 4), 64);
  ExpectWon(63);
}

TEST_F(LateLevels, Level76TheWordJumpIsTheJumpButton) {
  EnterFromLevelSelect(runner, 76);
  const std::string jumpWord = Level() + "Text/JumpWord";
  // Runs right on the on-screen control; at each place `jump` presses one finger on it.
  auto run = [&](const std::vector<float>& places, const std::function<void()>& jump,
                 float seconds) {
    runner.Press("Canvas/Panels/GamePanel/btn_Right", 0);
    size_t next = 0;
    for (int frame = 0; frame < seconds * 60 && runner.game().m_CurLevel == 76; ++frame) {
      GameMgr& game = runner.game();
      // A place is used up once, and not before the hero is off his last jump and has one left, so
      // a place passed in mid-air is made up for on landing.
      if (next < places.size() && runner.heroPos().x >= places[next] && !game.m_IsJump &&
          game.m_CanJump > 0) {
        jump();
        ++next;
      } else {
        runner.Frames(1);
      }
    }
    runner.Lift(0);
  };
  const std::vector<float> places{760, 1040, 1250};
  run(
      places, [&] { runner.Click("Canvas/Panels/GamePanel/btn_Jump"); }, 4);
  EXPECT_EQ(runner.game().m_CurLevel, 76) << "the jump button does nothing here";
  // The hero is still at the first obstacle, right after the jump place at 760, which shows that
  // the on-screen button did not lift him at all.
  EXPECT_LT(runner.heroPos().x, 840);
  RunAlong(runner, Key::A, {}, 2);
  engine::Vec2 word = CenterOf(runner, jumpWord);
  run(
      places,
      [&] {
        // Finger 1 taps the word because finger 0 keeps the right control down; the run must not
        // stop for the jump.
        runner.input().TouchDown(1, word);
        runner.Frames(1);
        runner.input().TouchUp(1, word);
      },
      6);
  ExpectWon(76);
}

TEST_F(LateLevels, Level72TwoQuickTapsRunPastTheClosingGate) {
  EnterFromLevelSelect(runner, 72);
  const std::vector<Jump> hops{{480}, {1230}};
  EXPECT_EQ(RunAlong(runner, Key::D, hops, 10), 72)
      << "walking, the hero comes too late to the gate";
  ASSERT_TRUE(runner.Click("Canvas/Panels/GamePanel/btn_Reset"));
  runner.Wait(0.3f);
  const std::string right = "Canvas/Panels/GamePanel/btn_Right";
  ASSERT_TRUE(runner.Click(right));
  // Held through the whole run and lifted after it, since the quick pace lasts as long as this
  // second press. RunAlong adds the D key on top and takes care of the jumps.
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
    // This first move of 20 units makes the press a drag, which then starts at 1500. The loop
    // covers `length` in 20 equal steps from there: for 840 that is 42 units a frame, ending at x
    // 660.
    input.TouchMove(0, {1500, 760});
    runner.Frames(1);
    for (int i = 1; i <= 20; ++i) {
      input.TouchMove(0, {1500 - length * i / 20, 760});
      runner.Frames(1);
    }
    input.TouchUp(0, {1500 - length, 760});
    runner.Wait(0.3f);
  };
  // 839 and 840 test the limit from both sides, so a changed comparison or a rounding slip in the
  // level shows up here.
  swipe(839);
  EXPECT_EQ(runner.game().m_Idx, 0) << "839 units is not a swipe";
  swipe(840);
  EXPECT_EQ(runner.game().m_Idx, 1);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 2), 74) << "the second screen has no door";
  runner.Wait(0.5f);
  EXPECT_EQ(runner.game().m_Idx, 0) << "the fall started the level over on its first screen";
  // Two swipes are needed because the fall has put the strip back to index 0; the door is on the
  // screen with index 2.
  swipe(900);
  swipe(900);
  ASSERT_EQ(runner.game().m_Idx, 2);
  EXPECT_EQ(RunAlong(runner, Key::D, {{800}}, 5), 75);
  ExpectWon(74);
}

TEST_F(LateLevels, Level56TheHeroEatsTheHintButton) {
  EnterFromLevelSelect(runner, 56);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 5), 56)
      << "the caged door cannot be reached along the floor";
  // Confirms that the cage exists before the trick. Otherwise the later check that "Other" is
  // hidden could pass for a level that had no cage.
  ASSERT_TRUE(runner.IsShown(Level() + "Other/CageLeft"));
  ASSERT_TRUE(runner.Click("Canvas/Panels/GamePanel/btn_Reset"));
  runner.Wait(0.5f);
  // Up the floating steps to the top row, into the hint button.
  RunAlong(runner, Key::D, {{380}, {560}, {800}, {1040}, {1280}, {1520}}, 7);
  EXPECT_FALSE(runner.IsShown("Canvas/Panels/GamePanel/btn_Hint"))
      << "hero at " << runner.heroPos().x << "," << runner.heroPos().y;
  EXPECT_FALSE(runner.IsShown(Level() + "Other"));
  // Down over the cage roof to the floor, and back to the door, no longer caged.
  RunAlong(runner, Key::A, {}, 2.5f);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 5), 57);
  ExpectWon(56);
}

TEST_F(LateLevels, Level58TheLooseBlockLiftsTheHeroToTheBalcony) {
  EnterFromLevelSelect(runner, 58);
  EXPECT_EQ(RunAlong(runner, Key::D, {{620}, {780}}, 4), 58)
      << "from the block the balcony is too high";
  ASSERT_TRUE(runner.Click("Canvas/Panels/GamePanel/btn_Reset"));
  runner.Wait(0.5f);
  ASSERT_TRUE(WalkTo(runner, Key::D, 770, {{620}}));
  runner.Wait(0.5f);
  EXPECT_GT(runner.heroPos().y, 280) << "the hero stands on the block";
  // The finger takes the block just beside the hero, who stands at about 770, and lifts it by 280
  // units. The slow drag lets him ride up on it.
  Drag(runner, {780, 180}, {780, 460}, 1.2f);
  runner.Wait(0.3f);
  EXPECT_GT(runner.heroPos().y, 520) << "lifted with the block";
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 4), 59);
  ExpectWon(58);
}

TEST_F(LateLevels, Level59TheFallingNailIsTheKey) {
  EnterFromLevelSelect(runner, 59);
  runner.Wait(7);  // keep away from the nail until it has flown off
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 5), 59) << "the door stays shut";
  EXPECT_TRUE(runner.IsShown(Level() + "Door"));
  ASSERT_TRUE(runner.Click("Canvas/Panels/GamePanel/btn_Reset"));
  // Sets off while the nail is still about; after the seven seconds of the first attempt it was
  // gone and the door could not be opened.
  runner.Wait(1.5f);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 7), 60) << "walking into the falling nail opened the door";
  ExpectWon(59);
}

TEST_F(LateLevels, Level61TheBridgeComesWithTheSignal) {
  EnterFromLevelSelect(runner, 61);
  runner.device().SetInternetReachability(engine::NetworkReachability::NotReachable);
  // Leaves the level time to notice the changed connection before the sign is read, both here and
  // after the signal returns.
  runner.Wait(1.5f);
  EXPECT_EQ(TextOf(runner, Level() + "Text/SignalTip"), "No signal, no bridge.");
  const std::vector<Jump> upTheHill{{400}, {530}};
  EXPECT_EQ(RunAlong(runner, Key::D, upTheHill, 4), 61) << "offline the hero falls into the gorge";
  runner.Wait(0.3f);
  runner.device().SetInternetReachability(engine::NetworkReachability::ViaCarrierDataNetwork);
  runner.Wait(1.5f);
  EXPECT_EQ(TextOf(runner, Level() + "Text/SignalTip"), "Signal found. The bridge is back.");
  EXPECT_EQ(RunAlong(runner, Key::D, upTheHill, 6), 62);
  ExpectWon(61);
}

TEST_F(LateLevels, Level64TheWheelsAreAFewStepsBehind) {
  EnterFromLevelSelect(runner, 64);
  EXPECT_EQ(RunAlong(runner, Key::D, {{740}, {900}}, 5), 64) << "the door is locked";
  const int steps = std::stoi(TextOf(runner, Level() + "Text/Steps"));
  // The sign must ask for 3 to 6 steps. The check also keeps a misread number from driving the tap
  // loop below.
  ASSERT_GE(steps, 3);
  ASSERT_LE(steps, 6);
  std::vector<engine::GameObject*> wheels = Wheels();
  ASSERT_EQ(wheels.size(), 4u);
  // Every wheel gets the same number of taps: a sign showing 4 means 16 taps over the four wheels.
  for (engine::GameObject* wheel : wheels)
    for (int i = 0; i < steps; ++i) TapWheel(*wheel);
  EXPECT_FALSE(runner.IsShown(Level() + "Door"))
      << "every wheel moved on by the number on the sign";
  RunAlong(runner, Key::A, {}, 1);
  EXPECT_EQ(RunAlong(runner, Key::D, {{740}, {900}}, 6), 65);
  ExpectWon(64);
}

TEST_F(LateLevels, Level65TheBlockSlidesUpToThePlateau) {
  EnterFromLevelSelect(runner, 65);
  EXPECT_EQ(RunAlong(runner, Key::D, {{520}, {670}}, 4), 65)
      << "from the block where it lies the plateau is too far";
  RunAlong(runner, Key::A, {{780}}, 3);  // back over the block, out of its way
  // Slides the block 400 units to the right at its own height. The jumps of the next run, at 880
  // and 1030, fit its new place.
  Drag(runner, {660, 180}, {1060, 180}, 1);
  EXPECT_EQ(RunAlong(runner, Key::D, {{880}, {1030}}, 7), 66);
  ExpectWon(65);
}

TEST_F(LateLevels, Level66ALongPressUnderTheKeySendsItToTheStart) {
  EnterFromLevelSelect(runner, 66);
  RunAlong(runner, Key::D, {}, 5);
  const std::string right = "Canvas/Panels/GamePanel/btn_Right";
  for (int i = 0; i < 3; ++i) runner.Click(right);
  // Three quick clicks in a row must not add up to a long press. The x of 1000 separates the key's
  // two places, and the check after the one-second press looks on the other side of it.
  EXPECT_GT(runner.Find(Level() + "Key/Key")->transform().localPosition().x, 1000)
      << "short presses leave the key";
  ASSERT_TRUE(runner.Press(right));
  runner.Wait(1);
  runner.Lift();
  EXPECT_LT(runner.Find(Level() + "Key/Key")->transform().localPosition().x, 1000)
      << "the long press sent it left";
  RunAlong(runner, Key::A, {{100}}, 6);
  EXPECT_FALSE(runner.IsShown(Level() + "Door"));
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 6), 67);
  ExpectWon(66);
}

TEST_F(LateLevels, Level68TheResetButtonIsTheStep) {
  EnterFromLevelSelect(runner, 68);
  const std::vector<Jump> climb{{380}, {510}};
  EXPECT_EQ(RunAlong(runner, Key::D, climb, 4), 68) << "the plinth is too high";
  const std::string reset = "Canvas/Panels/GamePanel/btn_Reset";
  ASSERT_TRUE(runner.Click(reset));
  runner.Wait(0.5f);
  EXPECT_LT(runner.heroPos().x, 300) << "a tap on the button still resets the level";
  engine::Vec2 from = CenterOf(runner, reset);
  engine::Vec2 hero = runner.heroPos();
  // Drops the button just past the second jump of the climb, at 510, where it serves as the
  // missing step to the plinth.
  Drag(runner, from, {520, 190}, 1);
  runner.Frames(2);
  EXPECT_NEAR(CenterOf(runner, reset).y, 190, 20) << "a drag moves the button and does not reset";
  // The button resets on a tap, so the hero must stand where he stood before the drag; a reset set
  // off by letting go would be noticed by any shift of more than one unit.
  EXPECT_NEAR(runner.heroPos().x, hero.x, 1);
  EXPECT_EQ(RunAlong(runner, Key::D, climb, 6), 69);
  ExpectWon(68);
}

TEST_F(LateLevels, Level71AFingerHoldsTheSwitchDown) {
  EnterFromLevelSelect(runner, 71);
  EXPECT_EQ(RunAlong(runner, Key::D, {{1000}, {1120}}, 6), 71)
      << "the door shuts as the hero steps off the switch";
  EXPECT_TRUE(runner.IsShown(Level() + "Door"));
  // The finger takes the hero's place on the switch and stays down until the level is won. Lifting
  // it before the run would shut the door again.
  ASSERT_TRUE(runner.Press(Level() + "Other/SwitchBase/SwitchBtn"));
  runner.Wait(0.6f);
  EXPECT_FALSE(runner.IsShown(Level() + "Door"));
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 3), 72);
  runner.Lift();
  ExpectWon(71);
}

TEST_F(LateLevels, Level73AShakeDropsTheBridge) {
  EnterFromLevelSelect(runner, 73);
  const std::vector<Jump> up{{390}, {530}};
  EXPECT_EQ(RunAlong(runner, Key::D, up, 4), 73)
      << "without the bridge the hero falls into the pit";
  runner.Wait(0.5f);
  // A shake is a short burst: a strong sideways pull for three frames, then back to plain gravity
  // pointing down. The wait that follows gives the bridge time to fall into place.
  runner.device().SetAcceleration({3, 0, 0});
  runner.Frames(3);
  runner.device().SetAcceleration({0, -1, 0});
  runner.Wait(0.8f);
  EXPECT_EQ(RunAlong(runner, Key::D, up, 8), 74);
  ExpectWon(73);
}

TEST_F(LateLevels, Level75ThePauseButtonStopsTheBlade) {
  EnterFromLevelSelect(runner, 75);
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 3), 75) << "the blade sweeps the hero away";
  EXPECT_LT(runner.heroPos().x, 700) << "and the level started over";
  const std::string stop = "Canvas/Panels/GamePanel/btn_Stop";
  ASSERT_TRUE(runner.Click(stop));
  EXPECT_TRUE(runner.PanelShown("StopPanel")) << "a tap still pauses";
  ASSERT_TRUE(runner.Click("Canvas/Panels/StopPanel/Card/btn_Resume"));
  runner.Wait(0.3f);
  // Along the blade's axis from the right: whenever an arm meets the button it is nearly flat.
  engine::Input& input = runner.input();
  engine::Vec2 at = CenterOf(runner, stop);
  input.TouchDown(0, at);
  runner.Frames(1);
  const engine::Vec2 path[] = {{1560, 420}, {1280, 420}};
  for (engine::Vec2 to : path) {
    // Moves in twelve even steps from `at` to `to`. The second leg runs from 1560 to 1280, about
    // 23 units a frame, slow enough for the blade to meet the button on the way.
    for (int i = 1; i <= 12; ++i) {
      input.TouchMove(0, {at.x + (to.x - at.x) * i / 12, at.y + (to.y - at.y) * i / 12});
      runner.Frames(1);
    }
    // The end of this leg becomes the start of the next; without it the second leg would jump back
    // to the button's first place.
    at = to;
  }
  // The finger holds the button in the blade's path until it is taken, for up to 3 s. The outcome
  // is checked below, after the finger is lifted.
  runner.WaitUntil([&] { return !runner.IsShown(stop); }, 3);
  input.TouchUp(0, at);
  runner.Frames(2);
  EXPECT_FALSE(runner.PanelShown("StopPanel")) << "a drag does not pause";
  EXPECT_FALSE(runner.IsShown(stop)) << "the blade took the button and stopped";
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 6), 76);
  ExpectWon(75);
}

TEST_F(LateLevels, Level79TheHeadKnocksTheWordKeyOut) {
  EnterFromLevelSelect(runner, 79);
  EXPECT_EQ(RunAlong(runner, Key::D, {{400}}, 5), 79)
      << "the key on the floor runs away and the door stays shut";
  EXPECT_NE(runner.Find(Level() + "Key/RunawayKey")->transform().position().y, 180)
      << "the key hopped onto a block";
  EXPECT_TRUE(runner.IsShown(Level() + "Door"));
  RunAlong(runner, Key::A, {{920}}, 5);  // back over the platform to the start
  // Up on the platform, under the word "key", a jump straight up, then on to the door.
  RunAlong(runner, Key::D, {{340}}, 1.3f);
  // Stops by position and not by time, as the hero has to stand right under the word. The short
  // wait lets him come to rest, so that the jump goes straight up.
  ASSERT_TRUE(runner.HoldKeyUntil(
      Key::D, [&] { return runner.heroPos().x >= 636; }, 2));
  runner.Wait(0.3f);
  runner.PressKey(Key::W);
  runner.Wait(1);
  EXPECT_TRUE(runner.IsShown(Level() + "Key/RealKey")) << "the head knocked the word out";
  EXPECT_EQ(RunAlong(runner, Key::D, {}, 8), 80);
  ExpectWon(79);
}

TEST_F(LateLevels, Level80TheCodeLiesUnderTheBoardAndTheEndScreenFollows) {
  EnterFromLevelSelect(runner, 80);
  EXPECT_EQ(RunAlong(runner, Key::D, {{1160}}, 5), 80) << "the door is locked";
  const std::string code = TextOf(runner, Level() + "Text/CodeSign/Code");
  ASSERT_EQ(code.size(), 3u);
  ASSERT_TRUE(DragObject(runner, Level() + "Text/CodeSign/Cover", {0, 260}, 0.6f));
  std::vector<engine::GameObject*> wheels = Wheels();
  ASSERT_EQ(wheels.size(), 3u);
  // Turns each digit character into a number of taps: "407" gives four on the first wheel, none on
  // the second and seven on the third. This relies on the wheels starting at 0.
  for (size_t w = 0; w < wheels.size(); ++w)
    for (int i = 0; i < code[w] - '0'; ++i) TapWheel(*wheels[w]);
  if (code == "000")  // already right: the lock opens only on a tap, so turn one wheel round once
    for (int i = 0; i < 10; ++i) TapWheel(*wheels[0]);
  EXPECT_FALSE(runner.IsShown(Level() + "Door")) << "the code " << code << " opened the lock";
  RunAlong(runner, Key::A, {}, 1);
  RunAlong(runner, Key::D, {{1160}}, 6);
  // Checked directly instead of through ExpectWon, because what follows level 80 is the end
  // screen.
  EXPECT_EQ(runner.game().m_CurLevel, Config::EndLevel);
  EXPECT_EQ(runner.game().m_MaxLevel, 81);
  runner.Frames(2);
  EXPECT_TRUE(runner.errors().empty()) << runner.errors().front();
  // The progress must be in the stored preferences as well as in the running game, or it would be
  // lost on the next start.
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::MainMaxLevel, 0), 81);
  // The end screen: thanks, the store page and the way home.
  const std::string end = LevelPath(runner);
  EXPECT_EQ(TextOf(runner, end + "End/Thanks"), "Thank you for playing all the way here!");
  std::vector<std::string> opened;
  // Catches the launch, so the test opens no browser and can look at the arguments instead.
  SystemBrowser::SetLauncher([&](const std::vector<std::string>& argv) {
    opened = argv;
    return true;
  });
  EXPECT_TRUE(runner.Click(end + "End/btn_Rate"));
  // Must come before the ASSERT, which may leave the test early: the launcher refers to the local
  // `opened` and must not outlive it.
  SystemBrowser::ResetLauncher();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), SDKConfig::Url_Store);
  EXPECT_TRUE(runner.Click(end + "End/btn_Home"));
  runner.Wait(0.5f);
  EXPECT_TRUE(runner.PanelShown("MainPanel"));
  EXPECT_FALSE(runner.PanelShown("GamePanel"));
  // Going home from the end screen must leave the stored progress as it was.
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::MainMaxLevel, 0), 81);
}

}  // namespace
}  // namespace lumatoy::test
