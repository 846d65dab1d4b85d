// calendar.cpp: seconds since 2000 to calendar fields and back, with every year divisible by
// four a leap year. Leans on nothing.
#include "base/calendar.h"

#include "base/base_state.h"

namespace {
// Converts between second counts and calendar fields by counting days in four-year blocks whose
// first year is the leap year. Both conversions also store their result in the shared gBaseLayer
// fields, so what Calendar() refers to changes with each conversion.
CalendarFields& g_calendar = gBaseLayer.calendar;
}

CalendarFields MakeCalendarFields(int year, int month, int day, int hour, int minute, int second) {
  CalendarFields f;
  f.year = year;
  f.month = month;
  f.day = day;
  f.hour = hour;
  f.minute = minute;
  f.second = second;
  return f;
}

CalendarFields& Calendar() {
  return g_calendar;
}

int MonthLength(int year, int month) {
  if (month == 2) return (year % 4 == 0) ? 29 : 28;
  return 30 + ((month < 8 ? month : month + 1) % 2);
}

uint32_t DateToSeconds(const CalendarFields& f) {
  int32_t y = f.year - 2000;
  int32_t m = f.month;
  int32_t days = 365 * y + y / 4 + 30 * (m - 1) + f.day - 1;
  if (y % 4 != 0) days += 1;
  // Adds a day for each 31-day month already past; February counts as 30 until the next line takes
  // back 1 or 2. For 1 March 2000 that is 60 + 1 - 1 = 60 days.
  days += (m > 8) ? (m + 1) / 2 : m / 2;
  if (m > 2) days -= (y % 4 != 0) ? 2 : 1;
  uint32_t seconds = static_cast<uint32_t>(days) * 86400u + static_cast<uint32_t>(f.hour) * 3600u +
                     static_cast<uint32_t>(f.minute) * 60u + static_cast<uint32_t>(f.second);
  g_calendar = f;
  g_calendar.seconds = seconds;
  return seconds;
}

CalendarFields SecondsToDate(uint32_t seconds) {
  CalendarFields f;
  f.seconds = seconds;
  f.year = 2000 + 4 * static_cast<int>(seconds / 126230400u);
  uint32_t d = (seconds / 86400u) % 1461u;
  // Day 365 is still 31 December of the leap year. From 366 on its extra day is taken off, so that
  // 366 gives 1 January of the next year.
  if (d > 365) {
    f.year += static_cast<int>((d - 1) / 365);
    d = (d - 1) % 365;
  }
  f.month = 1;
  while (f.month < 12) {
    uint32_t length = static_cast<uint32_t>(MonthLength(f.year, f.month));
    if (length > d) break;
    d -= length;
    ++f.month;
  }
  f.day = static_cast<int>(d) + 1;
  uint32_t rest = seconds % 86400u;
  f.hour = static_cast<int>(rest / 3600u);
  f.minute = static_cast<int>(rest % 3600u / 60u);
  f.second = static_cast<int>(rest % 60u);
  g_calendar = f;
  return f;
}
