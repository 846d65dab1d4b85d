// Device services: the page's rejection rules, the key queue and the power key, the words.
#include "host/device_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/program_state.h"
#include "base/calendar.h"
#include "host/headless/headless_host.h"

namespace {

// Exercises the device services through the program's global state: page pixels, key queue, power
// state, stored words and clock. SetUp resets that state before each test, so the tests do not
// depend on their order. Tests that need time to pass or repaints to be seen install a local
// HeadlessHost and remove it again before it goes out of scope. Drain empties the key queue for
// comparison and asks for the count before each GetKey, which would otherwise wait for a key.
class DeviceServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  static std::vector<int> Drain() {
    std::vector<int> codes;
    while (KeyQueueCount() > 0) codes.push_back(GetKey());
    return codes;
  }
};

TEST_F(DeviceServicesTest, PixelsOutsideThePageOrPaletteAreIgnored) {
  SetPixel(5, 5, 3);
  EXPECT_EQ(GetPixel(5, 5), 3);
  EXPECT_TRUE(DisplayChanged());
  // The reset clears the changed flag set by the valid pixel, so the flag afterwards speaks only
  // for the four rejected calls.
  ResetProgramState();
  SetPixel(320, 0, 3);
  SetPixel(0, 0, 16);
  SetPixel(-1, 5, 3);
  SetPixel(0, 240, 3);
  EXPECT_FALSE(DisplayChanged());
  EXPECT_EQ(GetPixel(0, 0), 0);
  EXPECT_EQ(GetPixel(-1, 0), 0);
}

TEST_F(DeviceServicesTest, RectanglesReachingPastAnEdgeAreDroppedWhole) {
  // The first rectangle ends at 330 on a page 320 wide, and even its visible part, such as pixel
  // 315, stays blank. Zero width, colour 16 and a negative start are refused as well.
  FillRect(310, 0, 20, 10, 4);
  FillRect(0, 0, 0, 10, 4);
  FillRect(0, 0, 10, 10, 16);
  FillRect(-1, 0, 10, 10, 4);
  EXPECT_FALSE(DisplayChanged());
  EXPECT_EQ(GetPixel(315, 5), 0);
  FillRect(0, 0, 320, 240, 9);
  EXPECT_TRUE(DisplayChanged());
  EXPECT_EQ(GetPixel(0, 0), 9);
  EXPECT_EQ(GetPixel(319, 239), 9);
  // Three by two pixels from (10, 20) cover x 10 to 12 and y 20 to 21, so 13 and 22 are the first
  // coordinates that keep the old colour.
  FillRect(10, 20, 3, 2, 5);
  EXPECT_EQ(GetPixel(10, 20), 5);
  EXPECT_EQ(GetPixel(12, 21), 5);
  EXPECT_EQ(GetPixel(13, 21), 9);
  EXPECT_EQ(GetPixel(12, 22), 9);
}

// Each cell holding the background takes the foreground, every other the background, as a
// pixel-by-pixel inversion does; cut at the edges, with colours outside the palette ignored.
TEST_F(DeviceServicesTest, InvertingARectangleMatchesThePixelByPixelRule) {
  struct Case { int32_t x, y, w, h, foreground, background; };
  constexpr Case kCases[] = {
      {3, 4, 37, 11, 15, 0},    {0, 0, 320, 240, 0, 15}, {-5, -3, 20, 9, 6, 2},
      {310, 235, 30, 30, 1, 9}, {40, 50, 3, 1, 16, 7},   {40, 50, 13, 5, 7, -1},
      {40, 50, 0, 5, 7, 2},     {7, 8, 9, -2, 7, 2},     {-400, 10, 1000, 2, 12, 3},
  };
  for (const Case& c : kCases) {
    ResetProgramState();
    for (int32_t y = 0; y < kScreenHeight; ++y)
      for (int32_t x = 0; x < kScreenWidth; ++x) SetPixel(x, y, (x * 7 + y * 3) % 5 * 3 % 16);
    std::vector<int32_t> want;
    for (int32_t y = 0; y < kScreenHeight; ++y) {
      for (int32_t x = 0; x < kScreenWidth; ++x) {
        int32_t cell = GetPixel(x, y);
        bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
        int32_t to = cell == c.background ? c.foreground : c.background;
        want.push_back(inside && to >= 0 && to < 16 ? to : cell);
      }
    }
    InvertRectCells(c.x, c.y, c.w, c.h, c.foreground, c.background);
    std::vector<int32_t> got;
    for (int32_t y = 0; y < kScreenHeight; ++y)
      for (int32_t x = 0; x < kScreenWidth; ++x) got.push_back(GetPixel(x, y));
    EXPECT_EQ(got, want) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

// A mask's set bits take ink and its clear bits paper, a colour outside the palette writes
// nothing, cut at the page edges; the repaint that follows covers exactly the cells changed.
TEST_F(DeviceServicesTest, MaskRowsMatchThePixelByPixelRuleAndAreRepainted) {
  // Rows with the edge columns set, a lone bit, all and none: bits 15 and 0 are the
  // mask's first and sixteenth columns.
  constexpr uint16_t kRows[] = {0x8001, 0x4000, 0xffff, 0x0000, 0xa5c3, 0x0180, 0x7ffe, 0x1234};
  struct Case { int32_t x, y, w, h, ink, paper; };
  constexpr Case kCases[] = {
      {3, 4, 7, 8, 0, 15},     {101, 77, 16, 8, 10, 4}, {0, 0, 20, 8, 9, 2},
      {-5, 10, 12, 8, 0, 15},  {-3, -2, 9, 6, 6, 1},    {-20, 5, 24, 8, 12, 3},
      {313, 235, 16, 8, 1, 9}, {317, 100, 3, 8, 7, 14}, {50, 60, 11, 8, 14, -1},
      {51, 61, 11, 8, 16, 5},  {-4, 30, 16, 8, 5, -1},  {40, 50, 0, 8, 7, 2},
      {40, 50, 5, 0, 7, 2},    {40, 50, 9, 8, -1, 16},  {-400, 10, 1000, 2, 12, 3},
  };
  HeadlessHost host(LocalTime{}, 9);
  for (const Case& c : kCases) {
    ResetProgramState();
    SetHost(&host);
    SetPowerState(PowerState::On);
    SetVisiblePage(0);
    for (int32_t y = 0; y < kScreenHeight; ++y)
      for (int32_t x = 0; x < kScreenWidth; ++x) SetPixel(x, y, (x * 7 + y * 3) % 5 * 3 % 16);
    SleepMs(0);
    std::vector<int32_t> want;
    int32_t x0 = kScreenWidth, y0 = kScreenHeight, x1 = -1, y1 = -1;
    for (int32_t y = 0; y < kScreenHeight; ++y) {
      for (int32_t x = 0; x < kScreenWidth; ++x) {
        int32_t cell = GetPixel(x, y);
        int32_t to = cell;
        if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) {
          int32_t col = x - c.x;
          bool set = col < 16 && (kRows[y - c.y] & (0x8000u >> col)) != 0;
          int32_t colour = set ? c.ink : c.paper;
          if (colour >= 0 && colour < 16) to = colour;
        }
        want.push_back(to);
        if (to == cell) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
    int repaints = host.RepaintCount();
    DrawMaskRows(c.x, c.y, c.w, c.h, kRows, c.ink, c.paper);
    std::vector<int32_t> got;
    for (int32_t y = 0; y < kScreenHeight; ++y)
      for (int32_t x = 0; x < kScreenWidth; ++x) got.push_back(GetPixel(x, y));
    EXPECT_EQ(got, want) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    SleepMs(0);
    if (x1 < 0) {
      EXPECT_EQ(host.RepaintCount(), repaints) << c.x << "," << c.y;
    } else {
      const PageRect& r = host.LastRepaint();
      EXPECT_EQ((std::vector<int>{r.x, r.y, r.width, r.height}),
                (std::vector<int>{x0, y0, x1 + 1 - x0, y1 + 1 - y0}))
          << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
  }
  SetHost(nullptr);
}

TEST_F(DeviceServicesTest, AFullQueueDropsTheLastCode) {
  // The codes run from 1 to 16 and avoid 0, the power key, which would throw away the queue. The
  // queue holds 255, so the last one kept is from i = 254: 1 + 14 = 15.
  for (int i = 0; i < 256; ++i) PutKey(1 + i % 16);
  EXPECT_EQ(KeyQueueCount(), 255);
  std::vector<int> codes = Drain();
  ASSERT_EQ(codes.size(), 255u);
  EXPECT_EQ(codes.front(), 1);
  EXPECT_EQ(codes.back(), 1 + 254 % 16);
}

TEST_F(DeviceServicesTest, PowerKeyWhileOffLeavesOnlyItself) {
  PutKey(5);
  PutKey(0);
  EXPECT_EQ(GetPowerState(), PowerState::PowerOffPending);
  EXPECT_EQ(Drain(), std::vector<int>{0});
}

TEST_F(DeviceServicesTest, PowerKeyWhileOnRefillsWithPowerAndEscape) {
  SetPowerState(PowerState::On);
  PutKey(12);
  PutKey(13);
  PutKey(0);
  std::vector<int> want;
  // Fifteen pairs of 0 and 8 and two final zeros make 32 codes; the waiting 12 and 13 are gone.
  for (int i = 0; i < 15; ++i) {
    want.push_back(0);
    want.push_back(8);
  }
  want.push_back(0);
  want.push_back(0);
  EXPECT_EQ(Drain(), want);
  EXPECT_EQ(GetPowerState(), PowerState::PowerOffPending);
}

TEST_F(DeviceServicesTest, TheRepaintCarriesTheChangedRectangle) {
  HeadlessHost host(LocalTime{}, 9);
  SetHost(&host);
  // SleepMs(0) lets the host run once without a delay, and a higher count tells that it repainted.
  auto pump = [&] {
    int before = host.RepaintCount();
    SleepMs(0);
    return host.RepaintCount() > before;
  };
  auto last = [&] {
    const PageRect& r = host.LastRepaint();
    return std::vector<int>{r.x, r.y, r.width, r.height};
  };
  SetPowerState(PowerState::On);
  SetVisiblePage(0);
  ASSERT_TRUE(pump());
  EXPECT_EQ(last(), (std::vector<int>{0, 0, 320, 240}));  // a page selection shows it all
  FillRect(10, 20, 3, 2, 5);
  SetPixel(100, 50, 9);
  SetPixel(400, 50, 9);  // off the page: no change
  ASSERT_TRUE(pump());
  // The rectangle encloses both changes: x 10 to 100 is 91 wide, y 20 to 50 is 31 high. The pixel
  // at 400 must not widen it.
  EXPECT_EQ(last(), (std::vector<int>{10, 20, 91, 31}));
  EXPECT_FALSE(pump());  // nothing changed since
  // Drawn while a power-off hides it, the change is shown with the next one.
  SetPowerState(PowerState::PowerOffPending);
  SetPixel(5, 5, 1);
  EXPECT_FALSE(pump());
  SetPowerState(PowerState::On);
  SetPixel(319, 239, 1);
  ASSERT_TRUE(pump());
  // From the hidden pixel at (5, 5) to (319, 239): 319 - 5 + 1 = 315 and 239 - 5 + 1 = 235.
  EXPECT_EQ(last(), (std::vector<int>{5, 5, 315, 235}));
  SetHost(nullptr);
}

// A host may sleep through fast periods only for a caller that cannot tell them apart.
TEST_F(DeviceServicesTest, ThePumpTellsWhetherItsCallerSeesTheFastTimer) {
  HeadlessHost host(LocalTime{}, 9);
  SetHost(&host);
  std::vector<int> unseen;
  // The answer is recorded from inside a scheduled event, because it holds only while the host is
  // being pumped.
  auto observe = [&](uint64_t after) {
    host.Schedule(host.Now() + after, [&] { unseen.push_back(FastTimerUnseen() ? 1 : 0); });
  };
  observe(0);
  GetTicks();
  observe(0);
  KeyAvailable();  // the ticks were read after the last pump
  observe(0);
  KeyAvailable();  // a poll of keys only
  // Reading the ticks between two polls makes the caller one that sees the timer, so the next
  // entry is 0 again.
  GetTicksUnpumped();
  observe(0);
  KeyAvailable();
  observe(0);
  SleepMs(10);
  // GetKey waits on an empty queue; the key put by this event ends the wait.
  host.Schedule(host.Now() + 100, [&] {
    unseen.push_back(FastTimerUnseen() ? 1 : 0);
    PutKey(5);
  });
  EXPECT_EQ(GetKey(), 5);
  EXPECT_EQ(unseen, (std::vector<int>{0, 0, 1, 0, 1, 1}));
  EXPECT_FALSE(FastTimerUnseen());
  SetHost(nullptr);
}

// An awaited tick is told to the host for the one pump after it, whichever service pumps.
TEST_F(DeviceServicesTest, AnAwaitedTickHoldsForTheNextPumpOnly) {
  HeadlessHost host(LocalTime{}, 9);
  SetHost(&host);
  std::vector<int64_t> seen;
  auto observe = [&] {
    host.Schedule(host.Now(), [&] {
      uint32_t tick = 0;
      seen.push_back(TicksAwaited(&tick) ? int64_t{tick} : -1);
    });
  };
  observe();
  KeyAvailable();
  AwaitTicks(40);
  observe();
  KeyAvailable();
  observe();
  KeyAvailable();
  AwaitTicks(70);
  observe();
  GetTicks();
  EXPECT_EQ(seen, (std::vector<int64_t>{-1, 40, -1, 70}));
  uint32_t tick = 0;
  EXPECT_FALSE(TicksAwaited(&tick)) << "outside a pump";
  SetHost(nullptr);
}

TEST_F(DeviceServicesTest, NvWordsMoveAscendingAndReadSignExtended) {
  std::vector<uint16_t> words = {100, 101, 102, 103, 104, 105, 65535};
  WriteNvWords(10, words.data(), 7);
  EXPECT_EQ(ReadNvWord(16), -1);
  // The destination comes first: words 12 to 15 go to 10 to 13. The spans overlap, and copying
  // upwards reads 12 and 13 before they are overwritten. Words 14 and 15 keep 104 and 105.
  MoveNvWords(10, 12, 4);
  uint16_t back[6];
  ReadNvWords(back, 10, 6);
  EXPECT_EQ(std::vector<uint16_t>(back, back + 6),
            (std::vector<uint16_t>{102, 103, 104, 105, 104, 105}));
  MoveNvWords(0, 10, 0);
  MoveNvWords(0, 10, -3);
  EXPECT_EQ(ReadNvWord(0), 0);
}

// The clock stops at the calendar's last second, 31/12/2099-23:59:59, and a later setting
// reads as that second.
TEST_F(DeviceServicesTest, TheClockStopsAtTheCalendarsLastSecond) {
  CalendarFields last = SecondsToDate(kLastClockSecond);
  EXPECT_EQ(last.year, 2099);
  EXPECT_EQ(last.month, 12);
  EXPECT_EQ(last.day, 31);
  EXPECT_EQ(last.hour * 3600 + last.minute * 60 + last.second, 86399);
  EXPECT_EQ(DateToSeconds(MakeCalendarFields(2099, 12, 31, 23, 59, 59)), kLastClockSecond);
  // Starting two seconds short and calling the timer five times brings the clock to its limit and
  // then asks it to go further.
  SetClockSeconds(kLastClockSecond - 2);
  for (int i = 0; i < 5; ++i) HostSlowTimer();
  EXPECT_EQ(GetClockSeconds(), kLastClockSecond);
  SetClockSeconds(0xFFFFFFFFu);
  EXPECT_EQ(GetClockSeconds(), kLastClockSecond);
}

TEST_F(DeviceServicesTest, VersionsAreOnePointZero) {
  char boot[8] = "xxxxxxx", wlan[8] = "xxxxxxx";
  GetBootVersion(boot);
  GetWlanVersion(wlan);
  EXPECT_STREQ(boot, "1.0");
  EXPECT_STREQ(wlan, "1.0");
  // "1.0" and its terminator fill bytes 0 to 3, so an untouched byte 4 shows that nothing more was
  // written.
  EXPECT_EQ(boot[4], 'x');
}

#ifdef TRELAN_CHECK_NV_BOUNDS
// The sanitizer build stops a word service whose span leaves the words, naming it.
TEST(DeviceServicesBounds, SpansOutsideTheWordsStopTheProgram) {
  ResetProgramState();
  uint16_t buffer[4] = {};
  ReadNvWords(buffer, kNvWordCount - 4, 4);  // the last words and empty spans are fine
  // An empty span is accepted even where its start lies outside the words.
  WriteNvWords(-5, buffer, 0);
  MoveNvWords(kNvWordCount, 0, -1);
  EXPECT_EQ(ReadNvWord(kNvWordCount - 1), 0);
  // EXPECT_DEATH runs the statement in a child process, so the test goes on after each stop.
  EXPECT_DEATH(ReadNvWord(kNvWordCount), "ReadNvWord: words 262144");
  EXPECT_DEATH(ReadNvWords(buffer, -1, 2), "ReadNvWords: words -1");
  EXPECT_DEATH(WriteNvWords(kNvWordCount - 3, buffer, 4), "WriteNvWords");
  // Here the source span ends one word too far, in the next call the destination span does, so
  // both are checked.
  EXPECT_DEATH(MoveNvWords(0, kNvWordCount - 2, 3), "MoveNvWords");
  EXPECT_DEATH(MoveNvWords(kNvWordCount - 2, 0, 3), "MoveNvWords");
}
#endif

// A meter redraws its reading several times a second: the field blanked, then the digits.
// Only cells that end up different from what the windows show are repainted.
TEST_F(DeviceServicesTest, ARedrawOfTheSamePictureAsksForNoRepaint) {
  HeadlessHost host(LocalTime{}, 9);
  SetHost(&host);
  auto pump = [&] {
    int before = host.RepaintCount();
    SleepMs(0);
    return host.RepaintCount() > before;
  };
  auto last = [&] {
    const PageRect& r = host.LastRepaint();
    return std::vector<int>{r.x, r.y, r.width, r.height};
  };
  // Digit d: a 6 x 9 cell at column 100 + 8 k with a bar in row d.
  auto drawReading = [](const std::vector<int>& digits) {
    FillRect(100, 60, 8 * static_cast<int32_t>(digits.size()), 9, 15);
    for (size_t k = 0; k < digits.size(); ++k)
      for (int32_t x = 0; x < 6; ++x)
        SetPixel(101 + 8 * static_cast<int32_t>(k) + x, 60 + digits[k], 0);
  };
  SetPowerState(PowerState::On);
  SetVisiblePage(0);
  drawReading({1, 2, 3});
  ASSERT_TRUE(pump());
  EXPECT_EQ(last(), (std::vector<int>{0, 0, 320, 240}));
  for (int i = 0; i < 3; ++i) {
    drawReading({1, 2, 3});
    EXPECT_FALSE(pump());
    EXPECT_FALSE(DisplayChanged());
  }
  // The last digit changes: its rows 3 and 5 are repainted, nothing else.
  drawReading({1, 2, 5});
  ASSERT_TRUE(pump());
  EXPECT_EQ(last(), (std::vector<int>{117, 63, 6, 3}));
  // Changed and changed back between two pumps: nothing to show.
  drawReading({4, 4, 4});
  drawReading({1, 2, 5});
  EXPECT_FALSE(pump());
  // Hidden by a power-off under way, a change waits; one undone meanwhile is not shown.
  SetPowerState(PowerState::PowerOffPending);
  drawReading({1, 2, 6});
  SetPixel(0, 0, 4);
  EXPECT_FALSE(pump());
  SetPixel(0, 0, 0);
  SetPowerState(PowerState::On);
  ASSERT_TRUE(pump());
  EXPECT_EQ(last(), (std::vector<int>{117, 65, 6, 2}));
  // A page selection repaints every cell, changed or not.
  SetVisiblePage(0);
  ASSERT_TRUE(pump());
  EXPECT_EQ(last(), (std::vector<int>{0, 0, 320, 240}));
  SetHost(nullptr);
}

}  // namespace
