/*
 * Tests the key-value store mostly through its file: one Prefs sets values, then another opens the
 * same path and must read them back. Damaged, unreadable, hand-edited and old-format files are put
 * in place before the store opens, because loading happens in the constructor. For the same reason
 * a LogCapture has to exist before the Prefs whose warnings it counts. The last tests call the two
 * encoders directly.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/prefs_json.h"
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
    // The lambda keeps this object's address, so a LogCapture must stay where it was built until
    // its destructor removes the listener.
    token = Log::AddListener([this](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) lines.push_back(line);
    });
  }
  ~LogCapture() { Log::RemoveListener(token); }
};

// Finds the files the store has moved out of the way, by the marker in their names.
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
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    prefs.SetInt("negative", -2147483647 - 1);
    prefs.SetFloat("volume", 0.1f);
    prefs.SetFloat("huge", 3.4e38f);
    // The odd text goes into the key as well as the value, so both have to be escaped.
    for (const std::string& s : odd) prefs.SetString("k" + s, s + "v");
  }
  Prefs prefs(path);
  EXPECT_EQ(prefs.GetInt("MainMaxLevel"), 42);
  EXPECT_EQ(prefs.GetInt("negative"), -2147483647 - 1);
  // Compared exactly: the text form must hold enough digits to give back the same float.
  EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("huge"), 3.4e38f);
  for (const std::string& s : odd) EXPECT_EQ(prefs.GetString("k" + s), s + "v");
}

TEST(Prefs, MissingKeysAndOtherTypesGiveTheDefault) {
  Prefs prefs("");
  prefs.SetInt("n", 5);
  prefs.SetString("s", "true");
  EXPECT_EQ(prefs.GetInt("absent", 3), 3);
  // A stored value of another type counts as missing and is not converted: the int 5 read as a
  // float gives 1.5, not 5.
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
    // The reopen below has to miss "a" and still find "b", so the deletion itself must reach the
    // disk.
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
  std::string json;
  {
    TempDir dir;
    Prefs prefs(dir / "p");
    prefs.SetInt("Light", 3);
    prefs.SetString("name", "hero");
    // Read while prefs is still alive, so the text is what the Set calls have already written.
    json = FileSystem::ReadText(dir / "p").value;
  }
  const std::string legacy = PrefsFile::Encode({{"Light", 3}, {"name", std::string("hero")}});
  std::string flipped = legacy;
  // One letter changes case, which leaves the line well formed and equally long; only a check over
  // the content can notice it.
  flipped[legacy.find("hero")] = 'H';
  // Each entry must make the whole file count as damaged. Compare the hand-edit test further down,
  // where a small array inside "values" costs just that key: here "values" is absent or no object,
  // the version is too high, or the brackets go 20 deep.
  const std::pair<const char*, std::string> damages[] = {
      {"empty", ""},
      {"truncated mid-entry", json.substr(0, json.size() / 2)},
      {"text after the object", json + "i\tx\t1\n"},
      {"JSON of another shape", "{\"Light\": 3}"},
      {"values not an object", "{\"lumatoy-prefs\": 2, \"values\": [3]}"},
      {"from a newer game", "{\"lumatoy-prefs\": 9, \"values\": {\"Light\": 3}}"},
      {"nested too deeply", "{\"values\": {\"Light\": " + std::string(20, '[') + std::string(20, ']') + "}}"},
      {"old format, end line lost", legacy.substr(0, legacy.find("end\t"))},
      {"old format, one byte changed", flipped},
      {"old format, bad escape", "lumatoy-prefs 1\ns\tk\\q\tv\nend\t1\t00000000\n"},
  };
  for (const auto& [what, content] : damages) {
    SCOPED_TRACE(what);
    TempDir dir;
    const std::string path = dir / "p";
    ASSERT_TRUE(FileSystem::WriteAtomic(path, content).ok());
    LogCapture log;
    Prefs prefs(path);
    EXPECT_FALSE(prefs.HasKey("Light"));
    // One line per damaged file, not one per lost key.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("damaged"), std::string::npos);
    std::vector<std::string> aside = DamagedCopies(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileSystem::ReadText(dir / aside[0]).value, content);  // kept as it was
    prefs.SetInt("Light", 2);
    // A second store opens the path while the first is alive, which shows that SetInt wrote at
    // once and that the path is usable again after the move.
    EXPECT_EQ(Prefs(path).GetInt("Light"), 2);
  }
}

TEST(Prefs, AFailedSaveIsReportedAndKeepsTheValueInMemory) {
  TempDir dir;
  ASSERT_TRUE(FileSystem::WriteAtomic(dir / "blocker", "x").ok());
  LogCapture log;
  // The constructor copes with the unusable path; the failure shows up in the log and in what Save
  // returns.
  Prefs prefs(dir / "blocker/prefs.txt");  // its folder cannot exist: a file is in the way
  prefs.SetInt("a", 1);
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(log.lines.empty());

  ASSERT_TRUE(FileSystem::Remove(dir / "blocker").ok());  // the disk is usable again
  prefs.SetInt("a", 1);  // same value, but the store on disk is still behind: written now
  // Nothing in the test makes a folder named blocker, so the store has to create it when it
  // writes.
  EXPECT_EQ(Prefs(dir / "blocker/prefs.txt").GetInt("a"), 1);
}

TEST(Prefs, TheFileIsJsonThatSurvivesAHandEdit) {
  TempDir dir;
  const std::string path = dir / "prefs.json";
  {
    Prefs prefs(path);
    prefs.SetInt("MainMaxLevel", 12);
    prefs.SetInt("Light", 3);
    prefs.SetFloat("Volume", 0.5f);
    prefs.SetString("Name", "a \"quoted\" name");
  }
  std::string text = FileSystem::ReadText(path).value;
  const std::string from = "\"MainMaxLevel\": 12";
  // Stops the test if the encoder's spacing changes, since replace would throw on a position of
  // npos.
  ASSERT_NE(text.find(from), std::string::npos) << text;
  text.replace(text.find(from), from.size(), "\"MainMaxLevel\": 40");
  ASSERT_TRUE(FileSystem::WriteAtomic(path, text).ok());

  LogCapture log;
  Prefs prefs(path);
  EXPECT_EQ(prefs.GetInt("MainMaxLevel"), 40);
  EXPECT_EQ(prefs.GetInt("Light"), 3);
  EXPECT_FLOAT_EQ(prefs.GetFloat("Volume"), 0.5f);
  EXPECT_EQ(prefs.GetString("Name"), "a \"quoted\" name");
  // An edit by hand is no damage: no warning, and no file set aside.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(DamagedCopies(dir).empty());
}

TEST(Prefs, AHandEditOfTheWrongShapeLosesOnlyThatValue) {
  TempDir dir;
  const std::string path = dir / "prefs.json";
  // 99999999999 is above the int maximum of 2147483647, so Huge is dropped like Bad, with one log
  // line each. The object has no version member and still loads.
  ASSERT_TRUE(FileSystem::WriteAtomic(path, std::string_view(R"({"values": {"Light": 3, "Bad": [1], "Huge": 99999999999}})")).ok());
  LogCapture log;
  Prefs prefs(path);
  EXPECT_EQ(prefs.GetInt("Light"), 3);
  EXPECT_FALSE(prefs.HasKey("Bad"));
  EXPECT_FALSE(prefs.HasKey("Huge"));
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(DamagedCopies(dir).empty());
}

TEST(Prefs, AStoreInTheOldLineFormatIsReadOnceAndRewrittenAsJson) {
  TempDir dir;
  const std::string path = dir / "prefs.json";
  PrefsMap old{{"MainMaxLevel", 7}, {"Volume", 0.25f}, {"Name", std::string("tab\there")}};
  ASSERT_TRUE(FileSystem::WriteAtomic(path, PrefsFile::Encode(old)).ok());
  {
    Prefs prefs(path);
    EXPECT_EQ(prefs.GetInt("MainMaxLevel"), 7);
  }
  // No Set was called in the block above, so opening and closing the store is enough to turn the
  // old format into JSON.
  EXPECT_EQ(FileSystem::ReadText(path).value.front(), '{');
  Prefs again(path);
  EXPECT_EQ(again.GetInt("MainMaxLevel"), 7);
  EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(again.GetString("Name"), "tab\there");
}

// A pipe or an oversized file in place of the store must neither hang the start nor be saved over.
TEST(Prefs, AFileThatCannotBeReadIsSetAsideNotOverwritten) {
  // Opening a FIFO to read normally blocks until a writer comes, and 5 << 20 is 5242880 bytes of
  // spaces. A failed ASSERT in a maker returns from the lambda only; the loop body goes on.
  const std::pair<const char*, std::function<void(const std::string&)>> makers[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a 5 MiB file", [](const std::string& p) {
         ASSERT_TRUE(FileSystem::WriteAtomic(p, std::string(5 << 20, ' ')).ok());
       }},
  };
  for (const auto& [what, make] : makers) {
    SCOPED_TRACE(what);
    TempDir dir;
    const std::string path = dir / "prefs.json";
    make(path);
    LogCapture log;
    Prefs prefs(path);
    // The entry is moved aside even though its content could not be loaded, which frees the path
    // for the next save.
    EXPECT_EQ(DamagedCopies(dir).size(), 1u);
    prefs.SetInt("Light", 1);
    EXPECT_EQ(Prefs(path).GetInt("Light"), 1);
  }
}

TEST(PrefsFile, EscapesRoundTripAndMalformedOnesAreRejected) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string back;
  ASSERT_TRUE(PrefsFile::Unescape(PrefsFile::Escape(all), back));
  EXPECT_EQ(back, all);
  // Tabs and line ends separate fields and entries in the old format, so none may remain in
  // escaped text.
  EXPECT_EQ(PrefsFile::Escape(all).find_first_of("\t\n\r"), std::string::npos);
  // In turn: nothing after the backslash, an unknown letter, no hex digit, one hex digit, a wrong
  // hex digit, and a backslash at the very end.
  for (const char* bad : {"\\", "\\q", "\\x", "\\x4", "\\xg0", "a\\"})
    EXPECT_FALSE(PrefsFile::Unescape(bad, back)) << bad;
}

TEST(PrefsFile, NonFiniteFloatsRoundTrip) {
  PrefsMap in{{"inf", std::numeric_limits<float>::infinity()},
              {"-inf", -std::numeric_limits<float>::infinity()},
              {"nan", std::nanf("")}};
  PrefsMap out;
  // Decode returns an error text, so an empty one means success.
  ASSERT_EQ(PrefsFile::Decode(PrefsFile::Encode(in), out), "");
  EXPECT_TRUE(std::isinf(std::get<float>(out["inf"])));
  EXPECT_TRUE(std::isnan(std::get<float>(out["nan"])));
  std::vector<std::string> skipped;
  ASSERT_EQ(PrefsJson::Decode(PrefsJson::Encode(in), out, skipped), "");
  EXPECT_TRUE(skipped.empty());
  EXPECT_TRUE(std::isinf(std::get<float>(out["inf"])));
  // isinf accepts both signs, so the sign is checked apart. NaN is unequal to itself, which is why
  // the maps are not compared as a whole.
  EXPECT_LT(std::get<float>(out["-inf"]), 0);
  EXPECT_TRUE(std::isnan(std::get<float>(out["nan"])));
}
