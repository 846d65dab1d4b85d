// acquisition.cpp: the acquisition layer over the sample source: start and stop, the line
// discharge, the averaging step with its reductions, aborts and error page, the countdown.
// Leans on sample_source, meas_record, key_input, draw, markup_text and the device services.
#include "meas/acquisition.h"

#include <cstdio>
#include <iterator>

#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "gfx/text_ids.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "meas/demo_readings.h"
#include "meas/meas_record.h"
#include "meas/meas_state.h"
#include "meas/sample_source.h"

namespace {

// This one struct in gMeasFloor carries what the functions here hand to each other between calls:
// Measure sets overloadSeen and MarkOverdriven acts on it later, and the countdown's row outlives
// the countdown itself.
AcquisitionState& g_acq = gMeasFloor.acquisition;

constexpr int32_t kControlAcquisition = 16;
constexpr int32_t kDischargeBeforeAbort = 300;
// The seconds after the countdown's number: "s", in Russian the Cyrillic letter.
constexpr int32_t kOverdrivenX = 10;

// Names: TextIds 428.. in this order.
constexpr AcqMode kNamedModes[] = {
    2,   3,   4,   22,  52,  53,  54,  55,  56,  57,  58,  59,   60,   61,   62,   63,
    64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,   76,   77,   78,   79,
    80,  81,  82,  83,  84,  85,  86,  87,  88,  98,  117, 118,  119,  120,  121,  122,
    123, 124, 125, 126, 127, 128, 129, 379, 1397, 2421, 4469, 5493, 6517,
};
// The TextId is this number plus the index in kNamedModes: mode 22 stands at index 3 and gives
// 431, mode 98 at index 41 and gives 469. A mode inserted in the middle of the table would
// therefore shift the names of all modes behind it.
constexpr int32_t kFirstModeName = 428;

bool IsAbortKey(int32_t key) {
  return key == kKeyEsc || key == kKeyStartStop;
}

// Types whose hardware error means a high current between the wires.
bool HighCurrentType(int32_t type) {
  return type == kMeasResistance2WireGnd ||
         (type >= kMeasInsulation && type <= kMeasInterruption) || type == kMeasSurvey ||
         (type >= kMeasCapacitiveBalance2 && type <= kMeasSurvey2);
}

// The acquisition is stopped before the page is drawn, because the page stays until ESC and the
// control line would otherwise stay on all that time. Other keys are read and dropped.
void ShowAcquisitionError() {
  StopAcquisition();
  ClearScreen();
  DrawMarkupText(HighCurrentType(CurrentMeasRecord().Type()) ? txt::kHighCurrentInA
                                                              : txt::kAttentionExcessiveVoltageOr);
  while (GetLogicalKey() != kKeyEsc) {
  }
}

// Erases the width the previous number took before printing the new one, then takes the new width
// from where the cursor ended. A narrower text would otherwise leave remains of the old one.
void PrintCountdownValue(int32_t seconds) {
  AcquisitionCountdown& c = g_acq.countdown;
  const DrawState& draw = CurrentDrawState();
  if (c.clearWidth > 0) {
    FillRect(c.x, c.y, c.clearWidth, draw.fontHeight, kTextColourMap[draw.background & 15]);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%3ld", static_cast<long>(seconds));
  SetCursor(c.x, c.y);
  DrawString(text);
  PrintText(txt::kS779);
  c.clearWidth = CursorX() - c.x;
}

}  // namespace

int32_t AcqModeTextId(AcqMode mode) {
  for (int i = 0; i < static_cast<int>(std::size(kNamedModes)); ++i) {
    if (kNamedModes[i] == mode) return kFirstModeName + i;
  }
  return 0;
}

// Mode 98 gives its text, 96 is not in the table and gives "96", and 0 gives an empty string. A
// size of 0 or less writes nothing, not even the terminator.
void FormatAcqModeName(char* dest, int size, AcqMode mode) {
  if (size <= 0) return;
  int32_t id = AcqModeTextId(mode);
  if (id != 0) {
    std::snprintf(dest, static_cast<size_t>(size), "%s", TextOf(id));
  } else if (mode != 0) {
    std::snprintf(dest, static_cast<size_t>(size), "%ld", static_cast<long>(mode));
  } else {
    dest[0] = 0;
  }
}

// The sample-wait start is the tick of now without a pump of its own: starting and restarting
// do not wait, and the sample loops around them pump anyway.
void StartAcquisition(AcqMode mode) {
  g_acq.sampleWaitStart = GetTicksUnpumped();
  g_acq.mode = mode;
  g_acq.running = true;
  // The control line and the running flag change together here and in StopAcquisition, so that
  // AcquisitionRunning agrees with what was last requested of the hardware.
  SetControlLines(kControlAcquisition, 1);
}

void StopAcquisition() {
  g_acq.running = false;
  SetControlLines(kControlAcquisition, 0);
}

// A positive duration replaces the stored mode, so CurrentAcqMode gives kAcqSABE afterwards and
// not the mode that was measured. A duration of 0 or less leaves the mode alone.
void DischargeLine(int32_t duration) {
  if (duration > 0) {
    StartAcquisition(kAcqSABE);
    // The line needs duration / 1000 ms: the usual 300, 1000 and 3000 wait 0, 1 and 3 ms.
    SleepMs(duration / 1000);
  }
  StopAcquisition();
}

AcqMode CurrentAcqMode() {
  return g_acq.mode;
}

bool AcquisitionRunning() {
  return g_acq.running;
}

uint32_t SampleWaitStartTick() {
  return g_acq.sampleWaitStart;
}

void RestartSampleWait() {
  g_acq.sampleWaitStart = GetTicksUnpumped();
}

namespace {
constexpr uint32_t kManualSampleTicks = 10;
}  // namespace

bool ManualSampleWaitOver() {
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFFB to 5 it is
  // 10, and the wait is over.
  return GetTicksUnpumped() - g_acq.sampleWaitStart >= kManualSampleTicks;
}

void AwaitManualSample() {
  AwaitTicks(g_acq.sampleWaitStart + kManualSampleTicks);
}

bool ReadManualSample(float* out1, float* out2) {
  return CurrentSampleSource().ReadManualSample(out1, out2);
}

int32_t ReadSample(float* slot1, float* slot2, float* slot3, float* slot4, float* slot5,
                   float* slot6, float* slot7) {
  float* const slots[7] = {slot1, slot2, slot3, slot4, slot5, slot6, slot7};
  return CurrentSampleSource().ReadSample(slots);
}

// Takes samples until the wanted number is reached, after dropping the settling ones, and hands
// out the mean of the first six slots and the raw seventh slot of the final sample. It leaves the
// acquisition running on success, so the caller has to end it with StopAcquisition or
// DischargeLine.
int32_t Measure(int32_t, AcqMode mode, int32_t count, int32_t skip, float* out1, float* out2,
                float* out3, float* out4, float* out5, float* out6, float* last,
                uint16_t* taken, uint16_t* overloads) {
  // Both reductions can apply in turn: 80 becomes 20 and then 3, and the division by 5 below turns
  // that into 0, raised to one sample. A count of 240 goes to 60, 10 and then 2 samples.
  if (count >= 40) count /= 4;
  if (count >= 10) count /= 6;
  const int32_t type = CurrentMeasRecord().Type();
  if (type == kMeasQuickTest || type == kMeasInsulation || type == kMeasMurray ||
      type == kMeasKuepfmueller || type == kMeasThreePoint || type == kMeasQuickTest2) {
    count = 1;
    // A skip of 1 to 3 becomes 0 here and then means no settling sample at all, since the minimum
    // of one applies only to a skip that is not 0. A skip of 20 becomes 5 and leaves one.
    skip /= 4;
  } else if (type == kMeasCapacitance2WireGnd) {
    // Set after the reductions, so this type gets 20 / 5 = 4 samples whatever the caller asked
    // for.
    count = 20;
  }
  int32_t wanted = count / 5;
  if (wanted < 1) wanted = 1;
  int32_t skipLeft = 0;
  if (skip != 0) {
    skipLeft = skip / 5;
    if (skipLeft < 1) skipLeft = 1;
  }

  float sums[6] = {};
  float slots[7] = {};
  int32_t overloadCount = 0;
  int32_t takenCount = 0;
  UpdateCountdown();
  StartAcquisition(mode);
  int32_t status = 0;
  for (;;) {
    UpdateCountdown();
    // Cleared for each request, so that a slot the source does not fill adds 0 to the sums and not
    // the previous sample's value.
    for (float& s : slots) s = 0.0f;
    status = ReadSample(&slots[0], &slots[1], &slots[2], &slots[3], &slots[4], &slots[5],
                        &slots[6]);
    // A settling sample is turned into "none" before the overload test, so overdrive while the
    // line settles neither marks overloadSeen nor counts in overloads.
    if (skipLeft > 0 && (status == kSampleNew || status == kSampleOverdriven)) {
      --skipLeft;  // a settling sample
      status = kSampleNone;
    }
    if (status == kSampleOverdriven) g_acq.overloadSeen |= 1;
    if (status == kSampleNew || status == kSampleOverdriven) {
      ++takenCount;
      for (int i = 0; i < 6; ++i) sums[i] += slots[i];
      if (status == kSampleOverdriven) ++overloadCount;
      // Only the sample that completes the step keeps its status. If the second of four is
      // overdriven and the fourth is not, the result is kSampleNew, and the overload shows only in
      // overloads and overloadSeen.
      if (takenCount != wanted) status = kSampleNone;
    }
    if (status == kSampleHardwareError) {
      ShowAcquisitionError();
      return -kKeyEsc;
    }
    // The keys are looked at after every sample, the last one too: a step of one sample
    // without settling samples would otherwise return before an abort key was read.
    if (KeyAvailable()) {
      // A key other than ESC or START/STOP is dropped here and the step goes on.
      int32_t key = GetLogicalKey();
      if (IsAbortKey(key)) {
        // With the insulation type the acquisition is still running in its measuring mode when the
        // abort returns, so the caller must end it.
        if (type != kMeasInsulation) DischargeLine(kDischargeBeforeAbort);
        return -key;
      }
    }
    // Since wanted is at least 1, takenCount cannot be 0 in the division below. Leaving here also
    // means that status is kSampleNew or kSampleOverdriven.
    if (takenCount == wanted) break;
    if (status != kSampleNone) return status;
  }
  float* outs[6] = {out1, out2, out3, out4, out5, out6};
  for (int i = 0; i < 6; ++i) {
    if (outs[i] != nullptr) *outs[i] = sums[i] / static_cast<float>(takenCount);
  }
  if (last != nullptr) *last = slots[6];
  if (taken != nullptr) *taken = static_cast<uint16_t>(takenCount);
  if (overloads != nullptr) *overloads = static_cast<uint16_t>(overloadCount);
  return status;
}

// Measures into locals first and touches the record only after a complete step, so an aborted step
// leaves the raw area as it was. Offset 0 means "not stored" and so cannot be a destination.
int32_t MeasureIntoRecord(AcqMode mode, int32_t count, int32_t skip, const RawStep& step) {
  float outs[6] = {};
  float last = 0;
  uint16_t taken = 0;
  uint16_t overloads = 0;
  int32_t status = Measure(0, mode, count, skip, &outs[0], &outs[1], &outs[2], &outs[3],
                           &outs[4], &outs[5], &last, &taken, &overloads);
  if (status != kSampleNew && status != kSampleOverdriven) return status;
  MeasRecord& r = CurrentMeasRecord();
  for (int i = 0; i < 6; ++i) {
    if (step.out[i] != 0) r.SetF32At(step.out[i], outs[i]);
  }
  if (step.last != 0) r.SetF32At(step.last, last);
  if (step.count != 0) r.SetU16At(step.count, taken);
  if (step.overloads != 0) r.SetU16At(step.overloads, overloads);
  return status;
}

void SetCountdown(int32_t label, int32_t seconds, int32_t x, int32_t y) {
  if (label != 0) {
    SetCursor(x, y);
    PrintTextRight(label);
  }
  AcquisitionCountdown& c = g_acq.countdown;
  if (seconds > 0) {
    // Starts from a fresh struct, so that the erase width and the last elapsed second of an
    // earlier countdown do not carry over to the new place.
    c = AcquisitionCountdown{};
    c.x = x;
    c.y = y;
    c.total = seconds;
    c.startTick = GetTicks();
  } else {
    // An x of -1 is the off mark that UpdateCountdown tests. The row y is left standing, because
    // MarkOverdriven prints there even after the countdown is off.
    c.x = -1;
  }
}

void UpdateCountdown() {
  AcquisitionCountdown& c = g_acq.countdown;
  if (c.x == -1) return;
  if (c.shown == 0) {
    PrintCountdownValue(c.total);
    c.shown = 1;
    IdlePoll();
    return;
  }
  // 100 ticks make one second: 250 ticks into a countdown of 4 give 2 elapsed, and 2 is printed.
  // The number is redrawn only when the elapsed second changes.
  int32_t elapsed = static_cast<int32_t>((GetTicks() - c.startTick) / 100);
  c.shown = elapsed;
  if (elapsed != c.lastElapsed) {
    // When the total is reached the last number stays.
    if (elapsed < c.total) PrintCountdownValue(c.total - elapsed);
    c.lastElapsed = elapsed;
    IdlePoll();
  }
}

int32_t OverloadSeen() {
  return g_acq.overloadSeen;
}

void SetOverloadSeen(int32_t value) {
  g_acq.overloadSeen = value;
}

// Wipes the whole screen row of the latest countdown, label included, and writes the notice there,
// so a countdown must have been started first. overloadSeen is not cleared, so a later call marks
// again unless the caller resets it.
void MarkOverdriven() {
  if (g_acq.overloadSeen == 0) return;
  g_acq.beepRequest = kBeepOverload;
  MeasRecord& r = CurrentMeasRecord();
  r.SetFlags(static_cast<uint16_t>(r.Flags() | MeasRecord::kFlagOverdriven));
  int32_t y = g_acq.countdown.y;
  FillRectD(0, y, kScreenWidth, CurrentDrawState().fontHeight, 0);
  SetCursor(kOverdrivenX, y);
  PrintText(txt::kOverdriven732);
}

int32_t BeepRequest() {
  return g_acq.beepRequest;
}

void SetBeepRequest(int32_t request) {
  g_acq.beepRequest = request;
}

// Longer waits are rounded down to whole steps: 250 ms become two steps, 200 ms. The waiting key
// is left in the queue for the caller to read. A wait below 150 ms is not cut short by a key.
void WaitInterruptible(int32_t ms) {
  if (ms < 150) {
    SleepMs(ms);
    return;
  }
  // Each step's sleep pumps the messages, so the queue is current afterwards; asking it
  // without another pump keeps the wait at its length.
  for (int32_t step = 0; step < ms / 100; ++step) {
    if (KeyQueueCount() > 0) return;
    SleepMs(100);
  }
}

void SetSlaveRelays(int32_t setting) {
  g_acq.slaveRelays = setting;
}

int32_t SlaveRelaySetting() {
  return g_acq.slaveRelays;
}
