// Headless host: virtual time, the order of dispatch, and the one-shot of SleepMs.
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "host/device_host.h"
#include "support/headless_fixture.h"

namespace {

using HeadlessHostTest = HeadlessTest;

TEST_F(HeadlessHostTest, SleepCostsNoWallTimeAndAdvancesTicksAndSeconds) {
  auto start = std::chrono::steady_clock::now();
  SleepMs(2000);
  EXPECT_EQ(host_->Now(), 2000u);
  EXPECT_EQ(GetTicksUnpumped(), 200u);
  EXPECT_EQ(GetTicks(), 205u);  // GetTicks pumps once more: up to the next 50 ms timer
  EXPECT_EQ(host_->Now(), 2050u);
  EXPECT_EQ(GetClockSeconds(), 2u);
  SleepMs(20 * 60 * 1000);
  // The clock stands at 2,050 + 1,200,000 = 1,202,050 ms, and the part second is dropped.
  EXPECT_EQ(GetClockSeconds(), 1202u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(HeadlessHostTest, TimersRunBeforeScriptedInputDueAtTheSameTime) {
  std::string order;
  // Callbacks due at the same time run in the order scheduled; the 10 after a shows the tick for
  // 100 ms was already counted.
  host_->Schedule(100, [&] { order += 'a';
    order += std::to_string(GetTicksUnpumped()); });
  host_->Schedule(100, [&] { order += "b"; });
  host_->Schedule(40, [&] { order += "c"; });
  SleepMs(150);
  EXPECT_EQ(order, "ca10b");
}

// A script handed over a piece at a time keeps the order it would have had whole: its
// actions run by their order among those due at one time, before the ones of Schedule, even
// when handed over later; an action handed over while its time is being dispatched runs in
// that same dispatch.
TEST_F(HeadlessHostTest, OrderedActionsRunBeforeLaterOnesDueAtTheSameTime) {
  std::string order;
  host_->Schedule(100, [&] { order += 'x'; });
  host_->ScheduleInOrder(100, 5, [&] { order += 'c'; });
  host_->ScheduleInOrder(100, 2, [&] {
    order += 'a';
    host_->ScheduleInOrder(100, 3, [&] { order += 'b'; });
    host_->Schedule(100, [&] { order += 'y'; });
  });
  host_->ScheduleInOrder(100, 5, [&] { order += 'd'; });
  host_->ScheduleInOrder(60, 9, [&] { order += 'e'; });
  SleepMs(150);
  EXPECT_EQ(order, "eabcdxy");
}

TEST_F(HeadlessHostTest, KeyAvailableAndGetKeyPumpUntilAKeyArrives) {
  host_->Schedule(730, [] { PutKey(12); });
  EXPECT_FALSE(KeyAvailable());
  // The queue stays empty until 730 ms, so GetKey pumps on and returns at exactly that time, not
  // at the next 50 ms step.
  EXPECT_EQ(GetKey(), 12);
  EXPECT_EQ(host_->Now(), 730u);
}

TEST_F(HeadlessHostTest, PumpAsksForARepaintOnlyWhenOffOrOn) {
  SetPowerState(PowerState::On);
  SetPixel(1, 1, 3);
  KeyAvailable();
  EXPECT_EQ(host_->RepaintCount(), 1);
  EXPECT_FALSE(DisplayChanged());
  // The first pump cleared the change mark, so without a new pixel this one requests nothing.
  KeyAvailable();
  EXPECT_EQ(host_->RepaintCount(), 1);
  SetPowerState(PowerState::PowerOffPending);
  SetPixel(1, 1, 4);
  KeyAvailable();
  EXPECT_EQ(host_->RepaintCount(), 1);
  EXPECT_FALSE(DisplayChanged());  // cleared all the same
}

TEST_F(HeadlessHostTest, QuitUnwindsFromInsideAWaitingLoop) {
  host_->Schedule(5000, [this] { host_->Quit(); });
  // Starts at -1 so that 0 can only come from the caught exception.
  int code = -1;
  try {
    // No key is ever put, so only the exception ends this loop.
    for (;;) GetKey();
  } catch (const HeadlessQuit& q) {
    code = q.exitCode;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(host_->Now(), 5000u);
}

}  // namespace
