// Clock: reading and printing the clock, and the date/time entry field by field with its
// validation.
#include "kernel/clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "support/headless_fixture.h"
#include "gfx/text_ids.h"

namespace {

class ClockTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ClearScreen();
  }
  // Types the keys (digit names, ENTER, ESC) into EditDateTime over `start`.
  int64_t Enter(uint32_t start, const std::vector<const char*>& keys) {
    uint64_t t = host_->Now();
    for (const char* name : keys) {
      t += 200;
      int key = FrontPanelKeyByName(name);
      EXPECT_GE(key, 0) << name;
      host_->Schedule(t, [key] { PutKey(key); });
    }
    int64_t result = 0;
    EXPECT_TRUE(RunScreen([&] { result = EditDateTime(20, 100, start); }));
    return result;
  }
  const uint32_t start_ = DateToSeconds(MakeCalendarFields(2026, 1, 15, 10, 20, 30));
};

TEST_F(ClockTest, ReadAndPrint) {
  SetClockFromFields(MakeCalendarFields(2021, 10, 25, 12, 18, 38));
  CalendarFields f = ReadClock();
  EXPECT_EQ(f.day, 25);
  EXPECT_EQ(f.second, 38);
  SetCursor(10, 50);
  PrintDateTime(GetClockSeconds());
  EXPECT_TRUE(trace_.Contains("25/10/2021-12:18:38")) << trace_.Format();
  // Past 2099 the fields stop at the century's last second.
  SetClockSeconds(4000000000u);
  f = ReadClock();
  EXPECT_EQ(f.year, 2099);
  EXPECT_EQ(f.month, 12);
  EXPECT_EQ(f.day, 31);
  EXPECT_EQ(f.hour, 23);
  EXPECT_EQ(f.minute, 59);
  EXPECT_EQ(f.second, 59);
}

TEST_F(ClockTest, EnterOnEveryFieldKeepsTheTime) {
  EXPECT_EQ(Enter(start_, {"ENTER", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER"}), start_);
  EXPECT_TRUE(trace_.Contains("15")) << trace_.Format();
  // An incomplete field is dropped: 5 and ENTER keep the day 15.
  EXPECT_EQ(Enter(start_, {"5", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER"}), start_);
  EXPECT_FALSE(NumericMode());
}

TEST_F(ClockTest, FullFieldsMoveOnByThemselves) {
  int64_t got =
      Enter(start_, {"0", "1", "0", "3", "2", "0", "2", "4", "0", "8", "1", "5", "0", "9"});
  EXPECT_EQ(got, DateToSeconds(MakeCalendarFields(2024, 3, 1, 8, 15, 9)));
  EXPECT_EQ(Calendar().year, 2024);
  // The last second of 2099 does not fit a signed 32-bit count and comes back whole.
  got = Enter(start_, {"3", "1", "1", "2", "2", "0", "9", "9", "2", "3", "5", "9", "5", "9"});
  EXPECT_EQ(got, 3155759999LL);
}

TEST_F(ClockTest, InvalidDatesShowTheMessageForTwoSeconds) {
  struct Case {
    std::vector<const char*> keys;
    bool valid;
  };
  const Case kCases[] = {
      {{"2", "9", "0", "2", "2", "0", "2", "4", "ENTER", "ENTER", "ENTER"}, true},
      {{"2", "9", "0", "2", "2", "0", "2", "3", "ENTER", "ENTER", "ENTER"}, false},
      {{"3", "1", "0", "4", "ENTER", "ENTER", "ENTER", "ENTER"}, false},
      {{"3", "0", "0", "4", "ENTER", "ENTER", "ENTER", "ENTER"}, true},
      {{"0", "0", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER"}, false},
      {{"ENTER", "1", "3", "ENTER", "ENTER", "ENTER", "ENTER"}, false},
      {{"ENTER", "ENTER", "1", "9", "9", "9", "ENTER", "ENTER", "ENTER"}, false},
      {{"ENTER", "ENTER", "ENTER", "2", "4", "ENTER", "ENTER"}, false},
      {{"ENTER", "ENTER", "ENTER", "2", "3", "6", "0", "ENTER"}, false},
      {{"ENTER", "ENTER", "ENTER", "ENTER", "ENTER", "5", "9"}, true},
  };
  for (const Case& c : kCases) {
    ClearScreen();
    uint64_t before = host_->Now();
    int64_t got = Enter(start_, c.keys);
    std::string keys;
    for (const char* k : c.keys) keys += std::string(k) + " ";
    EXPECT_EQ(got >= 0, c.valid) << keys;
    EXPECT_EQ(trace_.Contains("** INVALID TIME **"), !c.valid) << keys;
    if (!c.valid) {
      EXPECT_EQ(got, -1) << keys;
      EXPECT_GE(host_->Now() - before, 2000u) << keys;
    }
  }
}

// Pixels of (x, y, w, h) that are not `colour`.
int PixelsOtherThan(int32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
  int count = 0;
  for (int32_t j = y; j < y + h; ++j)
    for (int32_t i = x; i < x + w; ++i)
      if (GetPixel(i, j) != colour) ++count;
  return count;
}

// The entry runs over the printed time: each field is black over its whole width before
// the first digit goes in, so no old digit shows beside the new ones.
TEST_F(ClockTest, EachFieldIsClearedOverItsWholeWidth) {
  const int cell = CharWidth('0');
  const int h = CurrentDrawState().fontHeight;
  struct Look {
    const char* key;
    int32_t x;  // the part of the field that must be dark after the key
    int cells;
  };
  // Day 3 typed: its second cell is dark; day 31 done: the month dark; month 12: the year.
  const Look kLooks[] = {{"3", 20 + cell, 1}, {"1", 20 + 3 * cell, 2}, {"1", 0, 0},
                         {"2", 20 + 6 * cell, 4}};
  SetCursor(20, 100);
  PrintDateTime(DateToSeconds(MakeCalendarFields(2088, 8, 28, 18, 58, 38)));
  uint64_t t = host_->Now();
  std::vector<int> lit;
  for (const Look& look : kLooks) {
    t += 1000;
    int key = FrontPanelKeyByName(look.key);
    host_->Schedule(t, [key] { PutKey(key); });
    if (look.cells == 0) continue;
    host_->Schedule(t + 900, [&lit, look, cell, h] {
      // The blinking cell starts the look; it is one colour, whichever phase it is in.
      const int32_t bx = look.x + 1, by = 101, bw = cell - 2, bh = h - 2;
      int wrong = PixelsOtherThan(GetPixel(bx, by), bx, by, bw, bh);
      for (int32_t j = 100; j < 100 + h; ++j)
        for (int32_t i = look.x; i < look.x + look.cells * cell; ++i) {
          bool inBlink = i >= bx && i < bx + bw && j >= by && j < by + bh;
          if (!inBlink && GetPixel(i, j) != 0) ++wrong;
        }
      lit.push_back(wrong);
    });
  }
  host_->Schedule(t + 1500, [] { PutKey(FrontPanelKeyByName("ESC")); });
  int64_t result = 0;
  ASSERT_TRUE(RunScreen([&] {
    result = EditDateTime(20, 100, DateToSeconds(MakeCalendarFields(2088, 8, 28, 18, 58, 38)));
  }));
  EXPECT_EQ(result, -1);
  ASSERT_EQ(lit.size(), 3u);
  for (size_t i = 0; i < lit.size(); ++i) EXPECT_EQ(lit[i], 0) << "look " << i;
}

// "** INVALID TIME **" replaces the typed time: nothing of the time is left beside the
// message during its two seconds, in any offered language.
TEST_F(ClockTest, InvalidTimeMessageStandsAloneInEveryLanguage) {
  LoadParameters(true);
  const int cell = CharWidth('0');
  const int h = CurrentDrawState().fontHeight;
  for (uint32_t language : {252u, 253u, 254u, 255u}) {
    SetParameter(kParamLanguage, language);
    ClearScreen();
    SetCursor(20, 100);
    PrintDateTime(start_);
    const int32_t end = 20 + TextIdWidth(txt::kInvalidTime);
    int leftOver = -1, message = -1;
    uint64_t t = host_->Now();
    for (const char* name : {"3", "1", "0", "4", "ENTER", "ENTER", "ENTER", "ENTER"}) {
      t += 200;
      int key = FrontPanelKeyByName(name);
      host_->Schedule(t, [key] { PutKey(key); });
    }
    host_->Schedule(t + 1000, [&] {
      leftOver = PixelsOtherThan(15, end, 100, 20 + 19 * cell - end, h);
      message = PixelsOtherThan(15, 20, 100, end - 20, h);
    });
    int64_t got = 0;
    ASSERT_TRUE(RunScreen([&] { got = EditDateTime(20, 100, start_); }));
    EXPECT_EQ(got, -1);
    EXPECT_EQ(leftOver, 0) << "language " << language;
    EXPECT_GT(message, 0) << "language " << language;
  }
}

TEST_F(ClockTest, EscCancelsAtOnce) {
  uint64_t before = host_->Now();
  EXPECT_EQ(Enter(start_, {"3", "1", "ESC"}), -1);
  EXPECT_FALSE(trace_.Contains("** INVALID TIME **"));
  EXPECT_LT(host_->Now() - before, 2000u);
  EXPECT_FALSE(NumericMode());
}

}  // namespace
