// test_start_menu.cpp: the start page of the automatic tests with its MODE and slave keys.
// Leans on meas_layout, meas_record, param_memory, key_input, the help page and the
// automatic result entry of the result store.
#include "sequences/test_start_menu.h"

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "gfx/markup_text.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/automatic_result_entry.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"
#include "meas/layout_text.h"
#include "ui/dialogs.h"
#include "gfx/text_ids.h"

namespace {
// Runs the page shown before an automatic test and keeps the record, the parameters and the slave
// state in step with its keys. EnterTestSequence sets the record's type and the starting input
// mode; RunTestStartMenu then draws the page, waits for a key and draws again after each change.
// The slave code is copied into the record from the current slave state on drawing and on
// switching.
constexpr ParamId kParamSlaveType = 809;
constexpr ParamId kParamInputMode = 811;
constexpr uint32_t kSlaveNone = 34;
constexpr uint32_t kSlaveQdr = 1188;
constexpr uint32_t kInputNoiseProtected = 812;
constexpr uint32_t kInputHighSensitivity = 813;
constexpr uint16_t kProtected = 4;
constexpr uint16_t kSensitive = 2;
constexpr int32_t kRelaysCapacitance = 9;

bool SlaveTypeConfigured() { return GetParameter(kParamSlaveType) != kSlaveNone; }

void DrawStartPage(const TestSequenceSetup& s) {
  const int variant = s.quality && SlaveInUse() ? 0 : 1;
  DrawMeasLayout(s.title, s.gridX, s.gridY, 0, variant, 0);
  DrawSoftKeyText(3, txt::kMode);
  // Without a configured slave type the page is complete here, and the record's slave code is left
  // as it was; the key loop ignores F4 under the same condition.
  if (!SlaveTypeConfigured()) return;
  MeasRecord& r = CurrentMeasRecord();
  r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
  if (GetParameter(kParamSlaveType) == kSlaveQdr) DrawSoftKeyText(4, txt::kQdr451188);
  if (!SlaveInUse()) return;
  DrawTestSlaveBox();
  if (s.quality) {
    ClearLayoutLine(175);
    ClearLayoutLine(187);
    DrawMarkupText(txt::kJoinTheFarEndings1163);
  }
}

// Record and parameter 811 are written together so that they cannot disagree; a mode other than
// kProtected is stored as high sensitivity.
void SetInputMode(uint16_t mode) {
  CurrentMeasRecord().SetInputMode(mode);
  SetParameter(kParamInputMode,
               mode == kProtected ? kInputNoiseProtected : kInputHighSensitivity);
}

}  // namespace

void EnterTestSequence(int32_t type) {
  CurrentMeasRecord().SetType(static_cast<int16_t>(type));
  SetInputMode(kProtected);
}

void DrawTestSlaveBox() {
  if (SlaveInUse()) DrawSlaveBox(254, 264, 30);
}

bool RunTestStartMenu(const TestSequenceSetup& s) {
  for (;;) {
    DrawStartPage(s);
    bool redraw = false;
    while (!redraw) {
      const int32_t key = GetLogicalKey();
      switch (key) {
        case kKeyHelp:
          ShowHelpPage(0, s.help);
          redraw = true;
          break;
        case kKeySoft3:
          // A toggle with a default: whatever is not kProtected goes back to kProtected.
          SetInputMode(CurrentMeasRecord().InputMode() == kProtected ? kSensitive : kProtected);
          redraw = true;
          break;
        case kKeySoft4:
          if (SlaveTypeConfigured()) {
            SetSlaveInUse(!SlaveInUse());
            CurrentMeasRecord().SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
            redraw = true;
          }
          break;
        case kKeyEsc:
        case kKeyPower:
          return false;
        case kKeyStartStop:
          // The result entry is opened only at START, and before the relays are touched, so a
          // refusal leaves them alone and looks like ESC to the caller.
          if (!EntryLetsMeasure(OpenAutomaticResultEntry())) return false;
          // Only the quick test switches the slave relays here; for the quality test they stay as
          // they are.
          if (!s.quality && SlaveInUse()) SetSlaveRelays(kRelaysCapacitance);
          return true;
        default:
          break;
      }
    }
  }
}
