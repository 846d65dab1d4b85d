// The continuous meter screens run in-process on virtual time: the loop-resistance slave
// cycle, tone and limit entry, the voltage screen's stop and channels, the summary's warning,
// an unchanged reading drawn once a page, and the power key in the middle of every screen.
#include "meas/manual_tests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "gfx/status_bar.h"
#include "gfx/text_table.h"
#include "host/device_host.h"
#include "host/device_services.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "meas/meter_scales.h"
#include "meas/sample_source.h"
#include "support/headless_fixture.h"

namespace {

class ManualTestsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
    LoadCalibrationData();
  }
  void TearDown() override {
    SetSampleSource(nullptr);
    HeadlessTest::TearDown();
  }
  // Keys one every 150 ms from `at` on; returns the time after the last.
  uint64_t Keys(uint64_t at, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      Key(at, name);
      at += 150;
    }
    return at;
  }
  void At(uint64_t at, std::function<void()> probe) { host_->Schedule(at, std::move(probe)); }
  // The text of the entry that starts at (x, y) on the current page.
  bool Drawn(int32_t textId) const { return trace_.Contains(TextOf(textId)); }
  // Runs the screen; false when it did not return within the virtual time limit.
  bool Run(int (*screen)(int32_t), int* result) {
    return RunScreen([&] { *result = screen(0); });
  }
};

TEST_F(ManualTestsTest, SlaveStateCyclesNoneOnOffOnWithItsRelaysAndReading) {
  struct Step {
    const char* text;
    int32_t relays;
    float reading;
  };
  // Entering shows NONE; each F4 then moves on, 1.5 s apart (enough for a 12-sample average).
  const Step kSteps[] = {
      {"NONE", -1, 160.0f}, {"ON", 3, 160.0f}, {"OFF", 9, 20000.0f}, {"ON", 3, 160.0f}};
  int checked = 0;
  uint64_t t = 1500;
  for (const Step& step : kSteps) {
    At(t, [&, step] {
      EXPECT_EQ(TextAt(277, 214), step.text);
      if (step.relays >= 0) {
        EXPECT_EQ(SlaveRelaySetting(), step.relays) << step.text;
      }
      EXPECT_EQ(Meter().manualValue1, step.reading) << step.text;
      ++checked;
    });
    Key(t + 50, &step == &kSteps[3] ? "ESC" : "F4");
    t += 1500;
  }
  int result = -1;
  SetSlaveRelays(12);
  ASSERT_TRUE(Run(ManualLoopResistance, &result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(checked, 4);
  // Left in state ON: the relays are released again.
  EXPECT_EQ(SlaveRelaySetting(), 9);
  EXPECT_EQ(GetParameter(811), 812u);
  EXPECT_EQ(CurrentMeasRecord().Type(), kMeasPreMeasurement);
}

TEST_F(ManualTestsTest, ToneSoundsAtTheLimitButNotOneBelowIt) {
  struct Case {
    float limit;
    bool tone;
  };
  for (const Case c : {Case{160.0f, true}, Case{159.0f, false}}) {
    SetLoopResistanceLimit(c.limit);
    SetLoopResistanceTone(true);
    SetBeepRequest(0);
    int32_t seen = -1;
    At(host_->Now() + 1000, [&] { seen = BeepRequest(); });
    Key(host_->Now() + 1100, "ESC");
    int result = -1;
    ASSERT_TRUE(Run(ManualLoopResistance, &result));
    EXPECT_EQ(seen, c.tone ? 10 : 0) << c.limit;
  }
}

TEST(LoopTone, EndsOnceWhenTheReadingRises) {
  LoopTone tone;
  EXPECT_EQ(UpdateLoopTone(tone, true, 160.0f, 1000.0f), 10);
  EXPECT_EQ(UpdateLoopTone(tone, true, 160.0f, 1000.0f), 10);
  EXPECT_EQ(UpdateLoopTone(tone, true, 20000.0f, 1000.0f), 1);
  EXPECT_EQ(UpdateLoopTone(tone, true, 20000.0f, 1000.0f), 0);
  // Switched off while sounding: the tone still ends once.
  EXPECT_EQ(UpdateLoopTone(tone, true, 160.0f, 1000.0f), 10);
  EXPECT_EQ(UpdateLoopTone(tone, false, 160.0f, 1000.0f), 1);
  EXPECT_EQ(UpdateLoopTone(tone, false, 160.0f, 1000.0f), 0);
}

TEST_F(ManualTestsTest, LimitEntryKeepsToItsRangeAndCancelKeepsTheOldLimit) {
  struct Case {
    std::initializer_list<const char*> keys;
    float limit;
  };
  const Case kCases[] = {
      {{"F2", "5", "ENTER"}, 10.0f},                        // below the minimum: not 5
      {{"F2", "ESC"}, 1000.0f},                             // cancelled
      {{"F2", "ENTER"}, 1000.0f},                           // nothing typed
      {{"F2", "2", "5", "0", "ENTER"}, 250.0f},             //
      {{"F2", "9", "9", "9", "9", "9", "ENTER"}, 9999.0f},  // a fifth digit does not fit
  };
  for (const Case& c : kCases) {
    SetLoopResistanceLimit(1000.0f);
    uint64_t t = Keys(host_->Now() + 500, c.keys);
    std::string shown;
    At(t + 300, [&] { shown = TextAt(103, 214); });
    Key(t + 400, "ESC");
    int result = -1;
    ASSERT_TRUE(Run(ManualLoopResistance, &result));
    EXPECT_EQ(LoopResistanceLimit(), c.limit);
    char want[16];
    snprintf(want, sizeof want, "%4.0f\u03a9", static_cast<double>(c.limit));
    EXPECT_EQ(shown, want);
  }
  // F1 toggles the tone switch of the calibration block.
  SetLoopResistanceTone(false);
  Keys(host_->Now() + 500, {"F1", "ESC"});
  int result = -1;
  ASSERT_TRUE(Run(ManualLoopResistance, &result));
  EXPECT_TRUE(LoopResistanceTone());
}

TEST_F(ManualTestsTest, VoltageScreenStopsAndRestartsAndIgnoresOtherKeysWhileStopped) {
  bool runningAfterStop = true, runningAfterRestart = false;
  bool stopShown = false;
  float dcAfterRestart = 0.0f;
  Key(600, "START");
  At(800, [&] {
    runningAfterStop = AcquisitionRunning();
    stopShown = Drawn(727);
  });
  Keys(900, {"F1", "F2", "HELP", "ENTER"});  // ignored while stopped
  Key(1600, "START");
  At(2000, [&] {
    runningAfterRestart = AcquisitionRunning();
    dcAfterRestart = CurrentMeasRecord().UdcAB();
  });
  Key(2100, "ESC");
  int result = -1;
  ASSERT_TRUE(Run(VoltageMeasurement, &result));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(runningAfterStop);
  EXPECT_TRUE(stopShown);
  EXPECT_TRUE(runningAfterRestart);
  EXPECT_EQ(dcAfterRestart, -1.0f);
  EXPECT_FALSE(Meter().highRange);  // F1 was ignored
  EXPECT_FALSE(AcquisitionRunning());
}

TEST_F(ManualTestsTest, VoltageChannelsFollowTheSoftKeys) {
  struct Step {
    const char* key;
    int32_t caption;  // 0: the summary
    AcqMode mode;
  };
  // From a-b: F2 a-ground, F3 b-ground, F3 a-ground, F2 a-b, F4 summary, F4 b-ground, F4
  // summary, F3 a-ground, F4 summary, F2 a-b.
  const Step kSteps[] = {{"F2", 750, 3}, {"F3", 751, 4}, {"F3", 750, 3}, {"F2", 749, 2},
                         {"F4", 0, 4},   {"F4", 751, 4}, {"F4", 0, 4},   {"F3", 750, 3},
                         {"F4", 0, 4},   {"F2", 749, 2}};
  uint64_t t = 600;
  int checked = 0;
  for (const Step& s : kSteps) {
    Key(t, s.key);
    At(t + 1500, [&, s] {
      if (s.caption != 0) {
        EXPECT_TRUE(Drawn(s.caption)) << s.key << " " << s.caption;
      } else {
        EXPECT_FALSE(Drawn(749) || Drawn(750) || Drawn(751)) << s.key;
        // All three pairs measured.
        EXPECT_EQ(CurrentMeasRecord().UdcBE(), -3.0f) << checked;
        EXPECT_EQ(CurrentMeasRecord().UacAE(), 0.6f);
      }
      EXPECT_EQ(CurrentAcqMode(), s.mode) << s.key;
      ++checked;
    });
    t += 1800;
  }
  Key(t, "ESC");
  int result = -1;
  ASSERT_TRUE(Run(VoltageMeasurement, &result));
  EXPECT_EQ(checked, 10);
  EXPECT_EQ(SlaveRelaySetting(), 9);
}

// Pairs with set voltages: a-b and b-ground dangerous, a-ground not.
class DangerousLine : public SampleSource {
 public:
  bool ReadManualSample(float* out1, float* out2) override {
    struct Pair {
      float dc, ac;
    };
    static constexpr Pair kPairs[5] = {{}, {}, {-600.0f, 0.0f}, {1.0f, 0.0f}, {150.0f, 0.0f}};
    AcqMode mode = CurrentAcqMode();
    if (mode < 2 || mode > 4) return false;
    if (out1) *out1 = kPairs[mode].dc;
    if (out2) *out2 = kPairs[mode].ac;
    return true;
  }
  int32_t ReadSample(float* const[7]) override { return 1; }
};

TEST_F(ManualTestsTest, SummaryShowsTheMostSevereWarningOfThePairs) {
  DangerousLine line;
  SetSampleSource(&line);
  int32_t tone = -1;
  bool shock = false, mild = true;
  Key(600, "F4");
  At(2000, [&] {
    tone = BeepRequest();
    shock = Drawn(736) && Drawn(737);
    mild = Drawn(741);
  });
  Key(2100, "DOWN");  // any key while the shock tone sounds silences it
  int32_t afterKey = -1;
  At(2300, [&] { afterKey = BeepRequest(); });
  Key(2400, "ESC");
  int result = -1;
  ASSERT_TRUE(Run(VoltageMeasurement, &result));
  EXPECT_EQ(tone, 800);
  EXPECT_TRUE(shock);
  EXPECT_FALSE(mild);
  EXPECT_EQ(afterKey, 0);
  EXPECT_EQ(CurrentMeasRecord().UdcAB(), -600.0f);
  EXPECT_EQ(CurrentMeasRecord().UdcBE(), 150.0f);
}

TEST_F(ManualTestsTest, SinglePairWarnsByTheLevelOfThatPair) {
  DangerousLine line;
  SetSampleSource(&line);
  int32_t tone = -1;
  Key(600, "F3");  // b-ground: 150 V DC, level 1
  At(1200, [&] { tone = BeepRequest(); });
  Key(1300, "F2");  // back to a-b: -600 V, level 3
  int32_t shockTone = -1;
  At(1900, [&] { shockTone = BeepRequest(); });
  Key(2000, "ESC");
  int result = -1;
  ASSERT_TRUE(Run(VoltageMeasurement, &result));
  EXPECT_EQ(tone, 400);
  EXPECT_EQ(shockTone, 800);
}

// A-b, where the screen starts, reads whatever DC voltage is set, the other pairs nothing;
// a new sample at every poll.
class SettableLine : public SampleSource {
 public:
  float dc = 0.0f;
  bool ReadManualSample(float* out1, float* out2) override {
    AcqMode mode = CurrentAcqMode();
    if (mode < 2 || mode > 4) return false;
    if (out1) *out1 = mode == 2 ? dc : 0.0f;
    if (out2) *out2 = 0.0f;
    return true;
  }
  int32_t ReadSample(float* const[7]) override { return 1; }
};

// The pair meter draws its warning box again only when the level changes, yet renews the
// tone with every reading. A mark put inside the box tells whether it was drawn since.
TEST_F(ManualTestsTest, PairWarningBoxIsDrawnOnlyWhenItsLevelChangesTheToneEveryReading) {
  constexpr int32_t kMarkX = 92, kMarkY = 195, kMark = 6;
  struct Step {
    uint64_t at;
    float dc;            // set at `at`, looked at 300 ms later
    bool markKept;       // false: the box was drawn again over the mark
    int32_t tone;
    int32_t firstLine;   // the box's first text line; 0 none
  };
  const Step kSteps[] = {
      {1000, -600.0f, true, 800, 736},  // shock level, as already shown
      {1600, -650.0f, true, 800, 736},  // another reading of the same level
      {2200, 150.0f, false, 400, 740},  // a lower level: the box anew
      {2800, 0.0f, false, 1, 0},        // no danger: the box cleared
  };
  SettableLine line;
  line.dc = -600.0f;
  SetSampleSource(&line);
  int checked = 0;
  for (const Step& step : kSteps) {
    At(step.at, [&, step] {
      SetPixel(kMarkX, kMarkY, kMark);
      SetBeepRequest(0);
      line.dc = step.dc;
    });
    At(step.at + 300, [&, step] {
      EXPECT_EQ(GetPixel(kMarkX, kMarkY) == kMark, step.markKept) << step.dc;
      EXPECT_EQ(BeepRequest(), step.tone) << step.dc;
      if (step.firstLine != 0) {
        EXPECT_TRUE(Drawn(step.firstLine)) << step.dc;
      }
      ++checked;
    });
  }
  Key(3400, "ESC");
  int result = -1;
  ASSERT_TRUE(Run(VoltageMeasurement, &result));
  EXPECT_EQ(checked, 4);
}

TEST_F(ManualTestsTest, PowerKeyInTheMiddleOfEveryScreenLeavesIt) {
  struct Case {
    const char* name;
    int (*screen)(int32_t);
    const char* before;  // a key pressed first: a channel, an entry ...
  };
  const Case kCases[] = {
      {"voltages", VoltageMeasurement, "F2"},
      {"summary", VoltageMeasurement, "F4"},
      {"a-b voltage", ManualVoltage, "F2"},
      {"current", ManualCurrent, "DOWN"},
      {"capacitance", ManualCapacitance, "ENTER"},
      {"loop", ManualLoopResistance, "F4"},
      {"loop limit entry", ManualLoopResistance, "F2"},
      {"insulation", ManualInsulation, "F3"},
      {"stopped", ManualInsulation, "START"},
  };
  for (const Case& c : kCases) {
    uint64_t start = host_->Now();
    Key(start + 400, c.before);
    Key(start + 700, "POWER");
    int result = -1;
    ASSERT_TRUE(Run(c.screen, &result)) << c.name;
    EXPECT_LT(host_->Now() - start, 2000u) << c.name;
    EXPECT_FALSE(AcquisitionRunning()) << c.name;
    // The power and escape keys that unwind the menus are still queued.
    EXPECT_GT(KeyQueueCount(), 20) << c.name;
    while (KeyAvailable()) GetKey();
  }
}

// Each screen measures, stops on START/STOP keeping its last reading (digits and pointer, also
// when a key redraws the stopped page), measures again and leaves on ESC.
TEST_F(ManualTestsTest, EachABScreenShowsItsDemoReadingAndKeepsItWhenStopped) {
  struct Case {
    const char* name;
    int (*screen)(int32_t);
    const char* reading;
    uint32_t inputMode;  // 0: not set by the screen
    int32_t pointerY;    // the band under the scale the pointer lies in; 0: no scale
  };
  const Case kCases[] = {
      {"a-b voltage", ManualVoltage, "-50.0V", 0, 70},
      {"current", ManualCurrent, "123µA", 0, 0},
      {"capacitance", ManualCapacitance, "123nF", 812, 0},
      {"loop", ManualLoopResistance, "160 \u03a9", 812, 80},
      {"insulation", ManualInsulation, "123M\u03a9", 813, 80},
  };
  // The pointer band: the rows under the scale's axis where the pointer is drawn.
  const auto band = [](int32_t y) {
    std::string pixels;
    for (int32_t row = y + 1; row <= y + 8; ++row)
      for (int32_t x = 0; x < 320; ++x) pixels += static_cast<char>('a' + GetPixel(x, row));
    return pixels;
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetParameter(811, 0);
    bool shown = false, stopped = false, kept = false, again = false;
    std::string runningBand, stoppedBand;
    uint64_t t = host_->Now();
    At(t + 1200, [&] {
      shown = trace_.Contains(c.reading);
      if (c.pointerY != 0) runningBand = band(c.pointerY);
    });
    Key(t + 1300, "START");
    At(t + 1450, [&] { stopped = !AcquisitionRunning() && Drawn(727); });
    Key(t + 1500, "DOWN");  // redraws a stopped page, where keys are not ignored
    At(t + 1650, [&] {
      kept = trace_.Contains(c.reading);
      if (c.pointerY != 0) stoppedBand = band(c.pointerY);
    });
    Key(t + 1700, "START");
    At(t + 3000, [&] { again = AcquisitionRunning() && trace_.Contains(c.reading); });
    Key(t + 3100, "ESC");
    int result = -1;
    ASSERT_TRUE(Run(c.screen, &result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(kept) << "the stopped page keeps the reading";
    if (c.pointerY != 0) {
      EXPECT_NE(runningBand.find_first_not_of(runningBand[0]), std::string::npos) << "a pointer";
      EXPECT_EQ(stoppedBand, runningBand) << "and its pointer";
    }
    EXPECT_TRUE(again);
    if (c.inputMode != 0) {
      EXPECT_EQ(GetParameter(811), c.inputMode);
    }
    EXPECT_EQ(CurrentMeasRecord().Type(), kMeasPreMeasurement);
  }
}

// A running meter whose samples read the same draws its reading once on each page: not again
// at every sample, but again after the help page was over it.
TEST_F(ManualTestsTest, EachABScreenDrawsAnUnchangedReadingOncePerPage) {
  struct Case {
    const char* name;
    int (*screen)(int32_t);
    const char* reading;
  };
  const Case kCases[] = {
      {"a-b voltage", ManualVoltage, "-50.0V"},
      {"current", ManualCurrent, "123µA"},
      {"capacitance", ManualCapacitance, "123nF"},
      {"loop", ManualLoopResistance, "160 \u03a9"},
      {"insulation", ManualInsulation, "123M\u03a9"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    bool shown = false, redrawn = true, afterHelp = false;
    const uint64_t t = host_->Now();
    At(t + 1200, [&] {
      shown = trace_.Contains(c.reading);
      trace_.Erase(0, 0, 320, 240);
    });
    At(t + 2500, [&] { redrawn = trace_.Contains(c.reading); });
    Keys(t + 2600, {"HELP", "ESC"});
    At(t + 4000, [&] { afterHelp = trace_.Contains(c.reading); });
    Key(t + 4100, "ESC");
    int result = -1;
    ASSERT_TRUE(Run(c.screen, &result));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(redrawn) << "drawn again though the samples read the same";
    EXPECT_TRUE(afterHelp) << "not drawn again on the page after the help page";
  }
}

// The headless runner's clock moves on at every pump, so a source may have a new sample at
// every request; the status bar's clock runs on all the same, as in the window.
TEST_F(ManualTestsTest, TheStatusBarClockRunsWhileEveryMeterMeasures) {
  struct Case {
    const char* name;
    int (*screen)(int32_t);
  };
  const Case kCases[] = {
      {"a-b voltage", ManualVoltage},
      {"current", ManualCurrent},
      {"capacitance", ManualCapacitance},
      {"loop", ManualLoopResistance},
      {"insulation", ManualInsulation},
      {"voltages", VoltageMeasurement},
  };
  SetStatusBarMode(1);
  // The status bar's time of the clock seconds (since 01/01/2000, within its first day).
  const auto clockText = [](uint32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "01/01/2000-%02u:%02u:%02u", seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return std::string(text);
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    bool shown = false;
    const uint64_t t = host_->Now();
    At(t + 20000, [&] {
      const uint32_t now = GetClockSeconds();
      shown = trace_.Contains(clockText(now)) || trace_.Contains(clockText(now - 1));
    });
    Key(t + 20100, "ESC");
    int result = -1;
    ASSERT_TRUE(Run(c.screen, &result));
    EXPECT_TRUE(shown) << trace_.Format();
  }
}

}  // namespace
