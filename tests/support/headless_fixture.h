// headless_fixture.h: a fresh program run on virtual time for tests: the headless host is
// installed, keys can be scheduled, and a screen that never returns ends the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/program_state.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/headless/headless_host.h"
#include "host/headless/script_runner.h"
#include "app/text_trace.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    host_ = std::make_unique<HeadlessHost>(LocalTime{}, 9);
    host_->SetVirtualTimeLimit(30 * 60 * 1000);
    SetHost(host_.get());
    SetTextTraceSink(&trace_);
  }
  void TearDown() override {
    SetTextTraceSink(nullptr);
    SetHost(nullptr);
  }

  // Schedules presses of front-panel keys by name ("ENTER", "DOWN", "5" ...), one every
  // gapMs from virtual time `at` on (default: now + gapMs).
  void PressKeys(std::initializer_list<const char*> names, uint64_t gapMs = 150) {
    uint64_t t = host_->Now();
    for (const char* name : names) {
      t += gapMs;
      int key = FrontPanelKeyByName(name);
      EXPECT_GE(key, 0) << name;
      host_->Schedule(t, [key] { PutKey(KeyReportCode(key, 1)); });
    }
  }
  // Schedules one press of the key `name` at virtual time `at`.
  void Key(uint64_t at, const char* name) {
    const int key = FrontPanelKeyByName(name);
    ASSERT_GE(key, 0) << name;
    host_->Schedule(at, [key] { PutKey(KeyReportCode(key, 1)); });
  }
  // Runs f at virtual time `at`, in the middle of whatever the screen is doing.
  void Probe(uint64_t at, std::function<void()> f) { host_->Schedule(at, std::move(f)); }
  // The first text drawn at (x, y) since the last clear screen, or "".
  std::string TextAt(int x, int y) const {
    for (const TextEntry& e : trace_.Entries()) {
      if (e.x == x && e.y == y) return e.text;
    }
    return "";
  }
  // Runs body (a screen) with the instrument switched on; returns false when the virtual
  // time limit ended it instead of the screen returning.
  bool RunScreen(const std::function<void()>& body) {
    SetPowerState(PowerState::On);
    try {
      body();
    } catch (const HeadlessQuit&) {
      return false;
    }
    return true;
  }

  // Power on, run `whileOn` a second later in the main menu, power off half a second after.
  void PowerCycle(const std::function<void()>& whileOn) {
    uint64_t on = host_->Now() + 150;
    int power = KeyReportCode(FrontPanelKeyByName("POWER"), 1);
    host_->Schedule(on, [power] { PutKey(power); });
    host_->Schedule(on + 1000, whileOn);
    host_->Schedule(on + 1500, [power] { PutKey(power); });
    EXPECT_TRUE(RunScreen([] { RunPowerCycleOnce(); }));
  }

  std::unique_ptr<HeadlessHost> host_;
  TextTrace trace_;
};

// Runs a whole script through the runner in-process from program start.
inline int RunScript(const std::string& script, std::string* errors = nullptr,
                     RunnerOptions options = RunnerOptions{}) {
  std::string sink;
  options.watchdogMs = 0;
  return RunScriptText(script, options, errors ? errors : &sink);
}
