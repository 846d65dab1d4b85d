// Calendar arithmetic: seconds since 2000 and back across month ends and leap years.
#include "base/calendar.h"

#include <gtest/gtest.h>

#include "app/program_state.h"

namespace {

// Checks the conversion between calendar fields and seconds counted from the start of 2000, in
// both directions. Fixed dates pin absolute values; a walk over the days to the end of 2099 checks
// the steps between them, with month lengths taken from MonthLength, which has its own test. The
// fixture resets the program state before each test.
class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
};

TEST_F(CalendarTest, KnownDates) {
  struct Case {
    CalendarFields fields;
    uint32_t seconds;
  };
  // 1 March 2001 is 366 + 31 + 28 = 425 days on; 29 February 2024 is 24 * 365 + 6 leap days =
  // 8766, plus 59. The last case passes 2147483647, so the seconds must stay unsigned.
  const Case kCases[] = {
      {MakeCalendarFields(2000, 1, 1), 0},
      {MakeCalendarFields(2000, 3, 1), 60u * 86400u},
      {MakeCalendarFields(2001, 3, 1), 425u * 86400u},
      {MakeCalendarFields(2000, 12, 31, 23, 59, 59), 366u * 86400u - 1u},
      {MakeCalendarFields(2004, 1, 1), 1461u * 86400u},
      {MakeCalendarFields(2024, 2, 29, 12, 0, 0), (8766u + 59u) * 86400u + 43200u},
      {MakeCalendarFields(2021, 10, 25, 12, 18, 38), 688479518u},
      {MakeCalendarFields(2099, 12, 31, 23, 59, 59), 36525u * 86400u - 1u},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(DateToSeconds(c.fields), c.seconds) << c.fields.year << "-" << c.fields.month;
    CalendarFields back = SecondsToDate(c.seconds);
    EXPECT_EQ(back.year, c.fields.year);
    EXPECT_EQ(back.month, c.fields.month);
    EXPECT_EQ(back.day, c.fields.day);
    EXPECT_EQ(back.hour, c.fields.hour);
    EXPECT_EQ(back.minute, c.fields.minute);
    EXPECT_EQ(back.second, c.fields.second);
  }
}

// Every day from 2000 to 2099 follows the one before it, and each converts back to itself.
TEST_F(CalendarTest, EveryDayOfTheCenturyRoundTrips) {
  CalendarFields expected = MakeCalendarFields(2000, 1, 1, 6, 30, 15);
  // 36525 days are 100 * 365 plus 25 leap days.
  for (uint32_t day = 0; day < 36525u; ++day) {
    // A time inside the day, so hours, minutes and seconds must survive the way back too.
    uint32_t seconds = day * 86400u + 6u * 3600u + 30u * 60u + 15u;
    CalendarFields f = SecondsToDate(seconds);
    ASSERT_EQ(f.year, expected.year) << "day " << day;
    ASSERT_EQ(f.month, expected.month) << "day " << day;
    ASSERT_EQ(f.day, expected.day) << "day " << day;
    ASSERT_EQ(DateToSeconds(f), seconds);
    if (++expected.day > MonthLength(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
}

// No year from 2000 to 2099 breaks the four-year rule, as 2000 divides by 400.
TEST_F(CalendarTest, FebruaryHasTwentyNineDaysInEveryFourthYear) {
  EXPECT_EQ(MonthLength(2000, 2), 29);
  EXPECT_EQ(MonthLength(2023, 2), 28);
  EXPECT_EQ(MonthLength(2024, 2), 29);
  const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthLength(2023, m), kLengths[m - 1]) << m;
}

}  // namespace
