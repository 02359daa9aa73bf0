/*
 * Checks the hashing, Base64 and time helpers of UtilTools against known values. The time tests
 * pass in fixed instants and set the process's time zone themselves, so their results do not
 * depend on the machine's clock or zone; only the same-millisecond check reads the real clock.
 */
#include "foundation/util/util_tools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace lumatoy {
namespace {

TEST(UtilToolsTest, Md5IsUppercaseHexOfTheUtf8Bytes) {
  EXPECT_EQ(UtilTools::Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // A leading space is part of the hashed text and is not trimmed.
  EXPECT_EQ(UtilTools::Md5(std::string_view(" a")), "952988DA97FBD8F2EA65990C03EAC425");
  EXPECT_EQ(UtilTools::Md5("中文"), "A7BAC2239FCDCB3A067903D8077C4A07");
}

TEST(UtilToolsTest, Md5HasNoResultForNullEmptyOrBlankText) {
  // The cast selects the overload for C strings, the one that can receive null.
  EXPECT_EQ(UtilTools::Md5(static_cast<const char*>(nullptr)), std::nullopt);
  EXPECT_EQ(UtilTools::Md5(""), std::nullopt);
  EXPECT_EQ(UtilTools::Md5(" \t\r\n"), std::nullopt);
}

TEST(UtilToolsTest, Base64RoundTripsAndRejectsMalformedText) {
  // Lengths 0 to 6 pass through each padding case: none, two signs and one sign.
  for (std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    std::string encoded = UtilTools::ToBase64(bytes);
    EXPECT_EQ(UtilTools::FromBase64(encoded), bytes) << text;
  }
  EXPECT_EQ(UtilTools::ToBase64(std::vector<uint8_t>{'f', 'o', 'o', 'b'}), "Zm9vYg==");
  // In turn: a length that is no multiple of four, a foreign character, padding before a digit,
  // too much padding, and a space inside.
  for (const char* bad : {"Zm9", "Zm9v!A==", "Zg=A", "Z===", "Zm 9v"})
    EXPECT_THROW(UtilTools::FromBase64(bad), std::invalid_argument) << bad;
}

TEST(UtilToolsTest, TimestampsTruncateToWholeUnits) {
  using namespace std::chrono;
  // With 999 milliseconds, rounding to the nearest second would give 1700000001 instead.
  system_clock::time_point t{milliseconds(1700000000999)};
  EXPECT_EQ(UtilTools::GetTimestamp(true, t), 1700000000999);
  EXPECT_EQ(UtilTools::GetTimestamp(false, t), 1700000000);
  // Taken in the same millisecond, seconds are milliseconds / 1000 rounded down.
  for (int attempt = 0; attempt < 100; ++attempt) {
    int64_t before = UtilTools::GetTimestamp(true);
    int64_t seconds = UtilTools::GetTimestamp(false);
    // The clock moved on between the readings, so they cannot be compared; try again.
    if (UtilTools::GetTimestamp(true) != before) continue;
    EXPECT_EQ(seconds, before / 1000);
    return;
  }
}

// Each test runs in its own process under ctest, so setting the zone here touches no other test.
void SetZone(const char* zone) {
  // The 1 overwrites an existing TZ, and tzset makes the C library read the new value.
  setenv("TZ", zone, 1);
  tzset();
}

TEST(UtilToolsTest, ToDateTimeConvertsToLocalTime) {
  SetZone("UTC0");
  auto utc = UtilTools::ToDateTime(1700000000, false);
  EXPECT_EQ(UtilTools::ToTimeYYYYMMDD(utc), "2023-11-14");
  EXPECT_EQ(utc.hour, 22);
  EXPECT_EQ(utc.minute, 13);
  // POSIX offsets count westwards, hence the minus. 22:13 UTC plus eight hours is 06:13 on the
  // next day.
  SetZone("CST-8");  // eight hours east of UTC
  auto east = UtilTools::ToDateTime(1700000000123, true);
  EXPECT_EQ(UtilTools::ToTimeYYYYMMDD(east), "2023-11-15");
  EXPECT_EQ(east.hour, 6);
  SetZone("UTC0");
  // One millisecond before the epoch must round down to the previous second; cutting towards zero
  // would give 1970-01-01.
  EXPECT_EQ(UtilTools::ToTimeYYYYMMDD(UtilTools::ToDateTime(-1, true)), "1969-12-31");
  EXPECT_THROW(UtilTools::ToDateTime(INT64_MAX, false), std::out_of_range);
}

}  // namespace
}  // namespace lumatoy
