// pre_measurement_menu.cpp: the soft-key menu before a measurement, the voltage check and the
// open-loop instruction. Leans on acquisition, layouts, help pages and the automatic result entry.
#include "meas/pre_measurement_menu.h"

#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "gfx/text_ids.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/automatic_result_entry.h"
#include "meas/demo_readings.h"
#include "meas/layout_text.h"
#include "meas/meas_help.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"
#include "meas/result_registry.h"

namespace {

// Handles the dialogue between choosing a measurement and running it. The key loop of the menu
// returns to its caller after each change of input mode or slave, so the caller has to enter it
// again until it answers start or leave. Settings live in the current measurement record and in
// the slave's in-use state; on START/STOP they are brought into line and the input mode is also
// stored as a parameter. The voltage check then fills the six voltages of the same record, and the
// open-loop instruction picks one of three displays before waiting for an answer.
constexpr ParamId kParamSlaveType = 809;
constexpr ParamId kParamInputMode = 811;
constexpr uint32_t kSlaveTypeNone = 34;
constexpr uint32_t kSlaveTypeQdr = 1188;
constexpr uint32_t kInputNoiseProtected = 812;
constexpr uint32_t kInputHighSensitivity = 813;
// The record holds the input mode as 4 or 2, the parameter memory as 812 or 813; the start path of
// the menu translates between them.
constexpr uint16_t kInputProtected = 4;
constexpr uint16_t kInputSensitive = 2;

constexpr uint32_t kPictureSwitchOpen = 213;
constexpr uint32_t kPictureSwitchClosed = 214;
// Must stay even: the last phase has to show the closed switch with the text, and without blinking
// it is the sole phase run. A full run lasts 8 x 400 = 3200 ms.
constexpr int kBlinkPhases = 8;
constexpr int32_t kBlinkMs = 400;

constexpr struct {
  int16_t type;
  SlaveBoxPlace place;
} kBeforeSlaveBoxes[] = {
    {kMeasResistance2Wire, {252, 256, 49}},      {kMeasResistance2WireGnd, {266, 246, 36}},
    {kMeasResistanceDifference, {268, 246, 39}}, {kMeasMutualCapacitance, {252, 242, 42}},
    {kMeasCapacitance2WireGnd, {268, 247, 39}},  {kMeasCapacitiveBalance, {252, 248, 42}},
    {kMeasInsulation, {252, 248, 62}},
};

bool SlaveTypeConfigured() {
  return GetParameter(kParamSlaveType) != kSlaveTypeNone;
}

// Keeps the in-use state and the record's slave code in step; a code of 0 means no slave. The code
// is fetched after the slave is switched in.
void ToggleSlave() {
  MeasRecord& r = CurrentMeasRecord();
  if (!SlaveInUse()) {
    SetSlaveInUse(true);
    r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
  } else {
    SetSlaveInUse(false);
    r.SetSlaveCode(0);
  }
}

bool ScreenOwnsKey(int32_t type, int32_t key) {
  switch (type) {
    case kMeasInterruption:
      return key == kKeySoft2;
    case kMeasInsulation:
      return key == kKeySoft1 || key == kKeySoft2;
    case kMeasCapacitance2WireGnd:
      return key == kKeySoft1;
    default:
      return false;
  }
}

// Both rows are cleared first, so calling it with false is what wipes the text during an
// open-switch phase.
void ShowJoinInstruction(bool joined) {
  ClearLayoutLine(175);
  ClearLayoutLine(187);
  if (joined) {
    PrintTextCentredAt(160, 175, txt::kJoinTheFarEndings725);
    PrintTextCentredAt(160, 187, txt::kJoinTheFarEndings725 + 1);
  }
}

int32_t WaitForOpenLoopAnswer() {
  for (;;) {
    int32_t key = GetLogicalKey();
    if (key == kKeyPower) return kKeyEsc;
    if (key == kKeyStartStop || key == kKeyEsc || key == kKeyEnter) return key;
  }
}

}  // namespace

// A type without a table row gets picture 0, which the caller tests before drawing.
SlaveBoxPlace BeforeSlaveBox(int32_t type) {
  for (const auto& b : kBeforeSlaveBoxes) {
    if (b.type == type) return b.place;
  }
  return {0, 0, 0};
}

int32_t PreMeasurementMenu() {
  MeasRecord& r = CurrentMeasRecord();
  const int32_t type = r.Type();
  if (type == kMeasCapacitance2WireGnd) {
    if (r.SubMode() == 1) {
      DrawSoftKeyText(1, txt::k2Pole743);
      PrintTextCentredAt(160, 22, txt::kWithShortCircuitEn);
    } else if (r.SubMode() == 2) {
      DrawSoftKeyText(1, txt::kShort);
      PrintTextCentredAt(160, 22, txt::k2PoleCapacitances);
    }
  }
  DrawSoftKeyText(3, txt::kMode);
  if (type != kMeasInterruption && GetParameter(kParamSlaveType) == kSlaveTypeQdr) {
    DrawSoftKeyText(4, txt::kQdr451188);
  }
  for (;;) {
    const int32_t key = GetLogicalKey();
    if (key == kKeyHelp) {
      ShowMeasHelp();
      return kPreMeasHelp;
    }
    if (key == kKeySoft3) {
      // Any mode other than 4 becomes 4, so 2 turns into 4 and 4 into 2.
      r.SetInputMode(r.InputMode() == kInputProtected ? kInputSensitive : kInputProtected);
      return kPreMeasInputMode;
    }
    if (key == kKeySoft4 && SlaveTypeConfigured() && type != kMeasInterruption) {
      ToggleSlave();
      return kPreMeasSlaveToggle;
    }
    if (key == kKeyEsc || key == kKeyPower) return kPreMeasLeave;
    // Asked after the common keys, so a screen cannot claim HELP, F3, ESC or POWER. Keys nobody
    // claims are dropped and the loop reads on.
    if (ScreenOwnsKey(type, key)) return key;
    if (key == kKeyStartStop) {
      // A refused entry leaves before the slave code and the input mode parameter are written.
      if (!EntryLetsMeasure(OpenAutomaticResultEntry())) return kPreMeasLeave;
      break;
    }
  }
  // Taken afresh here because the slave may have been switched without F4 being pressed in this
  // menu.
  r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
  SetParameter(kParamInputMode, r.InputMode() == kInputProtected ? kInputNoiseProtected
                                                                 : kInputHighSensitivity);
  return kPreMeasStart;
}

int32_t VoltageCheck(int32_t count) {
  const AcqMode modes[3] = {kAcqVAB, kAcqVAE, kAcqVBE};
  bool overdriven = false;
  for (AcqMode mode : modes) {
    float dc = 0, ac = 0;
    int32_t status = Measure(0, mode, count, 0, &dc, &ac, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr);
    if (status < 0) return status;
    // An overdriven pair does not stop the check; the remaining pairs are still measured.
    if (status == kSampleOverdriven) overdriven = true;
  }
  // Reached after all three steps succeed, so an abort leaves the record's voltages as they were.
  MeasRecord& r = CurrentMeasRecord();
  r.SetUdcAB(ReadingOf(DemoStep::kVoltages, Quantity::kUdcAB));
  r.SetUacAB(ReadingOf(DemoStep::kVoltages, Quantity::kUacAB));
  r.SetUdcAE(ReadingOf(DemoStep::kVoltages, Quantity::kUdcAE));
  r.SetUacAE(ReadingOf(DemoStep::kVoltages, Quantity::kUacAE));
  r.SetUdcBE(ReadingOf(DemoStep::kVoltages, Quantity::kUdcBE));
  r.SetUacBE(ReadingOf(DemoStep::kVoltages, Quantity::kUacBE));
  return overdriven ? 2 : 1;
}

int32_t OpenLoopInstruction(int32_t blink) {
  const MeasRecord& r = CurrentMeasRecord();
  const bool type106 = r.Type() == kMeasResistance2WireGnd;
  // Starting position of the switch picture; the diagram function gets pointers to both values and
  // may move it.
  int32_t px = type106 ? 252 : 259;
  int32_t py = type106 ? 47 : 53;
  // The fault-location types show their own diagram first, some their whole page.
  const OpenLoopDiagramFn diagram = ResultTypeEntryOf(r.Type()).openLoopDiagram;
  if (diagram != nullptr && diagram(r.Type(), &px, &py)) {
    // nothing more to show
  } else if (SlaveInUse()) {
    SlaveBoxPlace box = BeforeSlaveBox(r.Type());
    if (box.picture != 0) DrawSlaveBox(box.picture, box.x, box.y);
    ClearLayoutLine(175);
    ClearLayoutLine(187);
    DrawMarkupText(txt::kJoinTheFarEndings798);
  } else {
    // Odd phases show the open switch without text, even ones the closed switch and the
    // instruction; a waiting key ends the blinking with the instruction shown.
    for (int phase = blink != 0 ? 1 : kBlinkPhases; phase <= kBlinkPhases; ++phase) {
      // KeyQueueCount leaves the key in the queue, so the wait after the loop still receives it.
      const bool joined = phase % 2 == 0 || KeyQueueCount() > 0;
      ShowJoinInstruction(joined);
      DrawPicture(joined ? kPictureSwitchClosed : kPictureSwitchOpen, px, py);
      // Skips the remaining phases and the pause once a key waits. In phase 3, for example, a
      // waiting key shows the closed switch at once and ends the loop.
      if (joined && phase != kBlinkPhases && KeyQueueCount() > 0) break;
      SleepMs(kBlinkMs);
    }
  }
  int32_t key = WaitForOpenLoopAnswer();
  ClearLayoutLine(175);
  ClearLayoutLine(187);
  return key;
}
