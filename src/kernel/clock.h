// clock.h: the instrument clock as calendar fields, its one printed date/time format and
// the date/time entry over that format. Leans on calendar for the arithmetic.
#pragma once

#include <cstdint>

#include "base/calendar.h"
constexpr const char* kDateTimeFormat = "%02d/%02d/%04d-%02d:%02d:%02d";

void SetClockFromFields(const CalendarFields& fields);
// The clock as fields; a date past 2099 reads as 2099-12-31 23:59:59.
CalendarFields ReadClock();
void PrintDateTime(uint32_t seconds);
// The check of a date and time entry: 2000..2099, the month's days, 24 hours of 60 minutes.
bool IsValidDateTime(const CalendarFields& fields);

// Results of one entry field besides the number typed.
constexpr int32_t kFieldCancelled = -1;  // ESC
constexpr int32_t kFieldKept = -2;       // ENTER before the field was full
int32_t EnterNumberField(int32_t x, int32_t y, int width);

// The new seconds count, or -1 when cancelled or invalid. 64 bits wide because the counts
// of the years after 2068 do not fit a signed 32-bit result.
int64_t EditDateTime(int32_t x, int32_t y, uint32_t seconds);
