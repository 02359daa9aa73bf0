// Wind blades and trick doors, played through taps, holds and drags routed by the engine, the
// scripted phone, the pause event and real physics contacts.

#include <cmath>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/door_special.h"
#include "level/support/device_fixture.h"
#include "level/wind_special.h"

namespace lumatoy::test {
namespace {

using engine::DeviceOrientation;
using nlohmann::json;

// Each test enters a level holding a single blade, then measures how far it turns over a stretch
// of time. The sign of that turn shows the direction, and zero shows that the blade stands still.
class WindTest : public DeviceFixture {
 protected:
  /// A blade with a trigger box.
  void EnterBlade(int level, bool isLeft = false) {
    json blade =
        Box("Blade", {0, 0}, {400, 60}, true,
            json::array({Component("BoxCollider2D", {{"size", {400, 60}}, {"isTrigger", true}}),
                         Component("WindSpecial", {{"IsLeft", isLeft}})}));
    blade["tag"] = "Wind";
    Enter(level, json::array({{{"name", "Blades"}, {"children", json::array({blade})}}}));
  }
  engine::GameObject* blade() { return Object("Blades/Blade"); }
  float Angle() { return blade()->transform().localEulerAngles().z; }
  /// Degrees turned over `seconds` (counter-clockwise positive).
  float Turned(float seconds) {
    // The angle wraps at 360, so the raw difference can be off by a full turn. From 0, a clockwise
    // turn of 80 degrees may read as 280, and 280 - 360 gives -80. This works only for turns under
    // 180 degrees, so at 80 degrees a second keep the measured time below about 2.2 seconds.
    float before = Angle();
    Seconds(seconds);
    float d = Angle() - before;
    return d > 180 ? d - 360 : (d < -180 ? d + 360 : d);
  }
  void Pause(bool stop) { Dispather::Instance()->TriggerEvent<bool>(Config::StopGame, stop); }
};

TEST_F(WindTest, BladesTurnEightyDegreesASecondEachWay) {
  for (bool isLeft : {false, true}) {
    // The two directions run on different levels, and the blade is entered afresh for each, so
    // neither measurement starts from the other's angle.
    EnterBlade(isLeft ? 2 : 3, isLeft);
    EXPECT_NEAR(Turned(1), isLeft ? 80 : -80, 0.5f) << isLeft;
  }
}

TEST_F(WindTest, PausingStopsTheBladeAndResumingTurnsItAgain) {
  EnterBlade(3);
  Pause(true);
  EXPECT_EQ(Turned(1), 0);
  Pause(false);
  EXPECT_NEAR(Turned(1), -80, 0.5f);
}

TEST_F(WindTest, LevelFiftyTwoTapsReverseTheBlade) {
  EnterBlade(52);
  Tap(Where(blade()));
  // Half a second at 80 degrees a second is 40 degrees, and the sign alone tells whether the tap
  // reversed the blade.
  EXPECT_NEAR(Turned(0.5f), 40, 0.5f);
  Tap(Where(blade()));
  EXPECT_NEAR(Turned(0.5f), -40, 0.5f);  // two taps: the direction it had
  EnterBlade(53);
  Tap(Where(blade()));
  EXPECT_NEAR(Turned(0.5f), -40, 0.5f);  // elsewhere a tap changes nothing
}

TEST_F(WindTest, LevelFortySevenReversesForGoodOnceTurnedToTheOtherSide) {
  for (DeviceOrientation start :
       {DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight}) {
    DeviceOrientation other = start == DeviceOrientation::LandscapeLeft
                                  ? DeviceOrientation::LandscapeRight
                                  : DeviceOrientation::LandscapeLeft;
    // The phone is turned before the level is entered, so the blade starts out with this side as
    // the one being held. Both sides are tried because either may be the starting one.
    device().SetOrientation(start);
    EnterBlade(47);
    // Face up is neither landscape side, so it must not count as turning to the other side: the
    // blade still goes clockwise.
    device().SetOrientation(DeviceOrientation::FaceUp);
    EXPECT_LT(Turned(0.5f), 0) << static_cast<int>(start);
    device().SetOrientation(other);
    EXPECT_GT(Turned(0.5f), 0);
    device().SetOrientation(start);
    EXPECT_GT(Turned(0.5f), 0);  // turning back does not undo it
  }
}

TEST_F(WindTest, AStopObjectDriftingIntoTheBladeStopsItUntilThePausePanelCloses) {
  EnterBlade(75);
  engine::GameObject* stop = AddBlock(Where(blade()) + engine::Vec2{0, 300}, {80, 80}, "Stop");
  auto* body = stop->AddComponent<engine::Rigidbody2D>();
  // Without gravity the block keeps a steady 300 units a second downwards, so from 300 above it
  // would reach the blade's centre in about one second.
  body->SetGravityScale(0);
  body->SetVelocity({0, -300});
  // The loop ends as soon as the contact hides the block. The limit of 120 frames makes a missed
  // contact fail the next check instead of looping forever.
  for (int i = 0; i < 120 && stop->activeSelf(); ++i) Frames(1);
  EXPECT_FALSE(stop->activeSelf());
  EXPECT_EQ(Turned(1), 0);
  // The blade is already standing still here; it is the closing event, sent with false, that sets
  // it turning again.
  Pause(true);
  Pause(false);
  EXPECT_NEAR(Turned(1), -80, 0.5f);
}

class DoorTest : public DeviceFixture {
 protected:
  /// A door carrying DoorSpecial; with `withButton`, list[0] is a hidden button beside it.
  void EnterDoor(int level, bool withButton = false) {
    // Without a button the Buttons object is still created, only empty, and the door gets no list
    // field.
    json fields = json::object(), children = json::array();
    if (withButton) {
      fields["list"] = json::array({Ref("Buttons/Open")});
      children.push_back(Box("Open", {0, 0}, {100, 100}, false));
    }
    json door =
        Box("Exit", {500, -200}, {120, 240}, true, json::array({Component("DoorSpecial", fields)}));
    Enter(level, json::array({door, {{"name", "Buttons"}, {"children", children}}}));
  }
  engine::GameObject* door() { return Object("Exit"); }
  /// The buttons brought out so far (the hidden original not counted).
  std::vector<engine::GameObject*> Brought() {
    // Copies are added beside the original under Buttons, so the original is told apart by its
    // pointer and the rest come in child order, the oldest first.
    std::vector<engine::GameObject*> out;
    for (const auto& child : Object("Buttons")->children())
      if (child.get() != Object("Buttons/Open")) out.push_back(child.get());
    return out;
  }
  void Hold(float seconds) {
    Press(0, Where(door()));
    Seconds(seconds);
    Lift(0, Where(door()));
  }
};

TEST_F(DoorTest, LevelTwelveOpensOnATapOnly) {
  // Level 11 is the control: the same door and the same tap must leave it closed there.
  for (int level : {11, 12}) {
    EnterDoor(level);
    Tap(Where(door()));
    EXPECT_EQ(DoorOpen(), level == 12) << level;
  }
}

TEST_F(DoorTest, LevelTwentyDoorFollowsTheDrag) {
  EnterDoor(20);
  engine::Vec2 start = Where(door());
  Swipe(start, start + engine::Vec2{300, 100});
  // The drag begins at the first move, a tenth of the way.
  EXPECT_NEAR(Where(door()).x - start.x, 270, 0.5f);
  EXPECT_NEAR(Where(door()).y - start.y, 90, 0.5f);
  EXPECT_FALSE(DoorOpen());
}

TEST_F(DoorTest, LevelThirtyNineBringsOutOneButtonPerTwoSecondHold) {
  EnterDoor(39, true);
  Hold(1.9f);
  EXPECT_TRUE(Brought().empty());
  Hold(2);
  ASSERT_EQ(Brought().size(), 1u);
  engine::GameObject* button = Brought()[0];
  EXPECT_TRUE(button->activeSelf());
  // The copy is placed relative to the door, at its height and 350 to its left, and not at the 0,
  // 0 given to the hidden original.
  EXPECT_NEAR(Where(button).x, Where(door()).x - 350, 0.01f);
  EXPECT_NEAR(Where(button).y, Where(door()).y, 0.01f);
  Hold(2.1f);
  ASSERT_EQ(Brought().size(), 2u);
  EXPECT_FALSE(DoorOpen());
  button = Brought()[1];  // drawn over the first
  Tap(Where(button));
  EXPECT_TRUE(DoorOpen());
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(DoorTest, LevelFortyTwoOpensWhileThePhoneLiesFaceDown) {
  for (int level : {41, 42}) {
    EnterDoor(level);
    device().SetOrientation(DeviceOrientation::FaceUp);
    // The frames let the door's script run with the new orientation before the result is read.
    Frames(2);
    EXPECT_FALSE(DoorOpen()) << level;
    device().SetOrientation(DeviceOrientation::FaceDown);
    Frames(2);
    EXPECT_EQ(DoorOpen(), level == 42) << level;
  }
}

}  // namespace
}  // namespace lumatoy::test
