/*
 * Checks Calendar against fixed instants, and a ScriptedDevice whose readings are whatever the
 * test last set. The device tests set a value and read it back, so clamping shows as a difference
 * between the two. The clock can be set as local time or as Unix seconds. It then moves by
 * AdvanceClock or, once that is switched on, by the time passed to Engine::Frame.
 */
#include "engine/platform/scripted_device.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/calendar.h"

using namespace engine;

namespace {
// One instant in both forms. The last field of the date is the day of the week counted from Sunday
// as 0, so 1 January 1970, a Thursday, has 4.
struct DateCase {
  int64_t unix;
  LocalDateTime date;
};
}  // namespace

TEST(Calendar, KnownDatesBothWays) {
  const DateCase cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 4}},
      {-1, {1969, 12, 31, 23, 59, 59, 3}},
      {951782400, {2000, 2, 29, 0, 0, 0, 2}},      // leap day of a 400-year leap year
      {4107542399, {2100, 2, 28, 23, 59, 59, 0}},  // 2100 is not a leap year
      {1798329600, {2026, 12, 27, 0, 0, 0, 0}},
  };
  // The row for -1 needs rounding down: truncating toward zero would put it on day 0 instead of
  // the last second of 1969.
  for (const DateCase& c : cases) {
    LocalDateTime d = Calendar::FromUnix(c.unix);
    EXPECT_EQ(std::tie(d.year, d.month, d.day, d.hour, d.minute, d.second, d.dayOfWeek),
              std::tie(c.date.year, c.date.month, c.date.day, c.date.hour, c.date.minute,
                       c.date.second, c.date.dayOfWeek))
        << c.unix;
    EXPECT_EQ(Calendar::ToUnix(c.date), c.unix);
  }
  // Month 13 of 2026 carries over into January 2027 instead of being rejected.
  EXPECT_EQ(Calendar::ToUnix({2026, 13, 1, 0, 0, 0, 0}),
            Calendar::ToUnix({2027, 1, 1, 0, 0, 0, 0}));
}

TEST(ScriptedDevice, ReadingsStayInTheirRanges) {
  ScriptedDevice device;
  EXPECT_EQ(device.maxMediaVolume(), 15);
  const std::pair<int, int> volumes[] = {{-3, 0}, {0, 0}, {9, 9}, {15, 15}, {99, 15}};
  for (auto [set, read] : volumes) {
    device.SetMediaVolume(set);
    EXPECT_EQ(device.mediaVolume(), read) << set;
  }
  // Relies on the last row above, which left the volume at the old maximum. Lowering the maximum
  // has to pull the reading down without another SetMediaVolume.
  device.SetMaxMediaVolume(7);  // the current 15 no longer fits
  EXPECT_EQ(device.mediaVolume(), 7);
  const std::pair<int, int> brightness[] = {{-1, 0}, {0, 0}, {200, 200}, {255, 255}, {300, 255}};
  for (auto [set, read] : brightness) {
    device.SetScreenBrightness(set);
    EXPECT_EQ(device.screenBrightness(), read) << set;
  }
  device.SetOrientation(DeviceOrientation::FaceDown);
  device.SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(device.orientation(), DeviceOrientation::FaceDown);
  EXPECT_EQ(device.internetReachability(), NetworkReachability::NotReachable);
}

TEST(ScriptedDevice, ClockIsSetInLocalTimeAndAdvances) {
  ScriptedDevice device;
  device.SetUtcOffsetSeconds(8 * 3600);
  // Local time is UTC plus the offset, so 23:59:59 at +8 hours is 15:59:59 UTC. The weekday given
  // here, 0, is not that of the date; the 5 (Friday) read after midnight has to come from the
  // clock.
  device.SetLocalNow({2026, 12, 31, 23, 59, 59, 0});
  EXPECT_EQ(device.unixTimeSeconds(), Calendar::ToUnix({2026, 12, 31, 15, 59, 59, 0}));
  device.AdvanceClock(0.6);
  EXPECT_EQ(device.localNow().second, 59);
  device.AdvanceClock(0.6);  // fractions add up to the next second: a new year
  LocalDateTime now = device.localNow();
  EXPECT_EQ(std::tie(now.year, now.month, now.day, now.hour, now.minute, now.second),
            std::make_tuple(2027, 1, 1, 0, 0, 0));
  EXPECT_EQ(now.dayOfWeek, 5);
  // Going back 100 seconds from midnight would read 23:58:20, so a second of 0 shows that the step
  // was ignored.
  device.AdvanceClock(-100);  // never backwards
  EXPECT_EQ(device.localNow().second, 0);
}

TEST(ScriptedDevice, ClockCanFollowTheFrames) {
  Engine engine;
  ScriptedDevice& device = engine.AddSystem<ScriptedDevice>();
  device.SetUnixTime(1000);
  for (int i = 0; i < 10; ++i) engine.Frame(0.25f);
  EXPECT_EQ(device.unixTimeSeconds(), 1000);  // off by default
  device.SetClockFollowsFrames(true);
  for (int i = 0; i < 10; ++i) engine.Frame(0.25f);
  // Ten frames of 0.25 s make 2.5 s, and the reading drops the half: 1000 + 2.5 reads as 1002.
  EXPECT_EQ(device.unixTimeSeconds(), 1002);
}
