/*
 * Builds archives in memory with MakeZip, writes them to a temp folder and reads single entries
 * back with ZipArchive::ReadEntry. The same text is stored once plainly and once deflated, so both
 * ways of reading must give equal bytes. Damaged copies of that archive must fail with an error
 * and no data.
 */
#include "engine/platform/zip_archive.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/zip_writer.h"

using namespace engine;
using testing_support::MakeZip;
using testing_support::TempDir;

namespace {
// Long runs of one letter pack very small, so the deflated entry's two sizes differ widely.
const std::string kText = std::string(3000, 'a') + "table\0tail" + std::string(500, 'z');

std::string Archive() {
  // The archive comment comes last in the file, so a search backwards for the end record meets
  // this false signature before the real one.
  return MakeZip({{"assets/stored.txt", kText, false},
                  {"assets/DownLoad/Datas/deflated.txt", kText, true},
                  {"assets/empty", "", true}},
                 "PK\x05\x06 a comment that looks like an end record");
}

std::string Text(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}
}  // namespace

TEST(ZipArchive, ReadsStoredAndDeflatedEntries) {
  TempDir dir;
  ASSERT_TRUE(FileSystem::WriteAtomic(dir / "app.apk", Archive()).ok());
  for (const char* name : {"assets/stored.txt", "assets/DownLoad/Datas/deflated.txt"}) {
    FileResult<Bytes> read = ZipArchive::ReadEntry(dir / "app.apk", name);
    ASSERT_TRUE(read.ok()) << name << ": " << read.error;
    EXPECT_EQ(Text(read.value), kText) << name;
  }
  FileResult<Bytes> empty = ZipArchive::ReadEntry(dir / "app.apk", "assets/empty");
  EXPECT_TRUE(empty.ok()) << empty.error;
  EXPECT_TRUE(empty.value.empty());
}

TEST(ZipArchive, DamageAndMissingEntriesAreErrors) {
  const std::string good = Archive();
  std::string flipped = good;
  // The stored entry comes first in the archive, so the search finds its text. Flipping the lowest
  // bit turns the "b" into a "c" and leaves all sizes as they were.
  flipped[good.find("table") + 2] ^= 1;  // inside the stored entry: the CRC no longer matches
  struct Case {
    const char* what;
    std::string archive;
    const char* entry;
  };
  // The prefix row needs whole names to be compared. Cutting the file in half removes the central
  // directory and the end record, which sit at its end.
  const Case cases[] = {
      {"missing entry", good, "assets/none"},
      {"entry name is a prefix", good, "assets/stored"},
      {"changed byte", flipped, "assets/stored.txt"},
      {"truncated", good.substr(0, good.size() / 2), "assets/stored.txt"},
      {"not a zip", "plain text, no archive", "assets/stored.txt"},
      {"empty file", "", "assets/stored.txt"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_TRUE(FileSystem::WriteAtomic(dir / "app.apk", c.archive).ok());
    FileResult<Bytes> read = ZipArchive::ReadEntry(dir / "app.apk", c.entry);
    EXPECT_FALSE(read.ok()) << c.what;
    // A failed read must not hand out the part it had already read.
    EXPECT_TRUE(read.value.empty()) << c.what;
  }
  EXPECT_FALSE(ZipArchive::ReadEntry("/no/such/app.apk", "assets/x").ok());
  TempDir dir;
  ASSERT_TRUE(FileSystem::WriteAtomic(dir / "app.apk", good).ok());
  // The entry holds more than 3000 bytes, well over the 100 allowed here.
  EXPECT_FALSE(ZipArchive::ReadEntry(dir / "app.apk", "assets/stored.txt", 100).ok());  // limit
}
