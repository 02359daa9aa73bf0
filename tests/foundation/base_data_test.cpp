/*
 * Feeds small table texts to BaseData and to the typed tables built on it, then checks the parsed
 * records, the typed reads and the errors. A text becomes records named by their [header], each
 * holding key=value cells, and an ID cell links a number to its record name. Typed tables such as
 * Level_NumData take either a text or, when built without one, their packaged file. Trouble
 * surfaces as a TableError, thrown while loading when the layout or a level value is bad, and at
 * the read when an ID or column is absent.
 */
#include "foundation/base_data.h"

#include <gtest/gtest.h>

#include "foundation/language_hintnum_data.h"
#include "foundation/language_ui_data.h"
#include "foundation/level_num_data.h"
#include "foundation/support/test_engine.h"

namespace lumatoy {
namespace {

// The second text adds CRLF endings, indentation, blank lines and a missing final newline, and
// none of it may change the result. A line splits at its first '=', so "English=a=b" gives the key
// "English" and the value "a=b".
TEST(BaseData, MessyLayoutParsesLikeACleanFile) {
  BaseData clean, messy;
  clean.LoadText("t.txt", "[0]\nID=5\nEnglish=a=b \n[1]\nName=x\n");
  messy.LoadText("t.txt", "\r\n  [0]\r\n\tID=5\r\n\r\n   English=a=b \r\n[1]\nName=x");
  EXPECT_EQ(messy.m_dictData, clean.m_dictData);
  EXPECT_EQ(messy.m_ID_KEY, clean.m_ID_KEY);
  EXPECT_EQ(clean.m_Num, 2);  // records without an ID count too
  EXPECT_EQ(clean.m_dictData.at("0").at("English"), "a=b");  // the trailing blank is the line's, trimmed
}

// The three bytes are the UTF-8 byte order mark. Left in place they would stand before the '[',
// and the first line would no longer begin like a header.
TEST(BaseData, ALeadingByteOrderMarkIsNoPartOfTheFirstHeader) {
  BaseData plain, marked;
  plain.LoadText("t.txt", "[0]\nID=5\n");
  marked.LoadText("t.txt", "\xEF\xBB\xBF[0]\nID=5\n");
  EXPECT_EQ(marked.m_dictData, plain.m_dictData);
  EXPECT_EQ(marked.GetKeyByID(5), "0");
}

// Trimming applies to the header name and to the ends of a line, not around '='. A lookup of "key"
// without its trailing blank would therefore miss the cell that "key = value" makes.
TEST(BaseData, HeaderNameIsTrimmedAndBlanksAroundEqualsBelongToKeyAndValue) {
  BaseData table;
  table.LoadText("t.txt", "[ 7 ]\nID=3\nkey = value\n");
  EXPECT_EQ(table.GetKeyByID(3), "7");
  EXPECT_EQ(table.GetID("7"), 3);
  EXPECT_EQ(table.m_dictData.at("7").at("key "), " value");
}

struct FormatCase {
  const char* text;
  int line;
  const char* message;
};

class BaseDataFormatError : public ::testing::TestWithParam<FormatCase> {};

// FAIL() returns from the test instead of throwing, so the catch below cannot swallow it.
TEST_P(BaseDataFormatError, NamesFileAndLine) {
  BaseData table;
  try {
    table.LoadText("Bad.txt", GetParam().text);
    FAIL() << "no error for: " << GetParam().text;
  } catch (const TableError& e) {
    EXPECT_EQ(e.file(), "Bad.txt");
    EXPECT_EQ(e.line(), GetParam().line);
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with a prefix such as "Bad.txt:2: ".
    EXPECT_EQ(std::string(e.what()).rfind("Bad.txt:" + std::to_string(GetParam().line) + ": ", 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BaseDataFormatError,
                         ::testing::Values(FormatCase{"\nID=1\n[0]", 2, "before the first record"},
                                           FormatCase{"[0]\nID=1\njust text", 3, "no '='"},
                                           FormatCase{"[0]\n[1]\n[0]", 3, "record [0] repeated"},
                                           FormatCase{"[0]\nA=1\nA=2", 3, "key \"A\" repeated"},
                                           FormatCase{"[0]\nID=1\n[1]\nID=1", 4, "ID 1 repeated"},
                                           FormatCase{"[0]\nID=one", 2, "not an integer"},
                                           FormatCase{"[0]\nID=99999999999", 2, "not an integer"},
                                           FormatCase{"[0]\nID=+-5", 2, "not an integer"}));

// An empty cell reads as 0 for an int but as no value for a list, so callers can tell an absent
// list from a filled one. An empty item inside a list is kept as text ("a,,b" has three items) yet
// is an error among integers. A vector needs its three parts: "1,2" gives zeros, not a partly
// filled result.
TEST(BaseData, Converters) {
  BaseData table;
  EXPECT_EQ(table.GetInt(""), 0);
  EXPECT_EQ(table.GetInt("-12"), -12);
  EXPECT_FALSE(table.GetIntArray("").has_value());
  EXPECT_FALSE(table.GetStringArray("").has_value());
  EXPECT_EQ(table.GetIntArray("3,1,2"), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(table.GetStringArray("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(table.GetFloatArray("1.5,2"), (std::vector<float>{1.5f, 2.0f}));
  engine::Vec3 v = table.GetVector("1,2,3");
  EXPECT_EQ(v.x + v.y + v.z, 6);
  engine::Vec3 two = table.GetVector("1,2");
  EXPECT_EQ(two.x + two.y + two.z, 0);
  EXPECT_THROW(table.GetIntArray("1,,2"), TableError);
  EXPECT_THROW(table.GetInt("x"), TableError);
}

// HasID is the way to ask without risking a throw. GetOldChinese fails even though record 1
// exists, because that record has no such column.
TEST(BaseData, MissingIdOrColumnIsAnError) {
  Language_uiData table("[0]\nID=1\nChinese=你好\nEnglish=Hello\n");
  EXPECT_EQ(table.GetEnglish(1), "Hello");
  EXPECT_TRUE(table.HasID(1));
  EXPECT_FALSE(table.HasID(2));
  EXPECT_THROW(table.GetEnglish(2), TableError);
  EXPECT_THROW(table.GetOldChinese(1), TableError);
}

// "Ans=" is present but empty, which is valid and reads as no value.
TEST(BaseData, LevelTablesReadTheirColumns) {
  Level_NumData nums("[0]\nID=1\nLevel=12\nType=1\nNums=3,1,2\nAns=\n");
  EXPECT_EQ(nums.GetLevel(1), 12);
  EXPECT_EQ(nums.GetType(1), 1);
  EXPECT_EQ(nums.GetNums(1), (std::vector<int>{3, 1, 2}));
  EXPECT_FALSE(nums.GetAns(1).has_value());
  Language_hintnumData hints("[0]\nID=12\nHints=4,5\n");
  EXPECT_EQ(hints.GetHints(12), (std::vector<int>{4, 5}));
}

// The game reads these columns during play; a value it could not use is refused when the table
// is built, naming the record, instead of failing later inside a panel.
TEST(BaseData, LevelTablesRefuseAValueTheGameCannotUseWhenBuilt) {
  const std::pair<const char*, std::string> numFaults[] = {
      {"Type 2", "[0]\nID=1\nLevel=13\nType=2\nNums=0,0,0\n"},
      {"a word in Nums", "[0]\nID=1\nLevel=13\nType=0\nNums=0,one,0\n"},
      {"no wheel", "[0]\nID=1\nLevel=13\nType=0\nNums=\n"},
      {"a digit wheel at 10", "[0]\nID=1\nLevel=13\nType=0\nNums=0,10\n"},
      {"no level", "[0]\nID=1\nType=0\nNums=1\n"},
      {"a word in Ans", "[0]\nID=1\nLevel=13\nType=0\nNums=1\nAns=x\n"},
  };
  // ADD_FAILURE records the failure and goes on, so one accepted text does not hide the results of
  // the later ones.
  for (const auto& [what, text] : numFaults) {
    SCOPED_TRACE(what);
    try {
      Level_NumData table(text);
      ADD_FAILURE() << "accepted";
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find("record [0]"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(Language_hintnumData("[0]\nID=3\nHints=31,three\n"), TableError);
  // The upper limit of a wheel depends on Type: 25 is accepted with Type 1, while 10 is refused
  // above with Type 0.
  EXPECT_NO_THROW(Level_NumData("[0]\nID=1\nLevel=13\nType=1\nNums=25,0\n"));
}

// The error carries the bare file name, without the directory the content is read from.
TEST(BaseData, ReadsThePackagedFileAndReportsAMissingOne) {
  test::TestEngine env;
  env.WriteContent("DownLoad/Datas/Language_ui.txt", "[0]\nID=7\nEnglish=Start\n");
  EXPECT_EQ(Language_uiData().GetEnglish(7), "Start");
  try {
    Level_NumData missing;
    FAIL();
  } catch (const TableError& e) {
    EXPECT_EQ(e.file(), "Level_Num.txt");
  }
}

}  // namespace
}  // namespace lumatoy
