/*
 * Feeds level texts to LevelLint and checks the issues it returns, through HasErrors and as
 * formatted lines. Lines formats them under one fixed file name, because CheckText gets no path,
 * and Contains then looks for a fragment. The last test runs CheckFile over five level files of
 * the source tree and fails on any issue, a warning included.
 */
#include "level/authoring/level_lint.h"

#include <gtest/gtest.h>

namespace lumatoy {
namespace {

std::vector<std::string> Lines(const std::vector<LintIssue>& issues) {
  std::vector<std::string> out;
  for (const LintIssue& issue : issues) out.push_back(issue.Format("Level_3.json"));
  return out;
}

// Matches part of a line, so an expected text may leave out the file name or the end of a message.
// An empty list gives false.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(LevelLint, ReportsEveryErrorWithItsEntry) {
  // Entry 0 is the valid one. Entries 1 to 6 are faulty, and entry 2 has two faults, the type and
  // the misspelled key, so six bad entries give seven issues. Entry 5 is a pass (type 6), which
  // keeps the missing-pass warning out of the count.
  const char* text = R"j({"X":18,"Y":9,"Pos":"(960, 540, 0)","SceneObjList":[
      {"X":1,"Y":0,"type":2,"isCollider":true},
      {"X":18,"Y":0,"type":2},
      {"X":2,"Y":1,"type":12,"isColider":true},
      {"X":"3","Y":1,"type":2},
      {"X":4,"Y":1,"type":3,"isCollider":true,"boxSize":"60"},
      {"X":5,"Y":1,"type":6,"isTrigger":true,"Pos":"1,2"},
      7]})j";
  std::vector<LintIssue> issues = LevelLint::CheckText(text);
  EXPECT_TRUE(LevelLint::HasErrors(issues));
  std::vector<std::string> lines = Lines(issues);
  for (const char* expected :
       {"Level_3.json: SceneObjList[1]: cell (18, 0) lies outside the 18 x 9 grid",
        "Level_3.json: SceneObjList[2]: \"type\" 12 is no cell kind",
        "Level_3.json: SceneObjList[2]: \"isColider\" is not a key of a level entry",
        "Level_3.json: SceneObjList[3]: \"X\" must be a 32-bit integer",
        "Level_3.json: SceneObjList[4]: \"boxSize\" \"60\" is not a vector of 2 numbers",
        "Level_3.json: SceneObjList[5]: \"Pos\" \"1,2\" is not a vector of 3 numbers",
        "Level_3.json: SceneObjList[6]: the entry is not an object"})
    EXPECT_TRUE(Contains(lines, expected)) << expected;
  EXPECT_FALSE(Contains(lines, "SceneObjList[0]"));
  // The exact count shows that the seven lines above are the whole result: a second message for
  // one of these faults would fail here.
  EXPECT_EQ(issues.size(), 7u);
}

TEST(LevelLint, FileFaultsAndWarnings) {
  struct Case {
    const char* text;
    bool errors;
    const char* expected;
  };
  // A case may yield more issues than the one it names. Entries here leave out "Y", which is no
  // error, since those cases expect HasErrors to be false.
  const Case cases[] = {
      {"{\"X\":18", true, "Level_3.json: not valid JSON"},
      {R"j({"X":0,"Y":9,"Pos":"0,0,0"})j", true, "\"X\" must be a whole number of cells"},
      {R"j({"X":18,"Y":9})j", true, "\"Pos\" is missing or empty"},
      {R"j({"X":18,"Y":9,"Pos":"0,0,0","SceneObjList":{}})j", true,
       "\"SceneObjList\" must be an array"},
      {R"j({"X":18,"Y":9,"Pos":"0,0,0","SceneObjList":[{"X":1,"type":6}]})j", false,
       "SceneObjList[0]: warning: a pass without \"isTrigger\""},
      {R"j({"X":18,"Y":9,"Pos":"0,0,0","SceneObjList":[{"X":1,"type":2,"boxSize":"50,50"}]})j",
       false, "SceneObjList[0]: warning: collider size or offset without"},
      {R"j({"X":18,"Y":9,"Pos":"0,0,0","SceneObjList":[{"X":1,"type":8,"addClass":true}]})j", false,
       "warning: \"addClass\" is ignored"},
      {R"j({"X":18,"Y":9,"Pos":"0,0,0"})j", false, "warning: there is no pass"},
  };
  for (const Case& c : cases) {
    std::vector<LintIssue> issues = LevelLint::CheckText(c.text);
    EXPECT_EQ(LevelLint::HasErrors(issues), c.errors) << c.text;
    EXPECT_TRUE(Contains(Lines(issues), c.expected)) << c.text;
  }
  // Copying a value this deep would overflow the stack; it is refused as it is read.
  const std::string deep = R"j({"X":18,"Y":9,"Pos":"0,0,0","SceneObjList":)j" +
                           std::string(200000, '[') + std::string(200000, ']') + "}";
  // The brackets balance, so the depth of 200000 is what has to be refused, not broken syntax.
  std::vector<LintIssue> tooDeep = LevelLint::CheckText(deep);
  EXPECT_TRUE(LevelLint::HasErrors(tooDeep));
  EXPECT_TRUE(Contains(Lines(tooDeep), "nests deeper than"));
  // A file that cannot be opened comes back as a single issue, not as an exception or an empty,
  // passing result.
  std::vector<LintIssue> unreadable = LevelLint::CheckFile("/nonexistent/Level_3.json");
  ASSERT_EQ(unreadable.size(), 1u);
  EXPECT_NE(unreadable[0].message.find("cannot be read"), std::string::npos);
}

TEST(LevelLint, RepositoryLevelsAreClean) {
  for (int level = 1; level <= 5; ++level) {
    std::string path =
        LUMATOY_SOURCE_DIR "/content/levels/Level_" + std::to_string(level) + ".json";
    // ADD_FAILURE does not end the test, so one run lists the issues of all five levels.
    for (const LintIssue& issue : LevelLint::CheckFile(path)) ADD_FAILURE() << issue.Format(path);
  }
}

}  // namespace
}  // namespace lumatoy
