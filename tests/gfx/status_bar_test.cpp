// Status bar: the clock line and the battery, drawn without touching the screen's state.
#include "gfx/status_bar.h"

#include <gtest/gtest.h>

#include "app/program_state.h"
#include "base/calendar.h"
#include "gfx/draw.h"
#include "host/device_host.h"

namespace {

class StatusBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SelectFont(2);
    SetNormalColours();
  }
  // Counts pixels of colour 0 in one row, with both ends included, so 0 to 319 covers the full
  // width.
  static int BlackInRow(int y, int from, int to) {
    int n = 0;
    for (int x = from; x <= to; ++x) n += GetPixel(x, y) == 0;
    return n;
  }
};

TEST_F(StatusBarTest, DrawingTheBarLeavesFontColoursAndCursorAlone) {
  SetStatusBarMode(1);
  // Font 3 differs from the font 2 chosen in SetUp, so a bar that put back a fixed font instead of
  // the caller's would fail here.
  SelectFont(3);
  SetTextColours(4, 9);
  SetCursor(123, 77);
  DrawStatusBar();
  const DrawState& s = CurrentDrawState();
  EXPECT_EQ(s.font, 3);
  EXPECT_EQ(s.foreground, 4);
  EXPECT_EQ(s.background, 9);
  EXPECT_EQ(s.cursorX, 123);
  EXPECT_EQ(s.cursorY, 77);
}

TEST_F(StatusBarTest, ModeZeroLeavesTheTopRowsBlank) {
  SetNormalColours();
  SetStatusBarMode(0);
  ClearScreen();
  for (int y = 0; y < 9; ++y) EXPECT_EQ(BlackInRow(y, 0, 319), 0) << y;
  // No DrawStatusBar call follows, so the mode change itself has to put the bar on the screen.
  SetStatusBarMode(1);
  EXPECT_GT(BlackInRow(4, 0, 120), 0);
}

TEST_F(StatusBarTest, BatteryChargeGrowsFromTheRight) {
  struct Case {
    int level, firstBlack;
  };
  for (Case c : {Case{50, 309}, Case{75, 305}, Case{100, 300}}) {
    SetBatteryLevel(c.level);
    SetStatusBarMode(1);
    EXPECT_EQ(GetPixel(c.firstBlack, 4), 0) << c.level;
    // Column 299 is black even at full charge, so the white pixel left of the charge is expected
    // only for 50 and 75, at 308 and 304.
    EXPECT_EQ(GetPixel(c.firstBlack - 1, 4), c.firstBlack == 300 ? 0 : 15) << c.level;
    EXPECT_EQ(GetPixel(317, 4), 0) << c.level;
  }
  // The loop above ends at level 100, so these redraws must also erase the old charge from columns
  // 301 to 316.
  for (int empty : {0, 1}) {
    SetBatteryLevel(empty);
    DrawStatusBar();
    EXPECT_EQ(BlackInRow(4, 301, 316), 0) << empty;
  }
  EXPECT_EQ(GetPixel(298, 4), 0);  // the terminal at the left end
}

TEST_F(StatusBarTest, AboveFullShowsTheWhiteArrow) {
  SetBatteryLevel(101);
  SetStatusBarMode(1);
  EXPECT_EQ(GetPixel(300, 4), 15);
  EXPECT_EQ(GetPixel(305, 4), 15);
  EXPECT_EQ(GetPixel(306, 4), 0);
  EXPECT_EQ(GetPixel(303, 2), 15);
  EXPECT_EQ(GetPixel(304, 6), 0);
  EXPECT_EQ(GetPixel(303, 6), 15);
  EXPECT_EQ(GetPixel(310, 2), 0);
}

TEST_F(StatusBarTest, ClockLineEndsLeftOfTheBattery) {
  SetClockSeconds(DateToSeconds(MakeCalendarFields(2026, 3, 7, 14, 5, 9)));
  SetStatusBarMode(1);
  // SetUp left font 2 selected; the widths below are measured with font 0, from the line's start
  // at x = 1.
  SelectFont(0);
  EXPECT_LT(1 + TextWidth("07/03/2026-14:05:09"), 290);
  for (int y = 0; y < 9; ++y)
    EXPECT_EQ(BlackInRow(y, 1 + TextWidth("07/03/2026-14:05:09"), 297), 0);
}

}  // namespace
