// result_screen.cpp: the result screen: the page of each measurement type, the common extras,
// the soft keys by type and mode and their keys. Leans on meas_record, result_values,
// meas_layout, meas_help, the entry editors, the parameter editor, the cable models and the
// result registry, through which the floors above draw their pages and act on SAVE, C.LIBR.
// and SETUP; the voltage page comes from the voltage screen's tables.
#include "meas/result_screen.h"

#include <cmath>

#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/screen_events.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/cable_data.h"
#include "meas/cable_models.h"
#include "meas/calibration_block.h"
#include "meas/layout_labels.h"
#include "meas/layout_text.h"
#include "meas/meas_help.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"
#include "meas/pair_survey.h"
#include "meas/result_registry.h"
#include "meas/result_values.h"
#include "meas/voltage_result_page.h"
#include "settings/parameter_editor.h"
#include "settings/settings_screens.h"
#include "ui/dialogs.h"
#include "ui/entry_editors.h"
#include "gfx/text_ids.h"

namespace {
constexpr int32_t kPictureHighVoltage = 10;
constexpr int32_t kPicture2Wire = 225;
constexpr ParamId kParamSaveWarning = 240;

constexpr float kSmallestCapacitance = 5e-10f;  // below it a balance reads "<500pF"
constexpr float kSourceVoltageLimit = 150.0f;

// ShowResult asks this for a result that is not a stored one: these types copy the cable model
// into the snapshot, the others are set back to a plain cable.
bool IsFaultLocationCode(int32_t type) {
  switch (type) {
    case kMeasOldMurray:
    case kMeasOldThreePoint:
    case kMeasOldKuepfmueller:
    case kMeasOldAcKuepfmueller:
    case kMeasMurray: case kMeasKuepfmueller: case kMeasThreePoint:
      return true;
    default:
      return false;
  }
}

// This and the four wrappers below call registry pointers without a null test, so the wiring has
// to fill the actions before a page is drawn.
void ResultShowDistances(int32_t mode, bool valid) {
  ResultActionsOf().showDistances(mode, valid);
}
void ResultShowLxRatio(int32_t x, int32_t y, float value) {
  ResultActionsOf().showLxRatio(x, y, value);
}
void ResultShowFaultyWire(int32_t x, int32_t y) { ResultActionsOf().showFaultyWire(x, y); }
void ResultClearDistances() { ResultActionsOf().clearDistances(); }
void ResultClearDistanceValue(int32_t y) { ResultActionsOf().clearDistanceValue(y); }

// The grids differ in three places: they get no disturbing-voltage box, their overdrive mark sits
// at the bottom centre, and a draw-only call answers 0 for them.
bool IsTestGrid(int32_t type) {
  return type == kMeasQuickTest || type == kMeasQualityTest || type == kMeasQuickTest2 ||
         type == kMeasQualityTest2;
}

void DrawSlaveBoxIfUsed(uint32_t picture, int32_t x, int32_t y) {
  if (CurrentMeasRecord().SlaveCode() != 0) DrawSlaveBox(picture, x, y);
}

void PrintInputModeName(int32_t x, int32_t y) {
  PrintTextAt(x, y, CurrentMeasRecord().InputMode() == 4 ? txt::kProtected : txt::kSensitive);
}

// The fill comes first because it covers the same rectangle as the frame and would wipe it.
void FramedBox(int32_t x, int32_t y, int32_t w, int32_t h) {
  FillRectD(x, y, w, h, 0);
  FrameD(x, y, w, h, 1);
}

// A capacitance of the balance and interruption pages: "<500pF" below the smallest one the
// bridge resolves.
void BalanceCapacitanceLine(int32_t y, int32_t labelId, float value) {
  if (!Present(value)) return;
  PrintLabelEquals(kResultValueX, y, labelId);
  // The comparison is strict: 3e-10 F reads "<500pF", while exactly 5e-10 F is printed as a
  // number. The label printer has already set "=", which is then exchanged for "<".
  if (value < kSmallestCapacitance) {
    ReplaceEquals('<');
    DrawString("500p");
    PrintUnit(kUnitFarad);
  } else {
    PrintValueLimited(value, kUnitFarad, NO_VALUE, NO_VALUE, 4);
  }
}

// Gates whatever is worked out from both wires. With 4e-10 F on one wire and 2e-9 F on the other,
// each still gets its own line, but ratio and differences are left out. The limit has to stay the
// one BalanceCapacitanceLine uses.
bool BothCapacitancesResolved(const MeasRecord& r) {
  return Present(r.CapAE()) && Present(r.CapBE()) && r.CapAE() >= kSmallestCapacitance &&
         r.CapBE() >= kSmallestCapacitance;
}

void PageTestLeadCalibration() {
  PrintTextAt(15, 160, txt::kCalOfTestLeads);
  DrawMeasLayout(kMeasTestLeadCalibration, 40, 50, 1, 1, 0);
  // The three values come from the lead calibration and not from the record, at y 168, 180 and
  // 192.
  const LeadResistances leads = TestLeadResistances();
  const float values[3] = {leads.a, leads.b, leads.e};
  const int32_t labels[3] = {txt::kRa, txt::kRb, txt::kRe932};
  for (int i = 0; i < 3; ++i) {
    PrintLabelEquals(240, 168 + 12 * i, labels[i]);
    PrintValue4(values[i], kUnitOhm);
  }
}

void PageResistance2Wire() {
  DrawPicture(kPicture2Wire, 40, 38);
  DrawInstrumentBox(45, 38);
  Labels2Wire(40, 38, true);
  DrawSlaveBoxIfUsed(252, 256, 42);
  // The resistance lines are printed while the argument is evaluated, so they precede the
  // distances. The answer is also true for a loop resistance that was not measured; false means a
  // printed value outside its range.
  ResultShowDistances(1, ShowLoopResistances());
}

void PageResistance2WireGnd() {
  const MeasRecord& r = CurrentMeasRecord();
  DrawMeasLayout(kMeasResistance2WireGnd, 88, 45, 1, 2, 0);
  DrawSlaveBoxIfUsed(266, 246, 36);
  const bool valid = ShowLoopResistances();
  if (Present(r.ResE())) {
    PrintLabelEquals(kResultValueX, 179, txt::kRe933);
    const float km = ResultLengthKm();
    // A record without a length gives km 0, so this test also keeps the division from running on
    // zero. With 2000 m, 30 ohms reads as 15 ohms per km.
    if (km > 0.0f) {
      PrintValueLimited(r.ResE() / km, kUnitOhmPerKm, 1.0f / km, 100000.0f / km, 4);
    } else {
      PrintValueLimited(r.ResE(), kUnitOhm, 1.0f, 10000.0f, 4);
    }
  }
  ResultShowDistances(0, valid);
}

void PageResistanceDifference() {
  const MeasRecord& r = CurrentMeasRecord();
  DrawMeasLayout(kMeasResistanceDifference, 88, 45, 1, 2, 0);
  DrawSlaveBoxIfUsed(268, 246, 39);
  // A loop resistance outside its display range ends the page here. One that was not measured
  // passes as true, and the per cent line then reads "---".
  if (!ShowLoopResistances()) return;
  const float deltaR = r.F32At(0x0DE);
  if (Present(deltaR)) {
    PrintLabelEquals(kResultValueX, 179, txt::kDeltaR);
    PrintValueLimited(deltaR, kUnitOhm, 0.001f, 100000.0f, 4);
  }
  ShowResDiffPercent(222, 200, r.ResDiff());
}

void PageInsulation(int32_t mode) {
  const MeasRecord& r = CurrentMeasRecord();
  DrawMeasLayout(kMeasInsulation, 16, 30, 1, r.SubMode() != 0 ? 4 : 2, 0);
  DrawSlaveBoxIfUsed(252, 269, 30);
  const int volts = r.I16At(MeasRecord::kInsulationTestVoltage);
  // Strictly above 100 V and in draw-only mode: the voltage changes colour and the high-voltage
  // picture takes the place of the input mode name. A stored or new result of 500 V keeps the
  // normal look.
  const bool highVoltage = mode == kResultDrawOnly && volts > 100;
  SetCursor(103, 35);
  if (highVoltage) SetTextColours(2, 15);
  PrintFormatted("%d", volts);
  PrintUnit(kUnitVolt);
  SetNormalColours();
  // Polarity 1 puts "+" at x 134 and "-" at x 178; any other value swaps the two signs.
  const bool normal = r.U16At(MeasRecord::kInsulationPolarity) == 1;
  SetCursor(134, 45);
  DrawChar(normal ? '+' : '-');
  SetCursor(178, 45);
  DrawChar(normal ? '-' : '+');
  if (highVoltage) {
    DrawPicture(kPictureHighVoltage, 5, 15);
  } else {
    PrintInputModeName(15, 35);
  }
  // A non-zero SubMode selects the two-pole labels, matching the layout variant 4 drawn above.
  ShowInsulations(r.SubMode() != 0 ? 2 : 1, 1e9f);
  if (Present(r.F32At(0x12C))) {
    ResultShowDistances(0, true);
    ShowVoltageLists();
  }
  if (Present(r.Length())) ResultShowDistances(1, true);
}

void PageMutualCapacitance() {
  DrawMeasLayout(kMeasMutualCapacitance, 0, 40, 1, 3, 0);
  PrintInputModeName(15, 50);
  DrawSlaveBoxIfUsed(252, 240, 72);
  // Kind 1 prints no "with short circuit" heading here, because ShowCapacitances leaves it out for
  // the mutual capacitance type.
  ResultShowDistances(2, ShowCapacitances(1));
}

void PageCapacitance2WireGnd() {
  const MeasRecord& r = CurrentMeasRecord();
  // SubMode chooses the diagram here and is handed to ShowCapacitances as the kind below, so
  // picture, heading and labels agree. SubMode 2 gives variant 4, 3 gives variant 5, and the rest
  // give variant 3.
  const int variant = r.SubMode() == 2 ? 4 : r.SubMode() == 3 ? 5 : 3;
  DrawMeasLayout(kMeasCapacitance2WireGnd, 16, 35, 1, variant, 0);
  PrintInputModeName(15, 40);
  DrawSlaveBoxIfUsed(252, 269, 22);
  ResultShowDistances(3, ShowCapacitances(r.SubMode()));
}

void PageCapacitiveBalance(int32_t type) {
  const MeasRecord& r = CurrentMeasRecord();
  const bool physical = type == kMeasCapacitiveBalance;
  const int32_t aeLabel = physical ? txt::kCaE : txt::kCae952;
  const int32_t beLabel = physical ? txt::kCbE : txt::kCbe953;
  DrawMeasLayout(type, 88, 45, 1, 2, 0);
  DrawSlaveBoxIfUsed(252, 248, 42);
  const bool both = BothCapacitancesResolved(r);
  if (both) {
    ResultShowLxRatio(255, 125, r.CapRatio());
    // Equal capacitances count as CaE the larger.
    const bool aeLarger = r.CapAE() >= r.CapBE();
    // The larger side is printed first and its "=" becomes ">". With CapAE at 3 nF and CapBE at 2
    // nF the line is the a-label, ">", the b-label.
    PrintLabelEquals(kResultValueX, 155, aeLarger ? aeLabel : beLabel);
    ReplaceEquals('>');
    PrintText(aeLarger ? beLabel : aeLabel);
  }
  BalanceCapacitanceLine(167, aeLabel, r.CapAE());
  BalanceCapacitanceLine(179, beLabel, r.CapBE());
  // The single lines above appear in either case; the differences need two resolved values, as a
  // side that reads "<500pF" has no usable number.
  if (!both) return;
  if (Present(r.CapDiff())) {
    PrintLabelEquals(kResultValueX, 191, txt::kDeltaC);
    PrintValueLimited(r.CapDiff(), kUnitFarad, NO_VALUE, NO_VALUE, 4);
  }
  if (Present(r.CapUnbalance())) {
    PrintLabelEquals(kResultValueX, 203, txt::kDeltaC);
    if (std::isfinite(r.CapUnbalance())) {
      PrintFormatted("%.1f%%", static_cast<double>(r.CapUnbalance()));
    } else {
      DrawString("---");  // out of a division by zero
    }
  }
}

void PageInterruption(int32_t type) {
  const MeasRecord& r = CurrentMeasRecord();
  const bool physical = type == kMeasInterruption;
  DrawMeasLayout(type, 96, 45, 1, 2, r.WireFlag() == 0 ? 1 : 0);
  const bool both = BothCapacitancesResolved(r);
  // Ratio, faulty wire and the distances at the end all depend on this one answer; an unresolved
  // side leaves just the capacitance lines.
  if (both) {
    ResultShowLxRatio(255, 130, r.CapRatio());
    ResultShowFaultyWire(290, 150);
  }
  BalanceCapacitanceLine(167, physical ? txt::kCaE : txt::kCae952, r.CapAE());
  BalanceCapacitanceLine(179, physical ? txt::kCbE : txt::kCbe953, r.CapBE());
  if (both) ResultShowDistances(4, true);
}

void DrawResultPage(int32_t mode) {
  const MeasRecord& r = CurrentMeasRecord();
  const int32_t type = r.Type();
  // The test grids and the fault-location pages come from the floors that own them.
  if (const ResultPageFn page = ResultTypeEntryOf(type).page) {
    // A registered page replaces the case below completely, so giving a type an entry in the
    // registry switches off its drawing here. Title, extras and soft keys still come from
    // ShowResult.
    page(mode);
    return;
  }
  switch (type) {
    case kMeasVoltage:
      DrawVoltageResultPage(mode != kResultStored);
      // ShowResult leaves the title out for this type, so it is printed with the page in all
      // modes.
      PrintTextCentredAt(160, 9, MeasTypeTitle(type));
      break;
    case kMeasTestLeadCalibration: PageTestLeadCalibration(); break;
    case kMeasResistance2Wire: PageResistance2Wire(); break;
    case kMeasResistance2WireGnd: PageResistance2WireGnd(); break;
    case kMeasResistanceDifference: PageResistanceDifference(); break;
    case kMeasInsulation: PageInsulation(mode); break;
    case kMeasMutualCapacitance: PageMutualCapacitance(); break;
    case kMeasCapacitance2WireGnd: PageCapacitance2WireGnd(); break;
    case kMeasCapacitiveBalance:
    case kMeasCapacitiveBalance2:
      PageCapacitiveBalance(type);
      break;
    case kMeasInterruption:
    case kMeasInterruption2:
      PageInterruption(type);
      break;
    case kMeasSurvey:
    case kMeasSurvey2:
      ShowSurveyResult(mode);
      break;
    default:  // 115 and the codes no screen makes: the title only
      break;
  }
}

// SAVE and SETUP share F1. ResultSoftKeysFor sets at most one of them, since the stored branch
// returns before save is set.
void DrawResultSoftKeys(const ResultSoftKeys& keys) {
  if (keys.save) DrawSoftKeyText(1, txt::kSave);
  if (keys.setup) DrawSoftKeyText(1, txt::kSetup277);
  if (keys.temperature) DrawSoftKeyText(2, txt::kTemp712);
  if (keys.length) DrawSoftKeyText(3, txt::kLength);
  if (keys.library) DrawSoftKeyText(4, txt::kCLibr);
}

// Blocks for two seconds and then clears the whole screen, so it has to run before the page is
// drawn.
void DisturbingVoltageBox() {
  FramedBox(30, 98, 260, 30);
  PrintTextCentredAt(160, 100, txt::kDisturbingVoltageOnThe);
  PrintTextCentredAt(160, 115, txt::kMayBeInaccurate);
  SleepMs(2000);
  ClearScreen();
}

bool ShowsDisturbingVoltageBox(const MeasRecord& r) {
  const int32_t type = r.Type();
  return r.Flags() != 0 && type != kMeasVoltage && !IsTestGrid(type);
}

// The marking has to precede the editor, which shows the settings in the state it finds them; the
// parameters are loaded again once the view is closed.
void ViewStoredSetup() {
  ResultActionsOf().markResultSetup();
  EditMeasurementSettings(kViewOnly);
  LoadParameters(false);
}

// True when leaving is confirmed (or needs no confirmation).
bool MayAbandon(bool saved) {
  if (saved || GetParameter(kParamSaveWarning) == 0) return true;
  const int32_t key = ConfirmDiscard();
  // The power key counts as yes, otherwise the result loop would go on while the instrument is
  // being switched off. NO is the one answer that keeps the result, and the caller must then
  // redraw, because the question has cleared the screen.
  return key == kKeySoft3 || key == kKeyPower;
}

}  // namespace

// Starts with no key set, which is also the answer for draw-only mode. ShowResult both draws from
// this answer and tests it on a key press, so a key that is not shown does nothing.
ResultSoftKeys ResultSoftKeysFor(int32_t mode) {
  const MeasRecord& r = CurrentMeasRecord();
  ResultSoftKeys keys;
  if (mode == kResultStored) {
    // ShowResult has already set the kind of snapshots below version 2 to none, so those offer no
    // C.LIBR.
    const uint16_t kind = CurrentCableSnapshot().Kind();
    keys.library = (kind == CableSnapshot::kKindMultiSection ||
                    kind == CableSnapshot::kKindLoaded);
    keys.setup = r.Type() != kMeasTestLeadCalibration;
    return keys;
  }
  if (mode != kResultNew) return keys;
  keys.save = true;
  switch (r.Type()) {
    case kMeasResistance2WireGnd:
    case kMeasInsulation:
      keys.length = true;
      break;
    case kMeasMutualCapacitance:
    case kMeasInterruption:
    case kMeasInterruption2:
      keys.length = true;
      keys.library = true;
      break;
    case kMeasVoltage:
    case kMeasOldResistanceDifference:
    case kMeasUntitled101:
    case kMeasQuickTest:
    case kMeasQualityTest:
    case kMeasTestLeadCalibration:
    case kMeasResistanceDifference:
    case kMeasCapacitiveBalance:
    case kMeasSurvey:
    case kMeasQuickTest2:
    case kMeasQualityTest2:
    case kMeasCapacitiveBalance2:
    case kMeasSurvey2:
      break;
    // A type not listed above gets all the cable keys, so a new code that should not offer them
    // needs its own case.
    default:
      keys.library = true;
      keys.length = true;
      // Temperature is offered while no length is held: with 1200 m entered F2 disappears, and it
      // returns once the length is cleared. A loaded cable without a length therefore shows F2 and
      // F4 but no F3.
      keys.temperature = !Present(r.Length());
      break;
  }
  // A multi-section or loaded cable carries its own lengths.
  if (MeasuredCableModel() != kPlainCable) keys.length = false;
  return keys;
}

void ShowResultExtras() {
  const MeasRecord& r = CurrentMeasRecord();
  const int32_t type = r.Type();
  bool lists = false;
  // The voltage type is left out; for the other types a non-zero flag both draws the mark and
  // brings up the voltage lists.
  if (r.Flags() != 0 && type != kMeasVoltage) {
    if (IsTestGrid(type)) {
      FramedBox(110, 187, 100, 17);
      PrintTextCentredAt(160, 190, txt::kOverdriven733);
    } else {
      FramedBox(2, 121, 100, 17);
      PrintTextCentredAt(51, 124, txt::kOverdriven733);
    }
    lists = true;
  }
  // The range test relies on the numeric order of the type codes: a code placed between its two
  // ends becomes a bridge type too.
  const bool bridgeType = (type >= kMeasResistance2Wire && type <= kMeasRepeatedDcKuepfmueller) ||
                          type == kMeasRepeatedAcKuepfmueller || type == kMeasInterruption ||
                          type == kMeasThreePoint || type == kMeasCapacitiveBalance2 ||
                          type == kMeasInterruption2;
  if (bridgeType) {
    const float voltages[4] = {r.UdcAE(), r.UdcBE(), r.UacAE(), r.UacBE()};
    for (float v : voltages) {
      // Absent readings are skipped before the limit is tried, and the sign does not matter: -6.2
      // V brings up the lists, exactly 5 V does not. One such wire-to-earth reading is enough to
      // show both lists in full.
      if (Present(v) && std::fabs(v) > 5.0f) lists = true;
    }
  }
  if (lists) ShowVoltageLists();
  // Survey pages can still get the mark above, but never the source voltage lines.
  if (type == kMeasSurvey || type == kMeasSurvey2) return;
  if (Present(r.FaultEmfA())) {
    PrintLabelEquals(150, 202, txt::kVaE);
    // NO_VALUE as the lower bound leaves the range open downwards; 500 V is the top.
    PrintVoltage(r.FaultEmfA(), NO_VALUE, 500.0f, 9);
  }
  if (Present(r.FaultEmfB())) {
    PrintLabelEquals(150, 214, txt::kVbE);
    PrintVoltage(r.FaultEmfB(), NO_VALUE, 500.0f, 9);
  }
}

// The header's default arguments are evaluated at the call, so the event carries the place that
// asked and not this function.
int32_t ConfirmDiscard(const char* file, int line) {
  ScreenEvent event;
  event.kind = ScreenEventKind::Dialog;
  event.label = txt::kUnsavedResultsWillBe;
  event.file = file;
  event.line = line;
  NoteScreenEvent(event);
  ClearScreen();
  ClearSoftKeys();
  DrawSoftKeyText(3, txt::kYes);
  DrawSoftKeyText(4, txt::kNo);
  PrintTextCentredAt(160, 100, txt::kUnsavedResultsWillBe);
  PrintTextCentredAt(160, 115, txt::kContinue);
  // Other keys, ESC among them, are ignored until one of the three answers comes.
  for (;;) {
    const int32_t key = GetLogicalKey();
    // The power key ends the question as it ends every loop: the result is left.
    if (key == kKeySoft3 || key == kKeySoft4 || key == kKeyPower) return key;
  }
}

// The lines of the F3 length entry: "LENGTH=" at (120, 143), the field at (126, 155) and its
// "m" at (171, 155).
constexpr int32_t kLengthEntryX = 120, kLengthEntryY = 143;
// From (120, 143) the box reaches x 177 and y 166, which takes in the label row and the field row
// with its unit at x 171.
constexpr int32_t kLengthEntryWidth = 57, kLengthEntryHeight = 23;

void EnterResultLength() {
  MeasRecord& r = CurrentMeasRecord();
  // The entry takes the place of the whole block of distance lines: a fixed box would cut
  // their labels in the longer languages and leave the lower lines beside the field.
  ResultClearDistances();
  // The entry's own two lines, label and field with its unit, whatever stood there.
  FillRectD(kLengthEntryX, kLengthEntryY, kLengthEntryWidth, kLengthEntryHeight, 0);
  SetCursor(120, 143);
  PrintText(txt::kLength);
  DrawChar('=');
  PrintTextAt(171, 155, txt::kM);
  // Typing nothing or cancelling both clear the length, so the entry starts empty.
  const int32_t x = Present(r.Length()) ? 126 : 125;
  // The start value is the "no value" marker, and the same marker comes back when nothing was
  // entered.
  const int32_t length = EditInt16(kNoValue16, 0, 1, 32000, x, 155);
  // The marker must be turned into NO_VALUE, or it would count as a length in metres. An entry of
  // 1500 is stored as 1500 m, and the next redraw shows the per-km values with 1.5 km.
  r.SetLength(length == kNoValue16 ? NO_VALUE : static_cast<float>(length));
}

// The record is prepared once, then the outer loop draws the page and the inner loop reads keys
// until one of them asks for a redraw or leaves. Work that must not be repeated belongs before the
// loop.
int32_t ShowResult(int32_t mode) {
  MeasRecord& r = CurrentMeasRecord();
  const ResultActions& actions = ResultActionsOf();
  const int32_t type = r.Type();
  if (mode == kResultStored) {
    CableSnapshot& snapshot = CurrentCableSnapshot();
    // With its kind removed, an older snapshot offers no cable view in ResultSoftKeysFor.
    if (snapshot.Version() < 2) snapshot.SetKind(CableSnapshot::kKindNone);
  } else {
    if (IsFaultLocationCode(type)) {
      CopyCableModelToSnapshot();
    } else {
      // Going back to the plain cable also keeps the length key available, since ResultSoftKeysFor
      // drops it for other cable models.
      SetMeasuredCableModel(kPlainCable);
    }
    // Placed before the loop because each redraw would otherwise correct the values again.
    if (mode == kResultNew) actions.applyCorrections();
  }
  // Runs in all modes, stored results included. A source voltage of -180 V becomes "no value", and
  // ShowResultExtras then skips its line.
  if (r.Variant() == 0) {
    if (std::fabs(r.FaultEmfA()) > kSourceVoltageLimit) r.SetFaultEmfA(NO_VALUE);
    if (std::fabs(r.FaultEmfB()) > kSourceVoltageLimit) r.SetFaultEmfB(NO_VALUE);
  }

  bool saved = false;
  bool warned = false;
  for (;;) {
    // Draw-only mode paints over what is already on the display, so it neither clears nor shows
    // the warning box.
    if (mode != kResultDrawOnly) {
      ClearScreen();
      if (!warned && ShowsDisturbingVoltageBox(r)) {
        // Set once per call, so that returning from help or an entry does not cost the two seconds
        // again.
        warned = true;
        DisturbingVoltageBox();
      }
    }
    if (type < kMeasFirstCode || type > kMeasLastCode) {
      PrintTextCentredAt(160, 9, txt::kError);
      return 0;
    }
    DrawResultPage(mode);
    // Covers new and draw-only mode; a stored voltage result goes on to the extras and the key
    // loop below.
    if (type == kMeasVoltage && mode != kResultStored) {
      // The voltage screen keeps the keys.
      DrawSoftKeyText(1, txt::kSave);
      return 0;
    }
    // Draw-only mode ends before the title, the extras and the soft keys.
    if (mode == kResultDrawOnly) return IsTestGrid(type) ? 0 : 1;
    if (type != kMeasInsulation && type != kMeasMutualCapacitance && type != kMeasVoltage) {
      PrintTextCentredAt(160, 9, MeasTypeTitle(type));
    }
    ShowResultExtras();
    // Worked out anew on each pass, because a length entry or the cable menu can change which keys
    // apply.
    const ResultSoftKeys keys = ResultSoftKeysFor(mode);
    DrawResultSoftKeys(keys);

    bool redraw = false;
    while (!redraw) {
      const int32_t key = GetLogicalKey();
      switch (key) {
        case kKeyHelp:
          ShowMeasHelp();
          redraw = true;
          break;
        case kKeySoft1:
          if (keys.save) {
            // Answers 0 and 1 leave the flag as it is, so leaving an unsaved result still asks.
            if (actions.saveResult(0) == 2) saved = true;
            redraw = true;
          } else if (keys.setup) {
            ViewStoredSetup();
            redraw = true;
          }
          break;
        case kKeySoft2:
          if (keys.temperature) {
            // The old value with its unit reaches past the entry field.
            ResultClearDistanceValue(167);
            EditParameterField(FindParameter(kParamCableTemperature), 150, 167, kKeyEnter);
            redraw = true;
          }
          break;
        case kKeySoft3:
          if (keys.length) {
            EnterResultLength();
            redraw = true;
          }
          break;
        case kKeySoft4:
          if (keys.library && mode == kResultNew) {
            actions.resultCableMenu();
            // The copy follows the menu so that the snapshot holds the cable model as the menu
            // left it.
            CopyCableModelToSnapshot();
            redraw = true;
          } else if (keys.library) {
            // The library key is set in stored mode for the multi-section and loaded kinds alone,
            // so no other kind is passed on.
            actions.showSnapshotView(CurrentCableSnapshot().Kind());
            redraw = true;
          }
          break;
        case kKeyStartStop:
          if (mode == kResultNew) {
            // 27 tells the caller to start a new measurement; START/STOP has no effect on a stored
            // result.
            if (MayAbandon(saved)) return 27;
            redraw = true;
          }
          break;
        case kKeyEsc:
          // A stored result leaves at once, as the mode is tested before the question can be
          // asked.
          if (mode != kResultNew || MayAbandon(saved)) return 1;
          redraw = true;
          break;
        case kKeyPower:
          // Power leaves without a question, even with an unsaved result.
          return 1;
        default:
          break;
      }
    }
  }
}
