// Key input: the mode switch, held arrows through the host's repeat codes, the idle step
// that keeps the status bar clock running, and the blinking wait.
#include "kernel/key_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw.h"
#include "gfx/status_bar.h"
#include "host/front_panel_keys.h"
#include "support/headless_fixture.h"

namespace {

class KeyInputTest : public HeadlessTest {
 protected:
  std::vector<int32_t> Read(int n) {
    std::vector<int32_t> keys;
    for (int i = 0; i < n; ++i) keys.push_back(GetLogicalKey());
    return keys;
  }
};

TEST_F(KeyInputTest, TheModeChoosesTheColumn) {
  SetNumericMode(1);
  PutKey(1);
  PutKey(4);
  PutKey(14);
  EXPECT_EQ(Read(3), (std::vector<int32_t>{'1', 68, '0'}));
  SetNumericMode(2);
  EXPECT_FALSE(NumericMode());
  PutKey(1);
  EXPECT_EQ(GetLogicalKey(), 65);
  SetNumericMode(2);
  SetNumericMode(2);
  EXPECT_FALSE(NumericMode());
  SetNumericMode(1);
  SetNumericMode(3);
  SetNumericMode(-1);
  EXPECT_TRUE(NumericMode());
  SetNumericMode(0);
  EXPECT_FALSE(NumericMode());
}

TEST_F(KeyInputTest, HeldDownKeyTurnsIntoTheHeldCodeAfterSixRepeats) {
  const int down = FrontPanelKeyByName("DOWN");
  for (bool numeric : {false, true}) {
    SetNumericMode(numeric ? 1 : 0);
    for (int report = 1; report <= 10; ++report) PutKey(KeyReportCode(down, report));
    std::vector<int32_t> want(7, numeric ? '0' : 19);
    want.insert(want.end(), 3, numeric ? 0 : 4115);
    EXPECT_EQ(Read(10), want) << "numeric " << numeric;
  }
}

TEST_F(KeyInputTest, WaitingKeepsTheStatusBarClockRunning) {
  SetStatusBarMode(1);
  EXPECT_EQ(BatteryLevel(), 0);
  host_->Schedule(3500, [] { PutKey(12); });
  int32_t key = 0;
  ASSERT_TRUE(RunScreen([&] { key = GetLogicalKey(); }));
  EXPECT_EQ(key, 22);
  EXPECT_EQ(BatteryLevel(), 75);
  EXPECT_TRUE(trace_.Contains("01/01/2000-00:00:03")) << trace_.Format();
}

TEST_F(KeyInputTest, BlinkingEndsAsItBeganAndLeavesTheKey) {
  SetNormalColours();
  // Keys at 1.3 s and 1.9 s: an odd and an even number of blinks before them.
  for (uint64_t at : {1300u, 1900u}) {
    FillRect(10, 20, 8, 8, 15);
    host_->Schedule(host_->Now() + at, [] { PutKey(12); });
    ASSERT_TRUE(RunScreen([] { WaitKeyBlinking(10, 20, 8, 8); }));
    EXPECT_EQ(GetPixel(10, 20), 15) << at;
    EXPECT_EQ(GetPixel(17, 27), 15) << at;
    EXPECT_TRUE(KeyAvailable());
    EXPECT_EQ(GetLogicalKey(), 22);
  }
}

TEST_F(KeyInputTest, TheCursorBlinksEverySixHundredMilliseconds) {
  SetNormalColours();
  FillRect(10, 20, 8, 8, 15);
  std::vector<int> seen;
  for (uint64_t t : {550u, 1150u}) {
    host_->Schedule(t, [&seen] { seen.push_back(GetPixel(12, 22)); });
  }
  host_->Schedule(1200, [] { PutKey(12); });
  ASSERT_TRUE(RunScreen([] { WaitKeyBlinking(10, 20, 8, 8); }));
  // Inverted at once and still at 550 ms; back to normal a little after 600 ms.
  EXPECT_EQ(seen, (std::vector<int>{0, 15}));
  EXPECT_EQ(GetPixel(12, 22), 15);
}

}  // namespace
