/*
 * Drives the Global component with a simulated device clock, settings file and server option, and
 * checks its clock, its single instance and its choice of server. Global takes the time from the
 * device when it starts, then advances it by one for each real second of frames and reports
 * through its callbacks. The clock values and the server option are static and outlast an engine,
 * so the fixture clears the option around each test. Option and settings must be in place before
 * MakeGlobal, because the component reads them as it starts.
 */
#include "foundation/global.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/calendar.h"
#include "foundation/prefs_keys.h"
#include "foundation/support/test_engine.h"

namespace lumatoy {
namespace {

class GlobalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::ClearServerOption();
    engine::Log::SetConsole(false);
    m_Listener = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it must be gone before the fixture is.
    engine::Log::RemoveListener(m_Listener);
    Global::ClearServerOption();
  }
  // Adding a component normally awakes it at once. The construction bracket holds that back until
  // EndConstruction, so that m_Day is already set when the clock starts.
  Global* MakeGlobal(int day = 0) {
    engine::GameObject* object = env.engine().CreateObject("Global");
    engine::Engine::Current()->BeginConstruction();
    Global* global = object->AddComponent<Global>();
    global->m_Day = day;  // as a scene sets it before the component awakes
    engine::Engine::Current()->EndConstruction(object);
    return global;
  }
  test::TestEngine env;
  std::vector<std::string> logs;
  int m_Listener = 0;
};

// With 8 whole hours added the time is 06:13:20 on the next date. The shifted value 1700028800 is
// 19676 full days and 22400 s, so s_CurDay is 19677 and s_NextDayTime is 64000.
TEST_F(GlobalTest, ClockStartsFromTheDeviceAndTicksOncePerRealSecond) {
  env.device().SetUtcOffsetSeconds(8 * 3600 + 30 * 60);  // the half hour is ignored for the day count
  env.device().SetUnixTime(1700000000);                   // 2023-11-14 22:13:20 UTC
  Global* global = MakeGlobal();
  std::vector<int64_t> ticks;
  global->m_TimeAcion = [&](int64_t t) { ticks.push_back(t); };
  env.Frames(1, 0.01f);
  EXPECT_EQ(Global::s_CurrentTimesamp, 1700000000 + 0);
  EXPECT_EQ(Global::s_CurTimestampDay, "2023-11-15");
  const int64_t shifted = 1700000000 + 8 * 3600;
  EXPECT_EQ(Global::s_CurDay, shifted / 86400 + 1);
  EXPECT_EQ(Global::s_NextDayTime, 86400 - shifted % 86400);
  env.Frames(4, 0.3f);  // 1.21 s: one tick, never two in a frame
  // The total is now 1.51 s, still short of a second tick.
  env.Frames(1, 0.3f);
  EXPECT_EQ(ticks, (std::vector<int64_t>{1700000001}));
  EXPECT_EQ(Global::s_NextDayTime, 86400 - shifted % 86400 - 1);
  EXPECT_TRUE(std::find(logs.begin(), logs.end(), "<color=#FF0000>m_TestDayNum: 0</color>") != logs.end());
}

// Local time and UTC are two readings taken one after the other, so their difference can be a
// second off the true offset. UtcOffsetFrom rounds that away: 3599 and 3601 both give 3600.
TEST(GlobalClock, OffsetSurvivesReadingsThatStraddleASecond) {
  const int64_t utc = 1700000000;
  struct Case {
    int64_t localMinusUtc;
    int64_t offset;
  };
  const Case cases[] = {{3599, 3600},      {3601, 3600},      {0, 0},           {-1, 0},
                        {-19801, -19800}, {-19799, -19800}, {45 * 60, 45 * 60}};
  for (const auto& c : cases) {
    int64_t offset = Global::UtcOffsetFrom(engine::Calendar::FromUnix(utc + c.localMinusUtc), utc);
    EXPECT_EQ(offset, c.offset) << c.localMinusUtc;
    // The day count uses whole hours, and integer division is unforgiving: an unrounded 3599 /
    // 3600 would give 0 hours instead of 1.
    EXPECT_EQ(offset / 3600, c.offset / 3600) << "whole hours of " << c.localMinusUtc;
  }
}

// 1700006400 is 19676 * 86400, a UTC midnight. The date really changes after three ticks, but
// m_UpdateDay is not called until the sixth, since the date is not compared on every tick.
TEST_F(GlobalTest, DateChangeIsNoticedOnTheSixthTick) {
  env.device().SetUtcOffsetSeconds(0);
  env.device().SetUnixTime(1700006400 + 86400 - 3);  // three seconds before a UTC midnight
  Global* global = MakeGlobal();
  int dayChanges = 0;
  global->m_UpdateDay = [&] { ++dayChanges; };
  env.Frames(1, 0.01f);
  const std::string before = Global::s_CurTimestampDay;
  // One round lasts 0.3 + 3 * 0.25 = 1.05 s, just over a tick, and no single frame comes near a
  // second. Six rounds make about 6.3 s, enough for six ticks and not for a seventh.
  for (int i = 0; i < 5; ++i) env.Frames(1, 0.3f), env.Frames(3, 0.25f);  // five ticks
  EXPECT_EQ(dayChanges, 0);
  env.Frames(1, 0.3f), env.Frames(3, 0.25f);  // sixth tick
  EXPECT_EQ(dayChanges, 1);
  EXPECT_NE(Global::s_CurTimestampDay, before);
  EXPECT_TRUE(std::find(logs.begin(), logs.end(), "不是同一天") != logs.end());
}

// Two test days add 172800 s to the device time; the other tests pass 0 to leave it as it is.
TEST_F(GlobalTest, DesktopShiftsTheClockByTheTestDays) {
  env.device().SetUnixTime(1700000000);
  MakeGlobal(2);
  env.Frames(1, 0.01f);
  EXPECT_EQ(Global::s_CurrentTimesamp, 1700000000 + 2 * 86400);
}

TEST_F(GlobalTest, SecondGlobalDestroysItselfAndTheFirstStaysInCharge) {
  Global* first = MakeGlobal();
  engine::GameObject* root = &first->gameObject();
  EXPECT_TRUE(env.engine().IsDontDestroyOnLoad(root));
  Global* second = MakeGlobal();
  EXPECT_EQ(Global::Instance(), first);
  // The second object is destroyed during the next frame, after which the raw pointer would
  // dangle; the Ref turns false instead.
  engine::Ref<Global> secondRef = second;
  env.Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Global::Instance(), first);
}

// The URL wins over both settings: it replaces the release address and also switches off the
// file's IsTest, which would otherwise select the local server. The missing final slash is added.
TEST_F(GlobalTest, CommandLineUrlWinsOverTheSettingsFile) {
  env.WriteContent("Settings/global.json", R"({"Release_ServerIP": "https://gate.example/", "IsTest": true})");
  ASSERT_EQ(Global::SetServerOption("http://10.1.2.3:9000"), "");
  MakeGlobal();
  EXPECT_EQ(Global::ServerIP(), "http://10.1.2.3:9000/");
}

TEST_F(GlobalTest, SettingsFileChoosesTheServer) {
  EXPECT_EQ(Global::ServerIP(), "");  // no instance yet
  env.WriteContent("Settings/global.json",
                   R"({"Release_ServerIP": "https://gate.example/", "IsTest": true, "DontDownLoad": true})");
  // IsTest decides which address ServerIP returns; the release address is still loaded and kept.
  Global* global = MakeGlobal();
  EXPECT_EQ(Global::ServerIP(), "http://127.0.0.1:7027/");
  EXPECT_EQ(global->Release_ServerIP, "https://gate.example/");
  EXPECT_TRUE(global->DontDownLoad);
  EXPECT_EQ(global->m_ID, 1);  // LOCAL_USER_ID absent
}

// "yes" is text where a boolean is expected, so the file is dropped with a log line naming it.
// IsTest is true here because of the accepted "test" option, and the refused "staging" before it
// does no harm.
TEST_F(GlobalTest, TestModeReadsTheLocalUserAndMalformedSettingsAreLoggedAndIgnored) {
  env.prefs().SetInt(PrefsKeys::LOCAL_USER_ID, 42);
  env.WriteContent("Settings/global.json", R"({"IsTest": "yes"})");
  EXPECT_FALSE(Global::SetServerOption("staging").empty());
  ASSERT_EQ(Global::SetServerOption("test"), "");
  Global* global = MakeGlobal();
  EXPECT_TRUE(global->IsTest);
  EXPECT_EQ(global->m_ID, 42);
  bool logged = false;
  for (auto& line : logs) logged |= line.find("global.json") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(ServerOption, ValuesAndErrors) {
  struct Case {
    const char* value;
    bool ok;
    bool isTest;
    const char* release;
  };
  for (Case c : {Case{"test", true, true, "r/"}, Case{"release", true, false, "r/"},
                 Case{"https://host:8443", true, false, "https://host:8443/"},
                 Case{"http://10.0.0.2:7027/", true, false, "http://10.0.0.2:7027/"}, Case{"ftp://x/", false, true, "r/"},
                 Case{"http://", false, true, "r/"}, Case{"", false, true, "r/"}}) {
    GlobalSettings settings;
    settings.IsTest = true;
    settings.Release_ServerIP = "r/";
    std::string error = ApplyServerOption(c.value, settings);
    EXPECT_EQ(error.empty(), c.ok) << c.value << ": " << error;
    EXPECT_EQ(settings.IsTest, c.isTest) << c.value;
    EXPECT_EQ(settings.Release_ServerIP, c.release) << c.value;
  }
}

}  // namespace
}  // namespace lumatoy
