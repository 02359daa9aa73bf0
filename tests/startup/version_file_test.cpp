/*
 * Checks the version file code through plain strings: parsing, the rules for content names,
 * version comparison, and writing a file that parses back to the same entries. No engine or folder
 * is needed, since each test passes text to free functions and inspects what they return.
 */
#include "startup/version_file.h"

#include <gtest/gtest.h>

namespace lumatoy {
namespace {

// The fields are name, hash, size and initial-set flag. CRLF and LF endings are mixed, and the
// version must come back without its carriage return.
TEST(VersionFile, LinesWithFourFieldsAreFilesAndNumbersAreReadLeniently) {
  VersionFileText parsed = ParseVersionFile(
      "1.0.10\r\n"
      "DownLoad/a.bytes ABC 12 1\r\n"
      "DownLoad/b.bytes DEF x 0\n"
      "too few 1\n"
      "DownLoad/c.bytes 12 3 1 extra\n"
      "\n"
      "DownLoad/d.bytes GHI 7 yes");
  EXPECT_EQ(parsed.version, "1.0.10");
  // The three-field, five-field and empty lines are dropped without an error, so files[2] is the
  // d.bytes line. Its flag "yes" reads as false, just as the size "x" reads as 0.
  ASSERT_EQ(parsed.files.size(), 3u);
  EXPECT_EQ(parsed.files[0].FullName, "DownLoad/a.bytes");
  EXPECT_EQ(parsed.files[0].Size, 12);
  EXPECT_TRUE(parsed.files[0].IsFristData);
  EXPECT_EQ(parsed.files[1].Size, 0);
  EXPECT_FALSE(parsed.files[2].IsFristData);
}

TEST(VersionFile, NamesThatLeaveTheDataFolderOrReplaceTheUpdatesFilesAreRefused) {
  for (const char* name :
       {"../x", "/etc/passwd", "a/../../b", "a//b", "./a", "a/.", "C:/x", "a\\b", "VersionFile.txt",
        "versionfile.TXT", "a.bytes.download", "a.tmp", "a\tb"})
    EXPECT_FALSE(IsSafeContentName(name)) << name;
  // Two dots are refused only as a whole path segment, so "a..b" passes while "a/../../b" does
  // not.
  for (const char* name :
       {"DownLoad/AssetBundles/Panel/mainpanel.bytes", "Video/startani.mp4", "a..b"})
    EXPECT_TRUE(IsSafeContentName(name)) << name;
  // A refused name is reported in its own list and does not stop the parse: ok.txt on the next
  // line is still taken.
  VersionFileText parsed = ParseVersionFile("1.0.0\n../evil 00 1 1\nok.txt 00 1 1\n");
  ASSERT_EQ(parsed.files.size(), 1u);
  EXPECT_EQ(parsed.refused, std::vector<std::string>{"../evil"});
}

TEST(VersionFile, VersionNumbersAndApplicationUpdates) {
  EXPECT_EQ(VersionNumber("1.0.10"), 1010);
  EXPECT_EQ(VersionNumber("1.1.0"), 110);  // so 1.0.10 counts as newer and is unpacked again
  EXPECT_EQ(VersionNumber("x"), 0);
  // A higher third number is left to the content update; a change in the first or second asks for
  // a new application.
  EXPECT_FALSE(NeedsAppUpdate("1.2.3", "1.2.4"));
  EXPECT_TRUE(NeedsAppUpdate("1.2.3", "1.3.0"));
  EXPECT_TRUE(NeedsAppUpdate("1.2.3", "2.2.3"));
  EXPECT_TRUE(NeedsAppUpdate("1.2", "1"));
}

TEST(VersionFile, FormattingReadsBackTheSameEntries) {
  std::vector<DownloadDataEntity> files = {{"a/b.bytes", "AB", 3, true}, {"c.txt", "CD", 0, false}};
  VersionFileText parsed = ParseVersionFile(FormatVersionFile("2.0.1", files));
  EXPECT_EQ(parsed.version, "2.0.1");
  ASSERT_EQ(parsed.files.size(), 2u);
  EXPECT_EQ(parsed.files[0].FullName, "a/b.bytes");
  EXPECT_EQ(parsed.files[1].MD5, "CD");
  EXPECT_TRUE(parsed.files[0].IsFristData);
}

}  // namespace
}  // namespace lumatoy
