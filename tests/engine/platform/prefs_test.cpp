#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "support/temp_dir.h"

using namespace engine;
using testing_support::TempDir;

namespace {
// Collects warnings and errors while alive.
struct LogCapture {
  std::vector<std::string> lines;
  int token;
  LogCapture() {
    Log::SetConsole(false);
    token = Log::AddListener([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) lines.push_back(line);
    });
  }
  ~LogCapture() { Log::RemoveListener(token); }
};

std::vector<std::string> DamagedCopies(const TempDir& dir) {
  std::vector<std::string> out;
  for (const std::string& name : FileSystem::List(dir.path()).value)
    if (name.find(".damaged-") != std::string::npos) out.push_back(name);
  return out;
}
}  // namespace

TEST(Prefs, ValuesOfEveryTypeSurviveAReopen) {
  TempDir dir;
  const std::string path = dir / "prefs.txt";
  // Keys and texts that a naive line format would break on.
  const std::string odd[] = {"",
                             "plain",
                             "tab\there",
                             "line\nbreak",
                             "cr\rlf",
                             "back\\slash\\x41",
                             std::string("nul\0byte", 8),
                             "\x7f\x01",
                             "中文 繁體",
                             "end\t3\t0000"};
  {
    Prefs prefs(path);
    prefs.SetInt("MainMaxLevel", 42);
    prefs.SetInt("negative", -2147483647 - 1);
    prefs.SetFloat("volume", 0.1f);
    prefs.SetFloat("huge", 3.4e38f);
    for (const std::string& s : odd) prefs.SetString("k" + s, s + "v");
  }
  Prefs prefs(path);
  EXPECT_EQ(prefs.GetInt("MainMaxLevel"), 42);
  EXPECT_EQ(prefs.GetInt("negative"), -2147483647 - 1);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("huge"), 3.4e38f);
  for (const std::string& s : odd) EXPECT_EQ(prefs.GetString("k" + s), s + "v");
}

TEST(Prefs, MissingKeysAndOtherTypesGiveTheDefault) {
  Prefs prefs("");
  prefs.SetInt("n", 5);
  prefs.SetString("s", "true");
  EXPECT_EQ(prefs.GetInt("absent", 3), 3);
  EXPECT_EQ(prefs.GetString("n", "dflt"), "dflt");
  EXPECT_EQ(prefs.GetInt("s", 9), 9);
  EXPECT_EQ(prefs.GetFloat("n", 1.5f), 1.5f);
  EXPECT_TRUE(prefs.HasKey("n"));
  prefs.SetString("n", "now text");  // a key changes type on a Set of another type
  EXPECT_EQ(prefs.GetString("n"), "now text");
  EXPECT_EQ(prefs.GetInt("n", -1), -1);
}

TEST(Prefs, DeletesAreWrittenToo) {
  TempDir dir;
  const std::string path = dir / "prefs.txt";
  {
    Prefs prefs(path);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
  }
  {
    Prefs prefs(path);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b"), 2);
    prefs.DeleteAll();
  }
  EXPECT_FALSE(Prefs(path).HasKey("b"));
}

TEST(Prefs, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  std::string good;
  {
    TempDir dir;
    Prefs prefs(dir / "p");
    prefs.SetInt("Light", 3);
    prefs.SetString("name", "hero");
    good = FileSystem::ReadText(dir / "p").value;
  }
  std::string flipped = good;
  flipped[good.find("hero")] = 'H';
  const std::pair<const char*, std::string> damages[] = {
      {"empty", ""},
      {"truncated mid-entry", good.substr(0, good.size() / 2)},
      {"end line lost", good.substr(0, good.find("end\t"))},
      {"one byte changed", flipped},
      {"data after the end", good + "i\tx\t1\n"},
      {"not a prefs file", "{\"Light\": 3}"},
      {"bad escape", "lumatoy-prefs 1\ns\tk\\q\tv\nend\t1\t00000000\n"},
  };
  for (const auto& [what, content] : damages) {
    SCOPED_TRACE(what);
    TempDir dir;
    const std::string path = dir / "p";
    ASSERT_TRUE(FileSystem::WriteAtomic(path, content).ok());
    LogCapture log;
    Prefs prefs(path);
    EXPECT_FALSE(prefs.HasKey("Light"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("damaged"), std::string::npos);
    std::vector<std::string> aside = DamagedCopies(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileSystem::ReadText(dir / aside[0]).value, content);  // kept as it was
    prefs.SetInt("Light", 2);
    EXPECT_EQ(Prefs(path).GetInt("Light"), 2);
  }
}

TEST(Prefs, AFailedSaveIsReportedAndKeepsTheValueInMemory) {
  TempDir dir;
  ASSERT_TRUE(FileSystem::WriteAtomic(dir / "blocker", "x").ok());
  LogCapture log;
  Prefs prefs(dir / "blocker/prefs.txt");  // its folder cannot exist: a file is in the way
  prefs.SetInt("a", 1);
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(log.lines.empty());

  ASSERT_TRUE(FileSystem::Remove(dir / "blocker").ok());  // the disk is usable again
  prefs.SetInt("a", 1);  // same value, but the store on disk is still behind: written now
  EXPECT_EQ(Prefs(dir / "blocker/prefs.txt").GetInt("a"), 1);
}

TEST(PrefsFile, EscapesRoundTripAndMalformedOnesAreRejected) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string back;
  ASSERT_TRUE(PrefsFile::Unescape(PrefsFile::Escape(all), back));
  EXPECT_EQ(back, all);
  EXPECT_EQ(PrefsFile::Escape(all).find_first_of("\t\n\r"), std::string::npos);
  for (const char* bad : {"\\", "\\q", "\\x", "\\x4", "\\xg0", "a\\"})
    EXPECT_FALSE(PrefsFile::Unescape(bad, back)) << bad;
}

TEST(PrefsFile, NonFiniteFloatsRoundTrip) {
  PrefsMap in{{"inf", std::numeric_limits<float>::infinity()}, {"nan", std::nanf("")}};
  PrefsMap out;
  ASSERT_EQ(PrefsFile::Decode(PrefsFile::Encode(in), out), "");
  EXPECT_TRUE(std::isinf(std::get<float>(out["inf"])));
  EXPECT_TRUE(std::isnan(std::get<float>(out["nan"])));
}
