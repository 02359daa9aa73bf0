/*
 * Feeds literal texts to the vector and level parsers and checks both the values read and the
 * faults reported. The vector parsers answer a bad text with an empty optional, while LevelConfig
 * throws a LevelFormatError whose message starts with the file's name. Accepted levels are read
 * back through the getters of the level and its scene objects, and rejected ones run as a table of
 * text and expected message.
 */
#include "level/level_config.h"

#include <gtest/gtest.h>

#include "level/level_format_error.h"
#include "level/vector_string.h"

namespace lumatoy {
namespace {

TEST(VectorString, AcceptedAndRejectedTexts) {
  struct Case {
    const char* text;
    bool ok3;
    bool ok2;
  };
  // Brackets and spaces are tolerated and surplus components ignored, so four numbers satisfy both
  // parsers. Too few numbers, an empty or non-numeric component, or another separator is refused.
  for (Case c : {Case{"0,0,0", true, true}, Case{"(120.00, 240.00, 0)", true, true}, Case{"120,240", false, true},
                 Case{" 1 , 2 , 3 , 4", true, true}, Case{"1", false, false}, Case{"", false, false},
                 Case{"1,x,3", false, false}, Case{"1,,3", false, false}, Case{"1;2;3", false, false}}) {
    EXPECT_EQ(VectorString::ParseVector3(c.text).has_value(), c.ok3) << c.text;
    EXPECT_EQ(VectorString::ParseVector2(c.text).has_value(), c.ok2) << c.text;
  }
  engine::Vec3 v = *VectorString::ParseVector3("(120.5, -240, 3)");
  EXPECT_FLOAT_EQ(v.x, 120.5f);
  EXPECT_FLOAT_EQ(v.y, -240.0f);
  EXPECT_FLOAT_EQ(v.z, 3.0f);
}

TEST(LevelConfig, ReadsFieldsAndDefaults) {
  // The json delimiter is needed because the text itself contains a bracket followed by a quote,
  // as in the first Pos, which would end a plain raw string early.
  LevelConfig level = LevelConfig::Parse(R"json({"X":16,"Y":9,"Pos":"(960,540,0)","SceneObjList":[
      {"X":3,"Y":1,"type":2,"isCollider":true,"boxSize":"(1.0, 50.0)","addClass":true},
      {"X":15,"Y":8,"type":5,"Pos":"0.000001,0,0"},
      {"X":0,"Y":0,"type":3,"Pos":"120,240,0","isTrigger":true,"boxSize":"60,200","boxOffset":"0,-10"}]})json",
                                         "Level_1.json");
  EXPECT_EQ(level.X, 16);
  EXPECT_FLOAT_EQ(level.GetPos().x, 960);
  // Must be an ASSERT: the lines below index the list and would read past its end if it were
  // shorter.
  ASSERT_EQ(level.SceneObjList.size(), 3u);
  const SceneObj& ground = level.SceneObjList[0];
  EXPECT_EQ(ground.type, GridType::ground);
  EXPECT_EQ(ground.Scale, "1");
  EXPECT_TRUE(ground.addClass);
  EXPECT_TRUE(ground.UsesOwnSize());  // width 1.0 is not above 1
  EXPECT_FALSE(ground.HasExplicitPos());
  EXPECT_FALSE(level.SceneObjList[1].HasExplicitPos());  // within 0.00001 of zero
  const SceneObj& door = level.SceneObjList[2];
  EXPECT_TRUE(door.HasExplicitPos());
  EXPECT_FALSE(door.UsesOwnSize());
  EXPECT_FLOAT_EQ(door.GetBoxSize().y, 200);
  EXPECT_FLOAT_EQ(door.GetBoxOffset().y, -10);
}

TEST(LevelConfig, EmptyLevelHasNoObjects) {
  // A level without SceneObjList is valid and yields an empty list, unlike one without Pos, which
  // is rejected.
  EXPECT_TRUE(LevelConfig::Parse(R"({"X":16,"Y":9,"Pos":"0,0,0"})", "L").SceneObjList.empty());
}

struct BadCase {
  const char* text;
  const char* message;
};

class LevelConfigError : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelConfigError, IsRejectedWithTheFileAndTheFault) {
  try {
    LevelConfig::Parse(GetParam().text, "Level_9.json");
    // Reached only if Parse returns normally; it records the failure and leaves the test without
    // throwing, so the catch below does not see it.
    FAIL() << "accepted: " << GetParam().text;
  } catch (const LevelFormatError& e) {
    std::string what = e.what();
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(what.rfind("Level_9.json", 0), 0u) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
  }
}

// The grid case uses column 16 because 16 columns run from 0 to 15, making it the first one
// outside. Entries that leave out X and Y still get as far as the Pos, boxSize or type fault, so
// those two may be omitted. The number 1e999 is too large for a double and counts as invalid JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelConfigError,
    ::testing::Values(BadCase{"{\"X\":", "not valid JSON"}, BadCase{"[1,2]", "not an object"},
                      BadCase{R"({"X": 1e999})", "not valid JSON"},
                      BadCase{R"({"X":16,"Y":9})", "\"Pos\" is missing"},
                      BadCase{R"({"X":16,"Y":9,"Pos":""})", "\"Pos\" is missing"},
                      BadCase{R"({"X":16,"Y":9,"Pos":"1,2"})", "vector of 3"},
                      BadCase{R"({"X":"16","Y":9,"Pos":"0,0,0"})", "\"X\" must be an integer"},
                      BadCase{R"({"X":16,"Y":9,"Pos":"0,0,0","SceneObjList":[{"X":16,"Y":0}]})",
                              "SceneObjList[0]: cell (16, 0) lies outside the 16 x 9 grid"},
                      BadCase{R"({"X":16,"Y":9,"Pos":"0,0,0","SceneObjList":[{"X":0,"Y":-1}]})", "outside"},
                      BadCase{R"({"X":16,"Y":9,"Pos":"0,0,0","SceneObjList":[{"Pos":"1,2"}]})", "\"Pos\" \"1,2\""},
                      BadCase{R"({"X":16,"Y":9,"Pos":"0,0,0","SceneObjList":[{"isTrigger":true,"boxSize":"5"}]})",
                              "\"boxSize\""},
                      BadCase{R"({"X":16,"Y":9,"Pos":"0,0,0","SceneObjList":[{"type":11}]})", "no cell kind"},
                      BadCase{R"({"X":16,"Y":9,"Pos":"0,0,0","SceneObjList":{}})", "must be an array"},
                      BadCase{R"({"X":16,"Y":9,"Pos":"0,0,0","SceneObjList":[{"isCollider":1}]})", "true or false"}));

TEST(LevelConfig, MissingFileIsAnError) {
  // An unreadable path gives the same exception type as bad content, so callers need to catch only
  // one.
  EXPECT_THROW(LevelConfig::Load("/nonexistent/Level_1.json"), LevelFormatError);
  EXPECT_EQ(LevelConfig::PathFor("/c", 4), "/c/DownLoad/JsonConfig/Level_4.json");
}

}  // namespace
}  // namespace lumatoy
