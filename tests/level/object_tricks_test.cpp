// Object tricks through real touches, drags, physics contacts and the scripted device: sliding
// ground, the shaken walls, the online bridge, the fleeing and dodging keys, the push switch,
// and the hero meeting a ground with its wheels.

#include <algorithm>
#include <functional>

#include "engine/physics/box_collider2d.h"
#include "engine/ui/image.h"
#include "level/ground_special.h"
#include "level/support/trick_fixture.h"
#include "ui/text_language.h"
#include "ui/ui_mgr.h"

namespace lumatoy::test {
namespace {

using nlohmann::json;

enum class Act { Tap, Body, Head };

class ObjectTrickTest : public TrickFixture {
 protected:
  /// Puts the hero where `how` says against `piece`: overlapping it with its body, or with its
  /// head from below; a tap touches it with a finger.
  void Meet(engine::GameObject* piece, Act how) {
    engine::Vec2 at = piece->transform().position().xy();
    if (how == Act::Tap) {
      Tap(at);
      return;
    }
    // For a piece 120 wide, 80 left of its centre is 20 outside its edge, near enough for the
    // hero's body to reach in. For the head, a piece at y 600 has its bottom at 540; the hero goes
    // to 492, and with 52 from its centre to the top of its head it reaches 544, 4 inside.
    if (how == Act::Body)
      hero->transform().SetPosition({at.x - 80, at.y, 0});
    else
      hero->transform().SetPosition({at.x, at.y - 60 - 52 + 4, 0});  // head just inside its bottom
    Frames(3);
  }
};

TEST_F(ObjectTrickTest, DraggedGroundSlidesExactlyWithinItsRange) {
  struct Case {
    int level;
    engine::Vec2 axis;
    float range;
  };
  for (Case c : {Case{58, {0, 1}, GroundSpecial::kRiseRange},
                 Case{65, {1, 0}, GroundSpecial::kSlideRange}}) {
    Enter(c.level, json::array({Piece("Slide", {900, 400},
                                      {Box({120, 120}), json{{"type", "GroundSpecial"}}})}));
    engine::GameObject* tile = Find("Slide");
    engine::Vec2 start = Center(tile);
    // The dot product keeps the movement along the tile's own axis: y for level 58, x for level
    // 65. Swapping the axis components, as in the last check, gives the other direction.
    auto along = [&] { return (Center(tile) - start).Dot(c.axis); };
    // The finger goes 1000 but the tile must stop at its range. The drag back is 2000 long and
    // must stop at 0, because the tile starts at one end of its range.
    Drag(start, c.axis * 1000);
    EXPECT_NEAR(along(), c.range, 1e-3) << c.level;
    Drag(Center(tile), c.axis * -2000);
    EXPECT_NEAR(along(), 0, 1e-3) << c.level;
    EXPECT_NEAR((Center(tile) - start).Dot({c.axis.y, c.axis.x}), 0, 1e-3)
        << "the other axis stays";
  }
}

TEST_F(ObjectTrickTest, ShakingHarderThanTwoGDropsTheWallOnce) {
  Enter(73,
        json::array({Piece("Wall", {900, 700}, {Box({120, 120}), json{{"type", "WallSpecial"}}})}));
  engine::GameObject* wall = Find("Wall");
  float up = wall->transform().localPosition().y;
  // None of these may drop the wall: exactly 2 on x or y is not past the limit, and neither -2.5
  // on z nor -3 on x counts.
  for (engine::Vec3 a : {engine::Vec3{2, 0, 0}, engine::Vec3{0, 2, 0}, engine::Vec3{0, 0, -2.5f},
                         engine::Vec3{-3, 0, 0}}) {
    device().SetAcceleration(a);
    Seconds(0.2f);
    EXPECT_EQ(wall->transform().localPosition().y, up) << a.x << " " << a.y << " " << a.z;
  }
  device().SetAcceleration({0, 2.01f, 0});
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(wall->transform().localPosition().y, 280);
  // The wall is put back by hand while the acceleration is still 2.01, so a trick that could fire
  // twice would drop it again in the next 0.7 seconds.
  wall->transform().SetLocalPosition({wall->transform().localPosition().x, up, 0});
  Seconds(0.7f);
  EXPECT_EQ(wall->transform().localPosition().y, up) << "a wall falls only once";
}

TEST_F(ObjectTrickTest, TheBridgeOfLevelSixtyOneExistsOnlyOnline) {
  json bridge = Piece(
      "Bridge", {900, 300},
      {Box({120, 120}), json{{"type", "GroundSpecial"},
                             {"fields", {{"list", json::array({{{"ref", "level/Sentence"}}})}}}}});
  // Piece puts an Image ahead of the components it is given, so index 0 is the Image and 1 the
  // collider. GroundSpecial, at 2, stays enabled because it has to watch the network.
  bridge["components"][0]["enabled"] = false;  // the template shows the offline state
  bridge["components"][1]["enabled"] = false;
  json sentence = Piece("Sentence", {900, 800}, {json{{"type", "Text"}}});
  device().SetInternetReachability(engine::NetworkReachability::NotReachable);
  Enter(61, json::array({bridge, sentence}));
  engine::GameObject* ground = Find("Bridge");
  // Picture and collider are compared on each call, so a bridge that is visible but not solid, or
  // the reverse, fails.
  auto shown = [&] {
    bool image = ground->GetComponent<engine::Image>()->enabled();
    EXPECT_EQ(ground->GetComponent<engine::BoxCollider2D>()->enabled(), image);
    return image;
  };
  // The sentence is described with a Text alone, so 0 means that no TextLanguage has been put on
  // it yet.
  auto textId = [&] {
    auto* text = Find("Sentence")->GetComponent<TextLanguage>();
    return text ? text->LanguageID : 0;
  };
  Seconds(1.5f);
  EXPECT_FALSE(shown());
  EXPECT_EQ(textId(), 0) << "entered offline: the template's state stays";
  struct Step {
    engine::NetworkReachability reach;
    bool bridge;
    int text;
  };
  // Mobile data and a local network both count as online and show text 161. Going offline shows
  // 186, unlike entering offline, which set no text. Each change must take effect within 1.05
  // seconds.
  for (Step s : {Step{engine::NetworkReachability::ViaCarrierDataNetwork, true, 161},
                 Step{engine::NetworkReachability::NotReachable, false, 186},
                 Step{engine::NetworkReachability::ViaLocalAreaNetwork, true, 161}}) {
    device().SetInternetReachability(s.reach);
    Seconds(1.05f);
    EXPECT_EQ(shown(), s.bridge);
    EXPECT_EQ(textId(), s.text);
    EXPECT_EQ(Find("Sentence")->GetComponent<TextLanguage>()->LanguageType, 2);
  }
}

// The collider is a sensor, so the hero can move into the key instead of being stopped at its
// edge.
json Key(engine::Vec2 at) {
  json key = TrickFixture::Piece(
      "Runaway", at, {TrickFixture::Box({100, 100}, true), json{{"type", "KeySpecial"}}});
  key["tag"] = "Key";
  return key;
}

TEST_F(ObjectTrickTest, LevelThirtyKeyOpensOnlyWhileAFingerHoldsIt) {
  // The level is entered afresh for each case. With no finger on the key it flees and the door
  // stays closed; with one down before the hero arrives, the same contact opens the door.
  for (bool held : {false, true}) {
    Enter(30, json::array({Key({700, 180})}), {200, 120});
    engine::GameObject* key = Find("Runaway");
    if (held) {
      input().TouchDown(1, Center(key));
      Frames(1);
    }
    hero->transform().SetPosition({640, 175, 0});  // into the key
    Seconds(0.7f);
    EXPECT_EQ(Door()->activeSelf(), !held) << held;
    if (!held) EXPECT_FLOAT_EQ(key->transform().localPosition().y, 700) << "it flees upward";
    if (held) input().TouchUp(1, Center(key));
    Frames(1);
  }
}

TEST_F(ObjectTrickTest, LevelThirtyTwoKeyDodgesTwiceAndTheDoorWaitsForThePausePanel) {
  WritePanels();
  Enter(32, json::array({Key({1300, 180})}), {200, 120});
  engine::GameObject* key = Find("Runaway");
  engine::Vec2 home = Center(key);
  // One touch is an arrival and a departure. At x 900 the hero is clear of both places the key can
  // be, 200 and 1300, so the next arrival is a new contact.
  auto touch = [&] {
    hero->transform().SetPosition({Center(key).x, 175, 0});
    Seconds(0.2f);
    hero->transform().SetPosition({900, 175, 0});
    Seconds(0.2f);
  };
  touch();
  EXPECT_NEAR(Center(key).x, 200, 1) << "first touch: to the hero's start";
  EXPECT_NEAR(Center(key).y, home.y, 1e-3);
  touch();
  EXPECT_NEAR(Center(key).x, home.x, 1e-3) << "second touch: back home";
  touch();
  EXPECT_FALSE(key->activeSelf());
  EXPECT_TRUE(game().m_OpenDoor);
  EXPECT_TRUE(Door()->activeSelf()) << "taking the key does not open the door yet";
  UIMgr::Instance()->ShowUI("StopPanel");
  Frames(1);
  EXPECT_TRUE(Door()->activeSelf());
  // No frame runs between hiding the panel and reading the door, so the door has to open within
  // this call.
  UIMgr::Instance()->HideUI("StopPanel");
  EXPECT_FALSE(Door()->activeSelf());
}

TEST_F(ObjectTrickTest, TheSwitchHoldsTheDoorOpenOnlyWhilePressed) {
  // The switch sits 30 above its base in local space, so y() reads 30 when it is released and 0
  // when it is fully down.
  json base = {
      {"name", "Base"},
      {"transform",
       {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"anchoredPosition", {900, 400}}}},
      {"children",
       json::array({Piece("Switch", {0, 30}, {json{{"type", "SwitchBtnSpecial"}}}, {120, 40})})}};
  Enter(12, json::array({base}));
  engine::GameObject* button = Find("Base/Switch");
  auto y = [&] { return button->transform().localPosition().y; };
  input().TouchDown(0, Center(button));
  Seconds(0.6f);
  EXPECT_FALSE(Door()->activeSelf());
  EXPECT_FLOAT_EQ(y(), 0);
  input().TouchUp(0, Center(button));
  Seconds(0.2f);
  EXPECT_TRUE(Door()->activeSelf());
  // These two make sure the second press comes while the switch is still on its way up; otherwise
  // the check that the rise was stopped would show nothing. The door has already closed by then.
  ASSERT_GT(y(), 0);
  ASSERT_LT(y(), 30);
  input().TouchDown(0, Center(button));  // pressed again while still rising
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(y(), 0) << "the rise was stopped";
  EXPECT_FALSE(Door()->activeSelf());
  input().TouchUp(0, Center(button));
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(y(), 30);
  EXPECT_TRUE(Door()->activeSelf());
}

TEST_F(ObjectTrickTest, TheHeroStandingOnItsWheelsMeetsTheGroundAsTheHero) {
  // Level 66: the tile under the key hears the hero land and leave, though only the hero's
  // wheels touch it.
  json key = Key({900, 600});
  json tile = Piece(
      "Under", {900, 180},
      {Box({120, 120}), json{{"type", "GroundSpecial"},
                             {"fields", {{"list", json::array({{{"ref", "level/Runaway"}}})}}}}});
  Enter(66, json::array({key, tile}), {300, 120});
  // The tile is 120 high around y 180, so its top is at 240 and the hero starts just above it. The
  // key's sensor ends at 550, out of the hero's reach, so m_NearKey has to be set through the
  // tile.
  hero->transform().SetPosition({900, 240 + 60, 0});  // drop onto the tile
  Seconds(0.5f);
  EXPECT_TRUE(game().m_NearKey);
  hero->transform().SetPosition({400, 200, 0});
  Seconds(0.3f);
  EXPECT_FALSE(game().m_NearKey);
}

}  // namespace
}  // namespace lumatoy::test

namespace lumatoy::test {
namespace {

float Alpha(engine::GameObject* o) { return o->GetComponent<engine::Image>()->alpha(); }

TEST_F(ObjectTrickTest, PiecesReactOnTheirLevelsOnly) {
  // Each row is played twice, on its own level and on `other`. `done` must be true on the first
  // and false on the second, so a trick that fires on the wrong level fails as well.
  struct Case {
    int level;
    int other;  // a level where the piece has no trick (each template is written once: loaded ones
                // are kept)
    const char* component;
    int collider;  // 0 none, 1 solid, 2 sensor
    Act act;
    std::function<bool(engine::GameObject*)> done;
  };
  auto hidden = [](engine::GameObject* o) { return !o->activeSelf(); };
  // The piece and its Grass child each draw an image, and both must be at half alpha. The count of
  // 2 also keeps all_of from passing on an empty list.
  auto faded = [](engine::GameObject* o) {
    auto images = o->GetComponentsInChildren<engine::Image>(true);
    return images.size() == 2 &&
           std::all_of(images.begin(), images.end(), [](auto* i) { return i->alpha() == 0.5f; });
  };
  auto doorOpen = [this](engine::GameObject*) { return !Door()->activeSelf(); };
  auto solidAgain = [](engine::GameObject* o) {
    return Alpha(o) == 1 && o->GetComponent<engine::BoxCollider2D>()->enabled();
  };
  // The level 21 wall has no collider, so its tap has to arrive through the image alone.
  const Case cases[] = {
      {16, 17, "WallSpecial", 1, Act::Body, hidden},
      {21, 24, "WallSpecial", 0, Act::Tap, hidden},
      {34, 35, "WallSpecial", 2, Act::Body, faded},
      {79, 78, "WallSpecial", 1, Act::Head, hidden},
      {36, 37, "GroundSpecial", 2, Act::Body, hidden},
      {41, 42, "GroundSpecial", 2, Act::Body, faded},
      {46, 47, "GroundSpecial", 1, Act::Tap, solidAgain},
      {29, 28, "NailSpecial", 2, Act::Tap, hidden},
      {22, 25, "KeySpecial", 2, Act::Tap, doorOpen},
  };
  for (const Case& c : cases) {
    for (int level : {c.level, c.other}) {
      std::vector<json> components;
      if (c.collider) components.push_back(Box({120, 120}, c.collider == 2));
      components.push_back(json{{"type", c.component}});
      json piece = Piece("Piece", {1000, 600}, components);
      piece["children"] =
          json::array({Piece("Grass", {0, 0}, {}, {120, 24})});  // a tile draws with several images
      // The child takes no raycasts, so a tap is received by the piece itself.
      piece["children"][0]["components"][0]["fields"]["raycastTarget"] = false;
      // This tests the row's level, not the one being entered, so the piece starts clear and
      // without collision on 47 too. There it has to stay so, while on 46 a tap restores both.
      if (c.level == 46) {
        piece["components"][0]["fields"]["color"] = {1, 1, 1, 0};
        piece["components"][1]["enabled"] = false;
      }
      Enter(level, json::array({piece}), {200, 120});
      engine::GameObject* object = Find("Piece");
      Meet(object, c.act);
      EXPECT_EQ(c.done(object), level == c.level) << c.component << " on level " << level;
    }
  }
}

TEST_F(ObjectTrickTest, LevelFiftyNineNailFadesTheWalls) {
  json walls = json::array();
  // The walls stand 400 to either side of the spike and higher up, so the hero touching the spike
  // does not touch them and their fade has to come through the nail.
  for (auto [name, x] : {std::pair{"WallA", 600.0f}, std::pair{"WallB", 1400.0f}})
    walls.push_back(Piece(name, {x, 700}, {Box({120, 120}), json{{"type", "WallSpecial"}}}));
  walls.push_back(
      Piece("Spike", {1000, 400}, {Box({120, 60}, true), json{{"type", "NailSpecial"}}}));
  Enter(59, walls);
  Meet(Find("Spike"), Act::Body);
  EXPECT_EQ(Alpha(Find("Spike")), 0.5f);
  EXPECT_EQ(Alpha(Find("WallA")), 0.5f);
  EXPECT_EQ(Alpha(Find("WallB")), 0.5f);
}

TEST_F(ObjectTrickTest, LevelFiftyOneBoardRevealsOnItsFirstHeadHitOnly) {
  json hidden = Piece("Prize", {1000, 900}, {});
  hidden["active"] = false;
  json board = Piece(
      "Board", {1000, 600},
      {Box({120, 120}), json{{"type", "BoardSpecial"},
                             {"fields", {{"list", json::array({{{"ref", "level/Prize"}}})}}}}});
  Enter(51, json::array({hidden, board}));
  Meet(Find("Board"), Act::Head);
  EXPECT_TRUE(Find("Prize")->activeSelf());
  // The prize is hidden again by hand and the hero moved away to end the contact, so the second
  // Meet is a new hit that would reveal the prize if it counted.
  Find("Prize")->SetActive(false);
  hero->transform().SetPosition({300, 175, 0});
  Frames(3);
  Meet(Find("Board"), Act::Head);
  EXPECT_FALSE(Find("Prize")->activeSelf()) << "only the first hit counts";
}

TEST_F(ObjectTrickTest, LevelSeventyNineKeyHopsToTheFirstBlockStillShown) {
  json blocks = {
      {"name", "Blocks"},
      {"transform", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}}},
      {"children", json::array({Piece("A", {500, 700}, {}), Piece("B", {1500, 700}, {})})}};
  json key = Key({1000, 180});
  key["tag"] = "Runaway";  // a hopping key must not open the door at the first touch
  key["components"][2]["fields"] = {{"list", json::array({{{"ref", "level/Blocks"}}})}};
  Enter(79, json::array({blocks, key}));
  engine::GameObject* runaway = Find("Runaway");
  // With A hidden, the key must pass over it and land on B at x 1500. Once B is hidden too there
  // is no target, and the door stays closed through both touches.
  Find("Blocks/A")->SetActive(false);
  Meet(runaway, Act::Body);
  Seconds(0.4f);
  EXPECT_EQ(Center(runaway), Center(Find("Blocks/B")));
  Find("Blocks/B")->SetActive(false);
  engine::Vec2 before = Center(runaway);
  Meet(runaway, Act::Body);
  Seconds(0.4f);
  EXPECT_EQ(Center(runaway), before) << "no block left: it stays";
  EXPECT_TRUE(Door()->activeSelf());
}

}  // namespace
}  // namespace lumatoy::test
