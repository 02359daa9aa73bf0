/*
 * Converts between seconds since 1970 and calendar fields by integer arithmetic alone, without
 * tables or loops. Both directions count days in 400-year eras of 146097 days whose years begin in
 * March.
 */
#include "engine/platform/calendar.h"

namespace engine::Calendar {

namespace {
constexpr int64_t kDay = 86400;

// Rounds down where C++ division rounds towards zero: -1 / 86400 is 0, but this gives -1, the day
// before the epoch.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a civil date, counting years from March so the leap day is last.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2;
  const int64_t era = FloorDiv(year, 400);
  const int64_t yearOfEra = year - era * 400;
  // March to July have 153 days, and the pattern repeats every five months. April 1 gives (153 * 1
  // + 2) / 5 + 0 = 31.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 is the day count from 0000-03-01 to 1970-01-01, which makes the epoch day 0.
  return era * 146097 + dayOfEra - 719468;
}
}  // namespace

LocalDateTime FromUnix(int64_t seconds) {
  const int64_t days = FloorDiv(seconds, kDay);
  const int64_t secondOfDay = seconds - days * kDay;
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t dayOfEra = z - era * 146097;
  // Takes out the leap days before dividing by 365; the last term keeps day 146096 in year 399.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  LocalDateTime out;
  out.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2));
  out.hour = static_cast<int>(secondOfDay / 3600);
  out.minute = static_cast<int>(secondOfDay / 60 % 60);
  out.second = static_cast<int>(secondOfDay % 60);
  // The second % 7 handles days before the epoch: day -5 gives -1, then 6, a Saturday.
  out.dayOfWeek = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
  return out;
}

int64_t ToUnix(const LocalDateTime& t) {
  // Normalise the month first so that month 13 is January of the next year.
  int64_t monthIndex = static_cast<int64_t>(t.month) - 1;
  int64_t year = t.year + FloorDiv(monthIndex, 12);
  int64_t month = monthIndex - FloorDiv(monthIndex, 12) * 12 + 1;
  // Days are added to the first of the month, so February 30, 2026 becomes March 2.
  int64_t days = DaysFromCivil(year, month, 1) + (t.day - 1);
  return days * kDay + int64_t{t.hour} * 3600 + int64_t{t.minute} * 60 + t.second;
}

}  // namespace engine::Calendar
