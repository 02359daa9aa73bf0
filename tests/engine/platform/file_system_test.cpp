/*
 * Runs the file functions against real files in a temporary folder that each test makes for
 * itself. Results carry either a value or an error, so tests check ok() first where a later line
 * depends on the value, and compare what reaches the disk by reading it back.
 */
#include "engine/platform/file_system.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

using namespace engine;
using testing_support::TempDir;

TEST(FileSystem, WriteAtomicThenReadKeepsEveryByte) {
  TempDir dir;
  const std::string path = dir / "data.bin";
  // The length 11 is given because a plain literal would end at the nul, after one byte.
  const std::string data("a\0b\r\n\xff\x80 end", 11);
  ASSERT_TRUE(FileSystem::WriteAtomic(path, data).ok());
  FileResult<std::string> text = FileSystem::ReadText(path);
  ASSERT_TRUE(text.ok()) << text.error;
  EXPECT_EQ(text.value, data);

  ASSERT_TRUE(FileSystem::WriteAtomic(path, Bytes{1, 2}).ok());  // replaces, never appends
  EXPECT_EQ(FileSystem::ReadBytes(path).value, (Bytes{1, 2}));
  EXPECT_FALSE(FileSystem::Exists(path + ".tmp"));
}

TEST(FileSystem, FailuresAreReportedAndLeaveNothingBehind) {
  TempDir dir;
  FileResult<Bytes> missing = FileSystem::ReadBytes(dir / "nope.txt");
  EXPECT_FALSE(missing.ok());
  // The error text has to name the file that failed.
  EXPECT_NE(missing.error.find("nope.txt"), std::string::npos);
  EXPECT_FALSE(FileSystem::ReadBytes(dir.path()).ok());   // a folder is not a file
  EXPECT_FALSE(FileSystem::ReadBytes("/dev/zero").ok());  // would never end
  ASSERT_TRUE(FileSystem::WriteAtomic(dir / "ten", "0123456789").ok());
  // The limit is inclusive: 10 bytes pass with a limit of 10, while a limit of 9 is a failure and
  // not a shortened read.
  EXPECT_TRUE(FileSystem::ReadBytes(dir / "ten", 10).ok());
  EXPECT_FALSE(FileSystem::ReadBytes(dir / "ten", 9).ok());

  EXPECT_FALSE(FileSystem::WriteAtomic(dir / "no/such/folder/x.txt", "x").ok());
  EXPECT_FALSE(FileSystem::WriteAtomic("", "x").ok());
  ASSERT_TRUE(FileSystem::WriteAtomic(dir / "file", "x").ok());
  EXPECT_FALSE(FileSystem::MakeDirs(dir / "file").ok());  // a file is in the way
  EXPECT_FALSE(FileSystem::List(dir / "missing").ok());
}

TEST(FileSystem, FoldersCanBeMadeListedAndRemoved) {
  TempDir dir;
  ASSERT_TRUE(FileSystem::MakeDirs(dir / "a/b/c").ok());
  ASSERT_TRUE(FileSystem::MakeDirs(dir / "a/b/c").ok());  // already there is fine
  ASSERT_TRUE(FileSystem::WriteAtomic(dir / "a/z.txt", "z").ok());
  ASSERT_TRUE(FileSystem::WriteAtomic(dir / "a/m.txt", "m").ok());
  // Names come back sorted, though z.txt was written before m.txt; folders are included, and the
  // nested c is not.
  EXPECT_EQ(FileSystem::List(dir / "a").value, (std::vector<std::string>{"b", "m.txt", "z.txt"}));
  EXPECT_TRUE(FileSystem::IsDirectory(dir / "a/b"));
  EXPECT_TRUE(FileSystem::Remove(dir / "a/z.txt").ok());
  EXPECT_TRUE(FileSystem::Remove(dir / "a/z.txt").ok());  // nothing there is fine
  EXPECT_FALSE(FileSystem::Exists(dir / "a/z.txt"));
}

TEST(FileSystem, ParentOf) {
  // A bare name gives "." and a child of the root gives "/", so the result is never empty here.
  const std::pair<const char*, const char*> cases[] = {
      {"a/b/c.txt", "a/b"}, {"c.txt", "."}, {"/c.txt", "/"}, {"/x/y", "/x"}};
  for (auto [path, parent] : cases) EXPECT_EQ(FileSystem::ParentOf(path), parent) << path;
}
