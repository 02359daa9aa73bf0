/*
 * Checks how GridManager turns a JSON level file into scene objects grouped by kind, with a record
 * kept per cell. A test writes the file under a level number, makes a builder for that number,
 * sets options if needed and calls Load, then inspects the groups, the records or the error.
 * Entries take effect in file order, and several tests depend on that. The expected places follow
 * from square cells of 120 units.
 */
#include "level/authoring/grid_manager.h"

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/file_system.h"
#include "level/authoring/grid_build_error.h"
#include "level/authoring/support/builder_fixture.h"
#include "level/level_format_error.h"
#include "startup/asset_mgr.h"

namespace lumatoy {
namespace {

using test::BuilderFixture;
using GridManagerTest = BuilderFixture;

/// Stands in for the door trick, which lives in another module.
class FakeDoorTrick : public engine::Component {
  // An entry's addClass flag finds the component in the registry by this name.
  LUMATOY_COMPONENT(DoorSpecial)
};

// Searches below the current Levels, so call it after Load, and again after a rebuild, which puts
// a new node there.
engine::GameObject* Group(GridManager& builder, const char* name) {
  return builder.Levels->Find(std::string("level/") + name);
}

void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_F(GridManagerTest, EachKindLandsInItsGroupWithItsTagPlaceAndCollider) {
  // The rows also settle which input wins. A nail with both flags gets a trigger, a wall ignores
  // its boxSize and fills its cell, a pass takes boxSize and boxOffset when given, and a text
  // stands at its Pos instead of its cell. With neither flag set there is no collider.
  struct Case {
    const char* entry;
    const char* group;
    const char* name;
    const char* tag;
    engine::Vec2 position;
    engine::Vec2 colliderSize;  // {0, 0}: no collider
    engine::Vec2 colliderOffset;
    bool sensor;
  };
  // Tile (3, 0) is centred at 3 * 120 + 60 = 420 and 60. Doors and boards are two cells high, so
  // door (15, 1) is centred at 15 * 120 + 60 = 1860 and 120 + 120 = 240. A pass is placed by its
  // cell's lower-left corner, (5, 2) giving 600 and 240, and the offset {60, 120} centres its 120
  // by 240 collider over the two cells.
  const Case cases[] = {
      {R"j({"X":3,"Y":0,"type":2,"isCollider":true})j",
       "Ground",
       "Ground",
       "Ground",
       {420, 60},
       {120, 120},
       {0, 0},
       false},
      {R"j({"X":0,"Y":4,"type":1,"isCollider":true,"boxSize":"(1.0, 50.0)"})j",
       "Ground",
       "Wall",
       "Wall",
       {60, 540},
       {120, 120},
       {0, 0},
       false},
      {R"j({"X":5,"Y":2,"type":6,"isTrigger":true})j",
       "Other",
       "Pass",
       "Pass",
       {600, 240},
       {120, 240},
       {60, 120},
       true},
      {R"j({"X":9,"Y":1,"type":6,"isTrigger":true,"boxSize":"40,200","boxOffset":"60,120"})j",
       "Other",
       "Pass",
       "Pass",
       {1080, 120},
       {40, 200},
       {60, 120},
       true},
      {R"j({"X":15,"Y":1,"type":3,"isCollider":true})j",
       "Door",
       "Door",
       "Untagged",
       {1860, 240},
       {120, 240},
       {0, 0},
       false},
      {R"j({"X":7,"Y":1,"type":4,"isCollider":true})j",
       "Other",
       "Board",
       "Ground",
       {900, 240},
       {120, 240},
       {0, 0},
       false},
      {R"j({"X":8,"Y":2,"type":7,"isTrigger":true,"boxSize":"100,100"})j",
       "Key",
       "Key",
       "Key",
       {1020, 300},
       {100, 100},
       {0, 0},
       true},
      {R"j({"X":2,"Y":1,"type":8,"isTrigger":true,"isCollider":true})j",
       "Ground",
       "Nail",
       "Nail",
       {300, 180},
       {120, 120},
       {0, 0},
       true},
      {R"j({"X":6,"Y":3,"type":9})j", "Other", "Wind", "Wind", {840, 480}, {0, 0}, {0, 0}, false},
      {R"j({"X":4,"Y":1,"type":10,"isCollider":true})j",
       "Ground",
       "Box",
       "Ground",
       {540, 180},
       {120, 120},
       {0, 0},
       false},
      {R"j({"X":4,"Y":5,"type":5,"Pos":"(700.5, 800, 0)"})j",
       "Text",
       "Text",
       "Untagged",
       {700.5f, 800},
       {0, 0},
       {0, 0},
       false},
  };
  int level = 1;
  // Each case gets its own level number, and with it its own file and builder, so no object of an
  // earlier case is counted.
  for (const Case& c : cases) {
    WriteLevel(level, LevelWith(c.entry));
    GridManager& builder = MakeBuilder(level++);
    builder.Load();
    engine::GameObject* group = Group(builder, c.group);
    ASSERT_NE(group, nullptr) << c.entry;
    // One entry makes one object in its group. This holds for the door too, because its doorway
    // goes to Ground and not to Door.
    ASSERT_EQ(group->childCount(), 1u) << c.entry;
    engine::GameObject* object = group->GetChild(0);
    EXPECT_EQ(object->name(), c.name) << c.entry;
    EXPECT_EQ(object->tag(), c.tag) << c.entry;
    ExpectNear(object->transform().localPosition().xy(), c.position, c.entry);
    auto* collider = object->GetComponent<engine::BoxCollider2D>();
    if (c.colliderSize.x == 0) {
      EXPECT_EQ(collider, nullptr) << c.entry;
      continue;
    }
    ASSERT_NE(collider, nullptr) << c.entry;
    ExpectNear(collider->size(), c.colliderSize, c.entry);
    ExpectNear(collider->offset(), c.colliderOffset, c.entry);
    EXPECT_EQ(collider->isTrigger(), c.sensor) << c.entry;
  }
}

TEST_F(GridManagerTest, BuildsTheLevelLayoutAndNamesTheLevelNodeByMode) {
  WriteLevel(4, LevelWith(""));
  GridManager& builder = MakeBuilder(4);
  // Must be set before Load, which names the level node after the mode.
  builder.m_GameType = GameType::drawline;
  builder.Load();
  ASSERT_TRUE(builder.Levels);
  EXPECT_EQ(builder.Levels->name(), "line_level_4");
  EXPECT_NE(builder.gameObject().Find("Grid"), nullptr);
  EXPECT_NE(builder.gameObject().Find("BackGround/Bg"), nullptr);
  engine::GameObject* levelNode = builder.Levels->GetChild(0);
  EXPECT_EQ(levelNode->name(), "level");
  // The order of the groups is fixed along with their names; other tests reach a group by its
  // index.
  const char* order[] = {"Key", "Ground", "Text", "Other", "Door"};
  ASSERT_EQ(levelNode->childCount(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(levelNode->GetChild(i)->name(), order[i]);
  // "level" spans the level node moved one cell left; the groups sit at its lower-left corner.
  engine::Vec2 corners[4];
  levelNode->transform().GetWorldCorners(corners);
  ExpectNear(corners[0], {-120, 0}, "level lower-left");
  ExpectNear(corners[2], {1800, 1080}, "level upper-right");
  // The groups share the level's lower-left corner, so a local position inside a group is plain
  // cell arithmetic and the shift of one cell to the left does not enter into it.
  ExpectNear(levelNode->GetChild(1)->transform().position().xy(), {-120, 0}, "Ground origin");
  ExpectNear(builder.Grid->transform().localPosition().xy(), {960, 540}, "grid overlay");
}

TEST_F(GridManagerTest, DoorRemovesTheTileAboveOnlyWhenItComesLater) {
  // The door at (3, 1) fills rows 1 and 2, so it removes the tile at (3, 2), which was built
  // before it. The tile at (3, 3) lies above the door and comes later, so it stays, at 3 * 120 +
  // 60 = 420 on both axes.
  WriteLevel(
      1, LevelWith(R"j({"X":3,"Y":2,"type":2},{"X":3,"Y":1,"type":3},{"X":3,"Y":3,"type":2})j"));
  GridManager& builder = MakeBuilder(1);
  builder.Load();
  engine::GameObject* ground = Group(builder, "Ground");
  // The tile at (3, 2) went with the door below it; the door's doorway follows the tile
  // above, which stays first (the scroll unit).
  ASSERT_EQ(ground->childCount(), 2u);
  ExpectNear(ground->GetChild(0)->transform().localPosition().xy(), {420, 420},
             "tile above the door");
  EXPECT_EQ(ground->GetChild(1)->name(), "Doorway");
  EXPECT_EQ(Group(builder, "Door")->childCount(), 1u);
  // The removed tile's record stays as it was.
  EXPECT_EQ(builder.m_SecendList->size(), 3u);
  // Only the object is gone. A lookup by cell still answers ground, unlike after an entry of type
  // 0, which clears the record as well.
  EXPECT_EQ(builder.GetAreaItemByPos(3, 2)->type, GridType::ground);
}

TEST_F(GridManagerTest, EveryDoorStandsInFrontOfADoorwayThatStaysWhenTheDoorOpens) {
  // Two of the four doors stay. The one at (9, 1) is emptied by a later entry of type 0 and the
  // one at (11, 1) is replaced by a tile, so neither may leave a doorway behind.
  WriteLevel(1,
             LevelWith(R"j({"X":14,"Y":1,"type":3},{"X":5,"Y":3,"type":3,"Pos":"(700, 500, 0)"},)j"
                       R"j({"X":9,"Y":1,"type":3},{"X":9,"Y":1,"type":0},)j"
                       R"j({"X":11,"Y":1,"type":3},{"X":11,"Y":1,"type":2})j"));
  GridManager& builder = MakeBuilder(1);
  builder.Load();
  engine::GameObject* ground = Group(builder, "Ground");
  // The only tile comes from the last entry, after the doorways were made, and still has to be the
  // first child.
  EXPECT_EQ(ground->GetChild(0)->name(), "Ground");  // the scroll unit stays a tile
  std::vector<engine::Vec2> doorways;
  for (size_t i = 0; i < ground->childCount(); ++i) {
    engine::GameObject* child = ground->GetChild(i);
    if (child->name() != "Doorway") continue;
    doorways.push_back(child->transform().localPosition().xy());
    EXPECT_EQ(child->GetComponent<engine::BoxCollider2D>(), nullptr);
  }
  // Emptied or rebuilt door cells take their doorway with them.
  ASSERT_EQ(doorways.size(), 2u);
  ExpectNear(doorways[0], {1740, 240}, "doorway of the cell door");
  // A door with a Pos stands there and not at its cell, and its doorway goes with it.
  ExpectNear(doorways[1], {700, 500}, "doorway of the placed door");
  // Opening hides the doors themselves. Child 1 is the first doorway, right behind the tile, and
  // must stay visible.
  builder.OpenDoor(true);
  EXPECT_TRUE(ground->GetChild(1)->activeInHierarchy());
}

TEST_F(GridManagerTest, TopRowDoorAndBoardRemoveNothingAbove) {
  // Row 8 is the top row, so the upper half of a two-cell object reaches row 9, which has no cell.
  // The removal above has to skip it instead of looking it up.
  WriteLevel(1, LevelWith(R"j({"X":2,"Y":8,"type":3},{"X":3,"Y":8,"type":4})j"));
  GridManager& builder = MakeBuilder(1);
  builder.Load();
  EXPECT_EQ(Group(builder, "Door")->childCount(), 1u);
  EXPECT_EQ(Group(builder, "Other")->childCount(), 1u);
}

TEST_F(GridManagerTest, TwoEntriesOnOneCellMakeTwoObjectsAndRecordTheFirst) {
  // The second entry still makes its object but leaves the record of the first alone, so lookups
  // by cell or position know only the pass.
  WriteLevel(1, LevelWith(R"j({"X":5,"Y":2,"type":6,"isTrigger":true},{"X":5,"Y":2,"type":9})j"));
  GridManager& builder = MakeBuilder(1);
  builder.Load();
  EXPECT_EQ(Group(builder, "Other")->childCount(), 2u);
  ASSERT_EQ(builder.m_SecendList->size(), 1u);
  const auto& record = builder.m_SecendList->front();
  EXPECT_EQ(record->type, GridType::pass);
  // The size and offset were absent from the entry. The record receives the values used for the
  // pass, written with two decimals, whereas an absent Pos reads "0,0,0" and not the place of the
  // object.
  EXPECT_EQ(record->boxSize, "(120.00, 240.00)");
  EXPECT_EQ(record->boxOffset, "(60.00, 120.00)");
  EXPECT_EQ(record->Pos, "0,0,0");
  EXPECT_EQ(builder.GetSceneGOBySceneObj(record)->name(), "Pass");
  EXPECT_EQ(builder.GetAreaItemByPos(5, 2)->type, GridType::pass);
  // A position leads to the same item as its cell: 600 / 120 = 5 and 240 / 120 = 2.
  EXPECT_EQ(builder.GetAreaItemByPos(engine::Vec3{600, 240, 0}), builder.GetAreaItemByPos(5, 2));
}

TEST_F(GridManagerTest, NoneEntryEmptiesItsCell) {
  WriteLevel(
      1, LevelWith(R"j({"X":1,"Y":0,"type":2},{"X":2,"Y":0,"type":2},{"X":1,"Y":0,"type":0})j"));
  GridManager& builder = MakeBuilder(1);
  builder.Load();
  engine::GameObject* ground = Group(builder, "Ground");
  ASSERT_EQ(ground->childCount(), 1u);
  // Tile (2, 0) is the one left: 2 * 120 + 60 = 300.
  ExpectNear(ground->GetChild(0)->transform().localPosition().xy(), {300, 60}, "remaining tile");
  ASSERT_EQ(builder.m_SecendList->size(), 1u);
  // An emptied cell still answers with an item, of type none, so the lookup result can be used
  // without a null check here.
  EXPECT_EQ(builder.GetAreaItemByPos(1, 0)->type, GridType::none);
}

TEST_F(GridManagerTest, OpenDoorHidesDoorsAndOptionallyKeys) {
  WriteLevel(1, LevelWith(R"j({"X":14,"Y":1,"type":3},{"X":6,"Y":1,"type":7})j"));
  GridManager& builder = MakeBuilder(1);
  builder.Load();
  engine::GameObject* door = Group(builder, "Door")->GetChild(0);
  engine::GameObject* key = Group(builder, "Key")->GetChild(0);
  // The argument decides whether keys are hidden along with the doors. Hidden objects are
  // deactivated, not destroyed, so the pointers taken above stay usable.
  builder.OpenDoor(false);
  EXPECT_FALSE(door->activeSelf());
  EXPECT_TRUE(key->activeSelf());
  builder.OpenDoor(true);
  EXPECT_FALSE(key->activeSelf());
}

TEST_F(GridManagerTest, RebuildRemovesRecordedObjectsOnly) {
  // Both entries share a cell, so the tile is recorded and the key is not.
  WriteLevel(1, LevelWith(R"j({"X":1,"Y":0,"type":2},{"X":1,"Y":0,"type":7})j"));
  GridManager& builder = MakeBuilder(1);
  builder.Load();
  // A Ref becomes false once its object is destroyed, which lets the test look at objects after
  // the rebuild; a raw pointer would dangle.
  engine::Ref<engine::GameObject> firstLevel = builder.Levels;
  engine::Ref<engine::GameObject> recorded = Group(builder, "Ground")->GetChild(0);
  engine::Ref<engine::GameObject> unrecorded = Group(builder, "Key")->GetChild(0);
  builder.UpdateGrid();
  EXPECT_FALSE(recorded);   // removed at once: isPlay is false in UpdateGrid's own run
  EXPECT_TRUE(unrecorded);  // never recorded, so it stays
  EXPECT_TRUE(firstLevel);  // nodes of the earlier build are not removed
  // The rebuild makes a second set of level nodes next to the earlier one and points Levels at the
  // new set.
  EXPECT_NE(builder.Levels.Get(), firstLevel.Get());
  EXPECT_FALSE(builder.m_SecendList.has_value());
}

TEST_F(GridManagerTest, DamagedLevelFileNamesTheFileAndTheEntry) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // A message starts with the file name. A fault inside an entry adds its index counted from 0, so
  // a bad second entry reads SceneObjList[1]; faults of the file as a whole, such as broken JSON
  // or a missing "Pos", have no index.
  const Case cases[] = {
      {"{\"X\":18,", "Level_1.json: not valid JSON"},
      {R"j({"X":18,"Y":9})j", "Level_1.json: \"Pos\" is missing or empty"},
      {LevelWith(R"j({"X":1,"Y":0,"type":2},{"X":18,"Y":0,"type":2})j"),
       "Level_1.json: SceneObjList[1]: cell (18, 0) lies outside"},
      {LevelWith(R"j({"X":1,"Y":0,"type":2,"isCollider":true,"boxSize":"12"})j"),
       "Level_1.json: SceneObjList[0]: \"boxSize\""},
      {LevelWith(R"j({"X":1,"Y":0,"type":11})j"), "SceneObjList[0]: \"type\" 11 is no cell kind"},
  };
  for (const Case& c : cases) {
    // Overwrites the same level file for each case, so the expected file name stays Level_1.json.
    WriteLevel(1, c.text);
    GridManager& builder = MakeBuilder(1);
    try {
      builder.Load();
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const LevelFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  GridManager& missing = MakeBuilder(77);
  EXPECT_THROW(missing.Load(), LevelFormatError);
  // The file is well formed but asks for 2000000 * 2000000 = 4,000,000,000,000 cells, so the
  // refusal is a build error and not a format error.
  WriteLevel(2, R"j({"X":2000000,"Y":2000000,"Pos":"0,0,0"})j");
  GridManager& huge = MakeBuilder(2);
  EXPECT_THROW(huge.Load(), GridBuildError);
  EXPECT_FALSE(huge.Levels);  // refused before anything was made
}

/// Loads the builder's level and checks that it stops with a GridBuildError holding every piece.
void ExpectBuildError(GridManager& builder, std::initializer_list<std::string> pieces) {
  try {
    builder.Load();
    ADD_FAILURE() << "the build did not stop";
  } catch (const GridBuildError& e) {
    const std::string message = e.what();
    for (const std::string& piece : pieces)
      EXPECT_NE(message.find(piece), std::string::npos) << message;
  }
}

TEST_F(GridManagerTest, EntriesThatCannotBeBuiltStopTheBuildThere) {
  // The second tile asks for GroundSpecial, which is not registered. Its object exists by the time
  // this is noticed, so the group holds two.
  WriteLevel(1, LevelWith(R"j({"X":1,"Y":0,"type":2},{"X":2,"Y":0,"type":2,"addClass":true})j"));
  GridManager& builder = MakeBuilder(1);
  ExpectBuildError(builder, {"Level_1.json: SceneObjList[1]", "GroundSpecial"});
  EXPECT_EQ(Group(builder, "Ground")->childCount(), 2u);  // made so far, the failed one included

  AssetMgr::SetEditorRoot("");  // outside the authoring environment no builder template loads
  WriteLevel(2, LevelWith(R"j({"X":1,"Y":0,"type":6,"isTrigger":true},{"X":2,"Y":0,"type":3})j"));
  GridManager& shipped = MakeBuilder(2);
  ExpectBuildError(shipped, {"SceneObjList[1]", "Prefab/Editor/Door"});
  EXPECT_EQ(Group(shipped, "Other")->childCount(), 1u);  // the pass needs no template

  // Inside the tool, a damaged builder template is named by its file.
  const std::string editorRoot = levelDir() + "/editor";
  // The folder has to exist before the template is written. The template's JSON breaks off after
  // the name's colon, so it is found but cannot be parsed.
  ASSERT_TRUE(engine::FileSystem::MakeDirs(editorRoot + "/Prefab/Editor").ok());
  ASSERT_TRUE(engine::FileSystem::WriteAtomic(editorRoot + "/Prefab/Editor/Door.json",
                                              std::string("{\"name\":"))
                  .ok());
  // The editor root is static and outlasts a builder, so this replaces the empty root set above
  // for the builders that follow.
  AssetMgr::SetEditorRoot(editorRoot);
  // Builds level 2 from the file written earlier, whose second entry is the door that needs the
  // template.
  ExpectBuildError(MakeBuilder(2), {"SceneObjList[1]", editorRoot + "/Prefab/Editor/Door.json"});
}

TEST_F(GridManagerTest, AddClassAttachesTheRegisteredTrickComponent) {
  // Registration comes before Load, which looks the component up while building; an unknown one
  // would stop the build.
  registry().Register<FakeDoorTrick>();
  WriteLevel(
      1,
      LevelWith(
          R"j({"X":14,"Y":1,"type":3,"addClass":true},{"X":3,"Y":0,"type":8,"addClass":true})j"));
  GridManager& builder = MakeBuilder(1);
  builder.Load();
  EXPECT_NE(Group(builder, "Door")->GetChild(0)->GetComponent<FakeDoorTrick>(), nullptr);
  EXPECT_EQ(Group(builder, "Ground")->GetChild(0)->components().size(), 1u);  // nails take none
}

TEST(GridManagerVectors, StringToVectorReadsLevelVectorTexts) {
  // Brackets and spaces around the numbers are optional.
  engine::Vec3 v = GridManager::StringToVector3("(120.00, 240.00, 3)");
  EXPECT_FLOAT_EQ(v.y, 240.0f);
  // The two-part form also returns a Vec3 and accepts a third number, but drops it and leaves z at
  // 0.
  EXPECT_FLOAT_EQ(GridManager::StringToVector2("1,2,3").z, 0.0f);
  EXPECT_THROW(GridManager::StringToVector3("1,2"), LevelFormatError);
  EXPECT_THROW(GridManager::StringToVector2(""), LevelFormatError);
}

}  // namespace
}  // namespace lumatoy
