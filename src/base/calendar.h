// calendar.h: the instrument's own calendar arithmetic between the clock seconds (since
// 2000-01-01 00:00:00) and calendar fields, valid for the years 2000 to 2099.
#pragma once

#include <cstdint>

struct CalendarFields {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  uint32_t seconds = 0;  // the count the fields were converted from or to
};

// Fields of a calendar date and time (the seconds count left 0).
CalendarFields MakeCalendarFields(int year, int month, int day, int hour = 0, int minute = 0,
                                  int second = 0);

// The one global set of fields shared by the conversions.
CalendarFields& Calendar();

uint32_t DateToSeconds(const CalendarFields& fields);
CalendarFields SecondsToDate(uint32_t seconds);
// Days in month of year, as SecondsToDate counts them.
int MonthLength(int year, int month);
