// The acquisition layer: the count and skip reductions of Measure, aborts, overloads and the
// error page through a test sample source; the demo readings; the countdown and the waits.
#include "meas/acquisition.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/language.h"
#include "gfx/text_table.h"
#include "kernel/param_memory.h"
#include "kernel/key_input.h"
#include "meas/meas_record.h"
#include "meas/sample_source.h"
#include "support/headless_fixture.h"

namespace {

// Answers every request with `status`; slot 1 holds the request number, slot 7 ten times it.
struct CountingSource final : SampleSource {
  // A test sets this before calling Measure. Even with kSampleNone the slots are filled, so
  // untouched outputs prove that Measure dropped the values, not that there were none.
  int32_t status = kSampleNew;
  int calls = 0;
  int manualCalls = 0;
  bool ReadManualSample(float*, float*) override {
    ++manualCalls;
    return true;
  }
  // The array counts from 0, so slot 7 is slots[6]. A null entry is a slot the caller did not ask
  // for and must be skipped.
  int32_t ReadSample(float* const slots[7]) override {
    ++calls;
    if (slots[0] != nullptr) *slots[0] = static_cast<float>(calls);
    if (slots[1] != nullptr) *slots[1] = 2.0f;
    if (slots[6] != nullptr) *slots[6] = 10.0f * static_cast<float>(calls);
    // Each request costs 10 ms of virtual time, so a Measure that never gets a sample still moves
    // on towards the scheduled key that ends it.
    SleepMs(10);
    return status;
  }
};

class AcquisitionTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The source goes in after the base fixture has set up and comes out before that is torn down,
    // so the layer never keeps a pointer to a member that is gone.
    SetSampleSource(&source_);
  }
  void TearDown() override {
    SetSampleSource(nullptr);
    HeadlessTest::TearDown();
  }
  void SetType(MeasType type) {
    CurrentMeasRecord().SetType(type);
    ResetMeasRecord();
  }
  CountingSource source_;
};

// The start values are marks no measurement here yields: an output still at -7 or 999 after
// Measure was never written.
struct Outputs {
  float out[6] = {-7, -7, -7, -7, -7, -7};
  float last = -7;
  uint16_t taken = 999, overloads = 999;
};

int32_t MeasureInto(Outputs& o, AcqMode mode, int32_t count, int32_t skip) {
  return Measure(0, mode, count, skip, &o.out[0], &o.out[1], &o.out[2], &o.out[3], &o.out[4],
                 &o.out[5], &o.last, &o.taken, &o.overloads);
}

struct ReductionCase {
  MeasType type;
  int32_t count, skip;
  // For 105 with 80/20 this is 4 discarded + 1 averaged = 5; for 110 with the same arguments it is
  // 4 + 4 = 8.
  int requests;  // samples asked for: discarded + averaged
  uint16_t taken;
};
constexpr ReductionCase kReductions[] = {
    {105, 80, 20, 5, 1},   // 80/4 = 20, 20/6 = 3, 3/5 -> 1 after 20/5 = 4 discarded
    {110, 80, 20, 8, 4},   // type 110 always averages 20/5 = 4
    {110, 1, 0, 4, 4},
    {105, 5, 0, 1, 1},     // skip 0 discards nothing
    {105, 5, 2, 2, 1},     // skip 2: 2/5 = 0, raised to 1
    {105, 39, 0, 1, 1},    // 39/6 = 6, 6/5 = 1
    {105, 160, 60, 13, 1}, // 160/4 = 40, 40/6 = 6; 60/5 = 12 discarded
    {108, 80, 20, 2, 1},   // count 1, skip 20/4 = 5 -> 1
    {102, 80, 3, 1, 1},    // skip 3/4 = 0 discards nothing
    {113, 80, 40, 3, 1},   // skip 40/4 = 10 -> 2
};

TEST_F(AcquisitionTest, MeasureReducesCountAndSkipByType) {
  for (const ReductionCase& c : kReductions) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.count << "/" << c.skip);
    SetType(c.type);
    // Request numbers restart at 1 for each case, because the expected mean below is worked out
    // from them.
    source_.calls = 0;
    Outputs o;
    ASSERT_EQ(MeasureInto(o, kAcqB_A_HD, c.count, c.skip), kSampleNew);
    int want = c.requests;
    EXPECT_EQ(source_.calls, want);
    EXPECT_EQ(o.taken, c.taken);
    EXPECT_EQ(o.overloads, 0);
    // The averaged requests are the last `taken` ones: their mean request number.
    float first = static_cast<float>(want - c.taken + 1);
    // The mean of consecutive numbers is that of the first and the last. Type 110 with 80/20 makes
    // 8 requests and averages 5 to 8, which gives 6.5; averaging a settling sample as well would
    // lower it.
    EXPECT_FLOAT_EQ(o.out[0], (first + static_cast<float>(want)) / 2.0f);
    EXPECT_FLOAT_EQ(o.out[1], 2.0f);
    EXPECT_FLOAT_EQ(o.out[2], 0.0f) << "an unfilled slot averages the cleared buffer";
    // Unlike the averages this is a single reading: 80 for those 8 requests, where a mean would
    // give 65.
    EXPECT_FLOAT_EQ(o.last, 10.0f * static_cast<float>(want)) << "slot 7 of the last sample";
    EXPECT_EQ(CurrentAcqMode(), kAcqB_A_HD);
    EXPECT_TRUE(AcquisitionRunning()) << "the caller ends the acquisition";
  }
}

TEST_F(AcquisitionTest, OverdrivenSamplesAreCountedFlaggedAndMarked) {
  SetType(105);
  source_.status = kSampleOverdriven;
  SetOverloadSeen(0);
  // The y of 120 given here is the line on which the OVERDRIVEN text is looked for below.
  SetCountdown(0, 30, 200, 120);
  Outputs o;
  // Skip 2 becomes one discarded sample and count 5 one averaged sample, so two overdriven answers
  // give a single overload.
  EXPECT_EQ(MeasureInto(o, kAcqB_A_HD, 5, 2), kSampleOverdriven);
  EXPECT_EQ(o.taken, 1);
  EXPECT_EQ(o.overloads, 1) << "the discarded settling sample does not count";
  EXPECT_EQ(OverloadSeen() & 1, 1);
  // Measure only notes the overload in OverloadSeen; the flag in the record and the beep come from
  // MarkOverdriven, which the caller runs afterwards.
  EXPECT_EQ(CurrentMeasRecord().Flags(), 0);
  MarkOverdriven();
  EXPECT_EQ(BeepRequest(), kBeepOverload);
  EXPECT_EQ(CurrentMeasRecord().Flags(), MeasRecord::kFlagOverdriven);
  bool shown = false;
  for (const TextEntry& e : trace_.Entries()) {
    if (e.x == 10 && e.y == 120 && e.text == "OVERDRIVEN") shown = true;
  }
  EXPECT_TRUE(shown) << trace_.Format();

  // Beep and flag are cleared along with the overload bit, so that what MarkOverdriven left the
  // first time cannot be taken for a second marking.
  SetOverloadSeen(0);
  SetBeepRequest(0);
  CurrentMeasRecord().SetFlags(0);
  MarkOverdriven();
  EXPECT_EQ(BeepRequest(), 0);
  EXPECT_EQ(CurrentMeasRecord().Flags(), 0);
}

TEST_F(AcquisitionTest, HardwareErrorShowsThePageOfTheTypeUntilEsc) {
  struct Case {
    MeasType type;
    const char* line;
  };
  // The type alone picks the line: 106, 108, 117, 121 and 125 name the A-B wires, while 105, 107
  // and 102 get the general text.
  constexpr Case kCases[] = {
      {106, "HIGH CURRENT IN A-B WIRES"}, {108, "HIGH CURRENT IN A-B WIRES"},
      {117, "HIGH CURRENT IN A-B WIRES"}, {121, "HIGH CURRENT IN A-B WIRES"},
      {125, "HIGH CURRENT IN A-B WIRES"}, {105, "EXCESSIVE VOLTAGE OR CURRENT ON THE LINE"},
      {107, "EXCESSIVE VOLTAGE OR CURRENT ON THE LINE"},
      {102, "EXCESSIVE VOLTAGE OR CURRENT ON THE LINE"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    SetType(c.type);
    source_.status = kSampleHardwareError;
    Outputs o;
    int32_t result = 0;
    bool stillWaiting = false;
    // The keys come 400 ms apart: ENTER at 400, START at 800 and ESC at 1200 ms. START would end a
    // running Measure with -27, but on this page it does nothing.
    PressKeys({"ENTER", "START", "ESC"}, 400);
    // The look at 1000 ms falls after ENTER and START and before ESC, so it sees whether either of
    // them has closed the page.
    host_->Schedule(host_->Now() + 1000, [&] { stillWaiting = trace_.Contains(c.line); });
    uint64_t start = host_->Now();
    ASSERT_TRUE(RunScreen([&] { result = MeasureInto(o, kAcqB_A_HD, 5, 0); }));
    // The error page ends with the same -23 as an ESC during the measurement, so a caller can
    // treat both as leaving.
    EXPECT_EQ(result, -23);
    EXPECT_TRUE(stillWaiting) << "other keys do not leave the page";
    EXPECT_GE(host_->Now() - start, 1200u) << "left only by the ESC at 1200 ms";
    EXPECT_TRUE(trace_.Contains("BACK BY ESC"));
    // After an error Measure ends the acquisition itself; after a good sample it leaves that to
    // the caller.
    EXPECT_FALSE(AcquisitionRunning());
    EXPECT_EQ(o.taken, 999) << "outputs untouched";
  }
}

TEST_F(AcquisitionTest, AbortKeysEndMeasureAtOnceAndDischargeExceptInInsulation) {
  struct Case {
    MeasType type;
    const char* key;
    int32_t result;
    AcqMode modeAfter;
  };
  // START gives -27 and ESC -23 for both types. Type 105 ends in kAcqSABE, the mode DischargeLine
  // sets, while 108 keeps the mode it was measuring in.
  constexpr Case kCases[] = {
      {105, "START", -27, kAcqSABE},
      {105, "ESC", -23, kAcqSABE},
      {108, "START", -27, kAcqB_A_HD},
      {108, "ESC", -23, kAcqB_A_HD},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.key);
    SetType(c.type);
    source_.status = kSampleNone;  // never a sample: only the key ends it
    Outputs o;
    int32_t result = 0;
    uint64_t start = host_->Now();
    PressKeys({c.key}, 500);
    ASSERT_TRUE(RunScreen([&] { result = MeasureInto(o, kAcqB_A_HD, 5, 0); }));
    EXPECT_EQ(result, c.result);
    // The 150 ms over the key's time leave room for polling, but not for finishing the
    // measurement.
    EXPECT_LE(host_->Now() - start, 650u) << "ended by the key at 500 ms";
    EXPECT_EQ(CurrentAcqMode(), c.modeAfter);
    EXPECT_EQ(o.out[0], -7.0f);
    EXPECT_EQ(o.taken, 999);
    EXPECT_EQ(o.overloads, 999);
  }
}

TEST_F(AcquisitionTest, OtherKeysDuringMeasureAreReadAndIgnored) {
  SetType(110);
  source_.status = kSampleNone;
  // At 200 ms intervals START arrives last, at 800 ms. The three keys before it must neither end
  // Measure nor change its result.
  PressKeys({"DOWN", "5", "F1", "START"}, 200);
  Outputs o;
  int32_t result = 0;
  ASSERT_TRUE(RunScreen([&] { result = MeasureInto(o, 61, 80, 20); }));
  EXPECT_EQ(result, -27);
  // The ignored keys were taken out of the queue, so none of them reaches the screen that runs
  // next.
  EXPECT_FALSE(KeyAvailable());
}

TEST_F(AcquisitionTest, PowerDuringMeasureUnwindsWithEscape) {
  SetType(106);
  source_.status = kSampleNone;
  // The power key is put in as a raw key report from a scheduled event, so it arrives while
  // Measure is waiting.
  host_->Schedule(host_->Now() + 300, [] { PutKey(KeyReportCode(0, 1)); });
  Outputs o;
  int32_t result = 0;
  ASSERT_TRUE(RunScreen([&] { result = MeasureInto(o, kAcqE_AB_LX, 80, 20); }));
  EXPECT_EQ(result, -23);
  // Measure unwinds as if by ESC but leaves the power-off pending, so the callers above it can
  // still act on it.
  EXPECT_EQ(GetPowerState(), PowerState::PowerOffPending);
}

TEST_F(AcquisitionTest, MeasureIntoRecordWritesTheRawOffsets) {
  SetType(106);
  // A RawStep holds record offsets, not values. Only out[0] and out[1] are set among the outputs,
  // so the field at 0x0F6 must keep the NO_VALUE of a reset record.
  RawStep step;
  step.out[0] = 0x0EE;
  step.out[1] = 0x0F2;
  step.count = 0x0FA;
  step.overloads = 0x0FC;
  ASSERT_EQ(MeasureIntoRecord(kAcqE_AB_LX, 80, 20, step), kSampleNew);
  const MeasRecord& r = CurrentMeasRecord();
  // With 80/20 four requests are discarded and the fifth alone is averaged, so slot 1, the request
  // number, reads 5.
  EXPECT_EQ(r.F32At(0x0EE), 5.0f);
  EXPECT_EQ(r.F32At(0x0F2), 2.0f);
  EXPECT_EQ(r.U16At(0x0FA), 1);
  EXPECT_EQ(r.U16At(0x0FC), 0);
  EXPECT_EQ(r.F32At(0x0F6), NO_VALUE) << "out3 not stored";
}

// No sample source is installed here, so the readings come from the demo and the times checked are
// its own waits.
class DemoSourceTest : public HeadlessTest {
 protected:
  void SetType(MeasType type) {
    CurrentMeasRecord().SetType(type);
    ResetMeasRecord();
  }
};

TEST_F(DemoSourceTest, ManualSamplesComeEvery100Ms) {
  SetType(kMeasVoltage);
  struct Case {
    AcqMode mode;
    float dc, ac;
  };
  constexpr Case kCases[] = {{2, -1.0f, 0.5f}, {3, -2.0f, 0.6f}, {4, -3.0f, 0.7f}};
  for (const Case& c : kCases) {
    StartAcquisition(c.mode);
    const uint32_t start = SampleWaitStartTick();
    float dc = 99, ac = 99;
    // A request reads the ticks without a pump; a meter polls the keys between two
    // requests, a pump of 50 ms, 5 ticks, on virtual time, which awaits the end of the wait.
    uint32_t awaited = 0;
    bool awaitedSeen = false;
    // The observer captures locals of this loop pass by reference, so it has to be taken off
    // before the pass ends.
    host_->SetFastTimerObserver([&] { awaitedSeen = TicksAwaited(&awaited); });
    // The order matters: AwaitManualSample states the tick being waited for, and the pump inside
    // KeyAvailable then runs the observer that reads it.
    auto poll = [] {
      AwaitManualSample();
      KeyAvailable();
    };
    EXPECT_FALSE(ReadManualSample(&dc, &ac)) << "at the start: none due";
    poll();
    EXPECT_TRUE(awaitedSeen);
    // A tick is 10 ms, so the 100 ms between samples are 10 ticks, and two polls of 5 ticks each
    // reach them.
    EXPECT_EQ(awaited, start + 10);
    EXPECT_FALSE(ReadManualSample(&dc, &ac)) << "5 ticks: none due";
    EXPECT_EQ(dc, 99.0f);
    poll();
    EXPECT_TRUE(ReadManualSample(&dc, &ac)) << "10 ticks";
    EXPECT_EQ(GetTicksUnpumped() - start, 10u);
    EXPECT_EQ(dc, c.dc);
    EXPECT_EQ(ac, c.ac);
    // A delivered sample moves the start of the wait on by 10 ticks, which is why the request
    // after the next poll, only 5 ticks later, gets nothing.
    EXPECT_EQ(SampleWaitStartTick(), start + 10) << "the next wait starts now";
    poll();
    EXPECT_EQ(awaited, start + 20) << "the next wait's end";
    EXPECT_FALSE(ReadManualSample(&dc, &ac)) << "twice within 100 ms";
    poll();
    EXPECT_TRUE(ReadManualSample(nullptr, nullptr));
    host_->SetFastTimerObserver(nullptr);
  }
  StartAcquisition(kAcqVABF);  // no values of its own: the screen writes them
  SleepMs(100);
  float dc = 99, ac = 99;
  EXPECT_TRUE(ReadManualSample(&dc, &ac));
  // The request succeeds on time yet leaves dc at its mark, so true means a sample was due, not
  // that a value was written.
  EXPECT_EQ(dc, 99);
  SetType(kMeasPreMeasurement);
  StartAcquisition(kAcqVAB);
  SleepMs(100);
  EXPECT_TRUE(ReadManualSample(&dc, &ac));
  EXPECT_EQ(dc, 99);
}

struct SampleCase {
  MeasType type;
  AcqMode mode;
  float slots[7];  // 99 = untouched
  uint64_t waitMs;
};
// The mark for a slot left alone. It is compared exactly, which works because 99 has an exact
// float form and is no demo value in the tables.
constexpr float U = 99.0f;
// Both halves of the pair count: mode 63 has values under 104 and 106 but none under 105. Modes
// 72, 74 and 75 fill slots 1 and 3 and leave slot 2 alone.
constexpr SampleCase kSamples[] = {
    {102, 2, {0.01f, 0.001f, U, U, U, U, U}, 300},
    {102, 3, {-0.02f, 0.002f, U, U, U, U, U}, 300},
    {102, 4, {0.03f, 0.003f, U, U, U, U, U}, 300},
    {102, 14, {3.5e8f, U, U, U, U, U, U}, 1000},
    {102, 15, {2.4e8f, U, U, U, U, U, U}, 1000},
    {102, 16, {2.5e8f, U, U, U, U, U, U}, 1000},
    {102, 27, {0.0f, U, U, U, U, U, U}, 1000},
    {103, 17, {3.5e10f, U, U, U, U, U, U}, 100},
    {103, 23, {2.4e8f, U, U, U, U, U, U}, 100},
    {103, 24, {2.5e8f, U, U, U, U, U, U}, 100},
    {103, 31, {0.0f, U, U, U, U, U, U}, 100},
    {104, 63, {0.0884898f, 0.000371391f, U, U, U, U, U}, 0},
    {104, 69, {0.0884898f, 0.000371391f, U, U, U, U, U}, 0},
    {104, 75, {0.0884898f, U, 0.000371391f, U, U, U, U}, 0},
    {106, 53, {1.0f, 1.0f, 1.003f, U, U, U, U}, 0},
    {107, 57, {0.0f, 0.0f, 0.0f, U, U, U, U}, 0},
    {107, 59, {-1.24274e-5f, -2.3468e-9f, U, U, U, U, U}, 0},
    {106, 63, {0.0884898f, 0.000371391f, U, U, U, U, U}, 0},
    {108, 68, {-1.24274e-5f, -2.3468e-9f, U, U, U, U, U}, 0},
    {108, 66, {0.0884898f, 0.000371391f, U, U, U, U, U}, 0},
    {108, 74, {-1.24274e-5f, U, -2.3468e-9f, U, U, U, U}, 0},
    {108, 72, {0.0884898f, U, 0.000371391f, U, U, U, U}, 0},
    {112, 56, {-58.5284f, 5.2689e-6f, 4.5472e-7f, U, U, U, U}, 0},
    {120, 54, {69.5446f, 0.000123788f, 1.07844e-5f, U, U, U, U}, 0},
    {120, 62, {-1.24274e-5f, -2.3468e-9f, U, U, U, U, U}, 0},
    {112, 60, {0.0884898f, 0.000371391f, U, U, U, U, U}, 0},
    // Nothing for any other pair.
    {104, 60, {U, U, U, U, U, U, U}, 0},
    {105, 63, {U, U, U, U, U, U, U}, 0},
    {599, 116, {U, U, U, U, U, U, U}, 0},
    {102, 5, {U, U, U, U, U, U, U}, 0},
};

TEST_F(DemoSourceTest, SequencedSamplesByTypeAndMode) {
  for (const SampleCase& c : kSamples) {
    SCOPED_TRACE(::testing::Message() << c.type << "/" << c.mode);
    SetType(c.type);
    StartAcquisition(c.mode);
    float s[7] = {U, U, U, U, U, U, U};
    uint64_t start = host_->Now();
    // Pairs without values also answer kSampleNew, so only the marks in the slots show that
    // nothing was supplied.
    EXPECT_EQ(ReadSample(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6]), kSampleNew);
    // Virtual time moves only through waits, so the duration can be compared exactly.
    EXPECT_EQ(host_->Now() - start, c.waitMs);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s[i], c.slots[i]) << "slot " << i + 1;
  }
  SetType(102);
  StartAcquisition(2);
  EXPECT_EQ(ReadSample(), kSampleNew) << "every slot may be absent";
}

TEST_F(DemoSourceTest, KuepfmuellerValuesFollowThePhaseMarkersOfTheRawArea) {
  struct Case {
    float loopMarker, faultMarker;
    AcqMode mode;
    float s1, s2, s3;
  };
  // The same pair of type and mode can stand for different phases, so the markers take part in the
  // choice: modes 53 and 58 run with both at NO_VALUE, mode 56 with only the second set and mode
  // 55 with both. Mode 65 yields nothing even then.
  constexpr Case kCases[] = {
      {NO_VALUE, NO_VALUE, 59, -1.24274e-5f, -2.3468e-9f, U},
      {NO_VALUE, NO_VALUE, 61, 0.0884898f, 0.000371391f, U},
      {0.5f, NO_VALUE, 62, -6.94973e-5f, 6.39221e-10f, U},
      {0.5f, NO_VALUE, 64, 21.1757f, 0.000211473f, U},
      {1.0f, NO_VALUE, 60, 0.0884898f, 0.000371391f, U},
      {NO_VALUE, NO_VALUE, 53, -2.6865f, 0.000113692f, -0.000113382f},
      {NO_VALUE, NO_VALUE, 58, 2.4758f, 0.000229832f, 0.000133608f},
      {NO_VALUE, 0.25f, 56, -2.6869f, 0.000135384f, -0.000135066f},
      {0.5f, 0.25f, 55, 2.4757f, 0.000239021f, 0.000124437f},
      {0.5f, 0.25f, 65, U, U, U},
  };
  for (MeasType type : {kMeasKuepfmueller, kMeasAcKuepfmueller}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(::testing::Message() << type << "/" << c.mode << " " << c.loopMarker);
      SetType(type);
      // The markers go in after SetType, because its reset of the record would otherwise undo
      // them.
      CurrentMeasRecord().SetF32At(0x0F6, c.loopMarker);
      CurrentMeasRecord().SetF32At(0x11A, c.faultMarker);
      StartAcquisition(c.mode);
      float s[3] = {U, U, U};
      EXPECT_EQ(ReadSample(&s[0], &s[1], &s[2]), kSampleNew);
      EXPECT_EQ(s[0], c.s1);
      EXPECT_EQ(s[1], c.s2);
      EXPECT_EQ(s[2], c.s3);
    }
  }
}

TEST_F(DemoSourceTest, WholeMeasurementStepsTakeOneSampleAfterTheSettlingOnes) {
  // A quick-test voltage step: 300 ms a sample, count 1 and skip 20/4 = 5 -> 1 discarded.
  SetType(102);
  float dc = 0, ac = 0;
  uint16_t taken = 0;
  uint64_t start = host_->Now();
  // Outputs the caller does not need may be null; only dc, ac and the number taken are asked for
  // here.
  ASSERT_EQ(Measure(0, 2, 80, 20, &dc, &ac, nullptr, nullptr, nullptr, nullptr, nullptr,
                    &taken, nullptr),
            kSampleNew);
  // Two samples of 300 ms; the key check after each pumps once more.
  EXPECT_GE(host_->Now() - start, 600u);
  EXPECT_LE(host_->Now() - start, 700u);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(dc, 0.01f);
  EXPECT_EQ(ac, 0.001f);
}

TEST_F(DemoSourceTest, EscInsideADemoWaitAbortsAtOnce) {
  // After a settling sample, and inside the only sample of a step without settling samples
  // (the quick test's voltages): the key is read before the step returns.
  struct Case {
    AcqMode mode;
    int32_t skip;
  };
  // ESC comes at 250 ms, inside the 1000 ms sample of mode 14 and shortly before the 300 ms sample
  // of kAcqVAB ends. In the second case the sample would be complete, so the key has to win over
  // it.
  constexpr Case kCases[] = {{14, 20}, {kAcqVAB, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    SetType(102);
    PressKeys({"ESC"}, 250);
    uint64_t start = host_->Now();
    int32_t result = 0;
    float dc = -7.0f;
    ASSERT_TRUE(RunScreen([&] {
      result = Measure(0, c.mode, 1, c.skip, &dc, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr);
    }));
    EXPECT_EQ(result, -23);
    EXPECT_LE(host_->Now() - start, 400u) << "not the whole wait of the sample";
    // An aborted step writes no output, not even when its only sample was almost done.
    EXPECT_EQ(dc, -7.0f);
    EXPECT_EQ(CurrentAcqMode(), kAcqSABE);
  }
}

TEST_F(DemoSourceTest, DischargeWaitsAThousandthOfTheDuration) {
  struct Case {
    int32_t duration;
    uint64_t waitMs;
    bool touchesTheLine;
  };
  // The division drops the remainder, so 300 waits 0 ms but still switches the line to kAcqSABE.
  // Zero and negative durations leave the mode alone, yet they too end the acquisition.
  constexpr Case kCases[] = {
      {300, 0, true}, {1000, 1, true}, {3000, 3, true}, {0, 0, false}, {-5, 0, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.duration);
    // Starting in another mode makes the switch to kAcqSABE visible.
    StartAcquisition(kAcqB_A_HD);
    uint64_t start = host_->Now();
    DischargeLine(c.duration);
    EXPECT_EQ(host_->Now() - start, c.waitMs);
    EXPECT_EQ(CurrentAcqMode(), c.touchesTheLine ? kAcqSABE : kAcqB_A_HD);
    EXPECT_FALSE(AcquisitionRunning());
  }
}

TEST_F(DemoSourceTest, WaitInterruptibleEndsEarlyOnAKey) {
  struct Case {
    int32_t ms;
    uint64_t keyAt;  // 0: no key
    uint64_t lasts;
  };
  // Below 150 ms the wait is one piece that a key does not shorten: 149 with a key at 50 lasts
  // 149. From 150 on it runs in whole steps of 100 ms and drops the rest, so 150 lasts 100 and
  // 1050 lasts 1000. A key counts at the end of its step: pressed at 350 it ends the wait at 400.
  constexpr Case kCases[] = {
      {120, 0, 120}, {149, 50, 149}, {150, 0, 100}, {1000, 0, 1000}, {1050, 0, 1000},
      {1000, 350, 400}, {3000, 1, 100},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.ms << " key at " << c.keyAt);
    if (c.keyAt != 0) PressKeys({"DOWN"}, c.keyAt);
    uint64_t start = host_->Now();
    ASSERT_TRUE(RunScreen([&] { WaitInterruptible(c.ms); }));
    EXPECT_EQ(host_->Now() - start, c.lasts);
    while (KeyAvailable()) GetKey();  // the key stays for the caller
  }
}

// The four places of the countdown last drawn on its line (the first print continues the
// label's entry in the trace).
std::string CountdownShown(const TextTrace& trace, int y) {
  std::string shown;
  for (const TextEntry& e : trace.Entries()) {
    // Later entries overwrite earlier ones, so the last one drawn on the line wins. Taking the
    // final four characters also works on the first entry, where the label stands before the
    // number.
    if (e.y == y && e.text.size() >= 4) shown = e.text.substr(e.text.size() - 4);
  }
  return shown;
}

TEST_F(DemoSourceTest, CountdownFrom13SecondsToItsLastNumber) {
  constexpr int kX = 200, kY = 120;
  SetCountdown(777, 13, kX, kY);  // "TIME LEFT:"
  std::vector<std::string> shown;
  std::vector<uint64_t> at;
  uint64_t start = host_->Now();
  // The loop runs 2 s past the 13 s, so a number drawn after the last one would show up in the
  // list.
  while (host_->Now() - start < 15000) {
    UpdateCountdown();
    std::string now = CountdownShown(trace_, kY);
    // Only changes are kept, since the loop looks about ten times for each number.
    if (shown.empty() || shown.back() != now) {
      shown.push_back(now);
      at.push_back(host_->Now() - start);
    }
    SleepMs(100);
  }
  // Each number a second after the one before.
  for (size_t i = 0; i < at.size(); ++i) {
    // Number i is due i seconds after the start. The 200 ms allowed above that cover the 100 ms
    // between two looks.
    EXPECT_GE(at[i], 1000 * i) << shown[i];
    EXPECT_LT(at[i], 1000 * i + 200) << shown[i];
  }
  std::vector<std::string> want;
  // Numbers are padded to four places, as in " 13s" and "  9s", so a shorter one fully covers the
  // one before it.
  for (int s = 13; s >= 1; --s) want.push_back((s < 10 ? "  " : " ") + std::to_string(s) + "s");
  EXPECT_EQ(shown, want);
  // The label ends at the countdown's x, where the number starts.
  ASSERT_FALSE(trace_.Entries().empty());
  const TextEntry& first = trace_.Entries().front();
  EXPECT_EQ(first.text, "TIME LEFT: 13s");
  // The label is placed to the left of the given x by its own width, so later updates can redraw
  // the number alone at kX.
  EXPECT_EQ(first.x, kX - TextIdWidth(777));
  EXPECT_EQ(trace_.Entries().back().x, kX);

  SetCountdown(0, 0, 0, 0);
  size_t entries = trace_.Entries().size();
  UpdateCountdown();
  EXPECT_EQ(trace_.Entries().size(), entries) << "switched off: nothing drawn";
}

// The seconds follow the number in the letters of the language: Cyrillic on the Russian
// screens, where the help pages name them so too.
TEST_F(DemoSourceTest, CountdownSecondsInTheLettersOfTheLanguage) {
  struct Case {
    int language;
    const char* shown;
  };
  // The Russian letter is the Cyrillic one. It looks like a Latin c but has other bytes, so
  // neither a Latin s nor a Latin c would match.
  const Case kCases[] = {{kLanguageEnglish, "  5s"},
                         {kLanguageRussian, "  5с"},
                         {kLanguageGerman, "  5s"},
                         {kLanguageItalian, "  5s"}};
  LoadParameters(true);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.language);
    SetParameter(kParamLanguage, static_cast<uint32_t>(c.language));
    SetCountdown(0, 5, 200, 120);
    UpdateCountdown();
    std::string shown;
    for (const TextEntry& e : trace_.Entries()) {
      if (e.y == 120) shown += e.text;
    }
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    SetCountdown(0, 0, 0, 0);
  }
}

TEST_F(DemoSourceTest, ModeNamesAreTheTextRows) {
  struct Case {
    AcqMode mode;
    const char* name;
  };
  // The low byte is the base mode and the bits above it select a variant: 1397 is 117 + 0x500 and
  // 379 is 123 + 0x100. Only listed combinations have a name, so 117 + 0x200 falls back to its
  // number below.
  constexpr Case kNames[] = {
      {2, "VAB"},        {3, "VAE"},        {4, "VBE"},        {22, "SABE"},
      {52, "VABF"},      {53, "E_AB_LX"},   {54, "E_AB_LD"},   {55, "E_AB_LA"},
      {56, "E_AB_HX"},   {57, "E_AB_HD"},   {58, "E_AB_HA"},   {59, "B_A_LX"},
      {60, "B_A_LD"},    {61, "B_A_LA"},    {62, "B_A_HX"},    {63, "B_A_HD"},
      {64, "B_A_HA"},    {65, "E_A_LX"},    {66, "E_A_LD"},    {67, "E_A_LA"},
      {68, "E_A_HX"},    {69, "E_A_HD"},    {70, "E_A_HA"},    {71, "E_B_LX"},
      {72, "E_B_LD"},    {73, "E_B_LA"},    {74, "E_B_HX"},    {75, "E_B_HD"},
      {76, "E_B_HA"},    {77, "EB_A_LX"},   {78, "EB_A_LD"},   {79, "EB_A_LA"},
      {80, "EB_A_HX"},   {81, "EB_A_HD"},   {82, "EB_A_HA"},   {83, "EA_B_LX"},
      {84, "EA_B_LD"},   {85, "EA_B_LA"},   {86, "EA_B_HX"},   {87, "EA_B_HD"},
      {88, "EA_B_HA"},   {98, "C_AB_LD"},   {117, "B_A_R"},    {118, "E_A_R"},
      {119, "E_B_R"},    {120, "EB_A_R"},   {121, "EA_B_R"},   {122, "E_AB_R"},
      {123, "WR"},       {124, "WAB"},      {125, "WAE"},      {126, "WBE"},
      {127, "WAC"},      {128, "WBC"},      {129, "RR"},       {379, "WRP"},
      {1397, "B_A_250V"}, {2421, "B_A_500V"}, {4469, "B_A_G100V"}, {5493, "B_A_G250V"},
      {6517, "B_A_G500V"},
  };
  char buffer[24];
  for (const Case& c : kNames) {
    FormatAcqModeName(buffer, sizeof buffer, c.mode);
    EXPECT_STREQ(buffer, c.name) << c.mode;
    // The 61 modes of the table match the 61 text ids from 428 to 488; the two checks after the
    // loop pin both ends.
    EXPECT_GE(AcqModeTextId(c.mode), 428);
    EXPECT_LE(AcqModeTextId(c.mode), 488);
  }
  EXPECT_EQ(AcqModeTextId(2), 428);
  EXPECT_EQ(AcqModeTextId(6517), 488);
  struct Unnamed {
    AcqMode mode;
    const char* text;
  };
  // A mode without a name has text id 0 and is written as its decimal number, sign included; mode
  // 0 gives an empty string.
  constexpr Unnamed kUnnamed[] = {{96, "96"}, {116, "116"}, {117 + 0x200, "629"}, {0, ""},
                                  {-3, "-3"}};
  for (const Unnamed& c : kUnnamed) {
    FormatAcqModeName(buffer, sizeof buffer, c.mode);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(AcqModeTextId(c.mode), 0);
  }
  // The size includes the terminating zero, so 4 leaves room for three characters of "B_A_G500V".
  FormatAcqModeName(buffer, 4, 6517);
  EXPECT_STREQ(buffer, "B_A");  // cut to the buffer
}

}  // namespace
