#pragma once
// Proleptic Gregorian calendar arithmetic without time zones, for clocks that are set by hand
// (a scripted device) and must agree with themselves in every test.

#include <cstdint>

#include "engine/platform/device.h"

namespace engine::Calendar {
/// The calendar date and time `seconds` after 1970-01-01 00:00 (any offset already applied).
LocalDateTime FromUnix(int64_t seconds);
/// Inverse of FromUnix; dayOfWeek is ignored, out-of-range fields carry over (second 60 is the
/// next minute).
int64_t ToUnix(const LocalDateTime& dateTime);
}  // namespace engine::Calendar
