// Start-up and power-off as the user sees them: the start-up picture for half a second, then
// the status bar; the power key returns to the host with the display dark.
#include "app/run_instrument.h"

#include <gtest/gtest.h>

#include "host/device_host.h"
#include "support/headless_fixture.h"

namespace {

int BlackIn(int x, int y, int w, int h) {
  int n = 0;
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) n += GetPixel(col, row) == 0;
  return n;
}

TEST(RunInstrument, StartUpPictureThenStatusBarThenPowerOff) {
  struct Seen {
    int pictureInk = -1, leftPictureInk = -1, barInkDuringPicture = -1, pictureInkLater = -1, barInkLater = -1;
    PowerState powerAfter = PowerState::On;
    int pageAfter = 0;
  } seen;
  // Probes scheduled on virtual time look at the page while the power cycle runs.
  ResetProgramState();
  HeadlessHost host(LocalTime{}, 9);
  SetHost(&host);
  host.Schedule(0, [] { PutKey(0); });
  host.Schedule(300, [&] {
    seen.pictureInk = BlackIn(0, 20, 320, 150);
    seen.leftPictureInk = BlackIn(0, 20, 80, 150);
    seen.barInkDuringPicture = BlackIn(0, 0, 320, 9);
  });
  host.Schedule(900, [&] {
    // The main menu has replaced the picture; its items start at x = 90.
    seen.pictureInkLater = BlackIn(0, 20, 80, 150);
    seen.barInkLater = BlackIn(0, 0, 320, 9);
    PutKey(12);  // ENTER on CABLE PARAMETER TESTS: one menu deeper
  });
  host.Schedule(1200, [] { PutKey(0); });
  // Draining the refilled queue after the main loop pumps once a key, 50 ms each.
  host.Schedule(3500, [&] {
    seen.powerAfter = GetPowerState();
    seen.pageAfter = VisiblePage();
    host.Quit();
  });
  try {
    RunPowerCycle();
  } catch (const HeadlessQuit&) {
  }
  SetHost(nullptr);
  EXPECT_GT(seen.pictureInk, 1000);
  EXPECT_GT(seen.leftPictureInk, 100);
  EXPECT_EQ(seen.barInkDuringPicture, 0);
  EXPECT_EQ(seen.pictureInkLater, 0);
  EXPECT_GT(seen.barInkLater, 50);
  EXPECT_EQ(seen.powerAfter, PowerState::Off);
  EXPECT_EQ(seen.pageAfter, -1);
}

}  // namespace
