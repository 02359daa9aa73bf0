/*
 * Checks how IOUtil turns file bytes into UTF-8 text and writes text back. WriteRaw and ReadRaw
 * bypass IOUtil in binary mode, so the side that is not under test is known byte for byte.
 */
#include "foundation/util/io_util.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/util/support/temp_dir.h"

namespace lumatoy {
namespace {

void WriteRaw(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(IOUtilTest, GetFileTextHonoursByteOrderMarks) {
  test::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // The UTF-16 inputs need an explicit length of 6 because they contain zero bytes. The surrogate
  // pair D83D DE00 must become one four-byte sequence, not two three-byte ones. Without a mark the
  // bytes pass unchanged, line ends included.
  const Case cases[] = {
      {"plain", "a\xE4\xB8\xAD\r\nb", "a\xE4\xB8\xAD\r\nb"},
      {"utf8 bom", "\xEF\xBB\xBFkey=1", "key=1"},
      {"utf16le bom", std::string("\xFF\xFE" "a\0-N", 6), "a\xE4\xB8\xAD"},
      {"utf16be bom", std::string("\xFE\xFF\0aN-", 6), "a\xE4\xB8\xAD"},
      {"utf16le pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    WriteRaw(dir.File(c.name), c.bytes);
    EXPECT_EQ(IOUtil::GetFileText(dir.File(c.name)), c.text) << c.name;
  }
}

TEST(IOUtilTest, GetFileTextOfAMissingFileIsEmptyAndOtherFailuresThrow) {
  test::TempDir dir;
  EXPECT_EQ(IOUtil::GetFileText(dir.File("missing.txt")), "");
  // A folder exists but cannot be read as text, so it must not look like a missing file.
  EXPECT_THROW(IOUtil::GetFileText(dir.path()), IOError);
}

TEST(IOUtilTest, CreateTextFileReplacesTheFileWithoutAByteOrderMark) {
  test::TempDir dir;
  std::string path = dir.File("VersionFile.txt");
  // The old content is longer than the new, so leftover bytes would show if the file were not
  // truncated.
  WriteRaw(path, "\xEF\xBB\xBFold content that is longer than the new one");
  IOUtil::CreateTextFile(path, "新");
  EXPECT_EQ(ReadRaw(path), "\xE6\x96\xB0");
  IOUtil::CreateTextFile(path, "");
  EXPECT_EQ(ReadRaw(path), "");
}

TEST(IOUtilTest, CreateTextFileThatCannotWriteThrowsAndKeepsNothingHalfWritten) {
  test::TempDir dir;
  EXPECT_THROW(IOUtil::CreateTextFile(dir.File("no/such/folder/a.txt"), "x"), IOError);
  EXPECT_THROW(IOUtil::CreateTextFile(dir.path(), "x"), IOError);
  // Reads as empty because the failed write created neither the folders nor the file.
  EXPECT_EQ(IOUtil::GetFileText(dir.File("no/such/folder/a.txt")), "");
}

}  // namespace
}  // namespace lumatoy
