// fault_result_pages.cpp: the result pages of types 112, 113 and 120, the stored-setup marks
// and the open-loop diagrams. Leans on the three screens' layouts, the distance lines, the
// value lists of the result screen and the parameter memory.
#include "fault/fault_result_pages.h"

#include "fault/distance_display.h"
#include "fault/kupfmuller_screen.h"
#include "fault/kupfmuller_statistics.h"
#include "fault/murray_screen.h"
#include "fault/three_point_screen.h"
#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "kernel/param_memory.h"
#include "meas/layout_labels.h"
#include "meas/layout_text.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"
#include "meas/result_values.h"
#include "gfx/text_ids.h"

namespace {

// One present value is enough here, whereas KupfmullerLayout draws its sources only when both are
// there.
bool AnySource(const MeasRecord& r) { return Present(r.FaultEmfA()) || Present(r.FaultEmfB()); }

// Draws the diagram first, then the boxes over it, then the values. A nonzero wire flag adds 1000
// to the slave picture's number, so 252 becomes 1252; a present source value switches to 269 or
// 1269 at a slightly different place.
void PageMurray() {
  const MeasRecord& r = CurrentMeasRecord();
  const bool b = r.WireFlag() != 0;
  MurrayLayout(9, 40, 30, 3);
  DrawInstrumentBox(45, 34);
  if (r.SlaveCode() != 0) {
    if (!AnySource(r)) {
      DrawSlaveBox(b ? 1252 : 252, 260, 38);
    } else {
      DrawSlaveBox(b ? 1269 : 269, 255, 38);
    }
  }
  ShowLxRatio(255, 104, r.LxRatio());
  ShowFaultyWire(290, 122);
  // The argument is evaluated before the call, so the resistance list runs before the distance
  // block starts, and its answer becomes the block's valid flag.
  ShowDistances(kDistanceResistance, ShowFaultResistances());
}

void PageKupfmuller() {
  const MeasRecord& r = CurrentMeasRecord();
  // Has to come first, because the layout clears the whole screen. State 3 without both source
  // values gives the joined loop with the length arrows; the phase argument has no effect here, as
  // only state 1 reads it.
  KupfmullerLayout(9, 32, 30, 3, 0);
  FillRectD(32, 33, 56, 81, 0);
  DrawInstrumentBox(37, 30);
  // The slave's leads start on the switch's contacts, not beyond the picture.
  if (r.SlaveCode() != 0) DrawSlaveBox(274, 258, 28);
  ShowLxRatio(255, 104, r.LxRatio());
  // Unlike the Murray and 3-point pages, a false answer leaves the distance block out altogether
  // instead of being passed on as valid = false.
  if (ShowFaultResistances()) ShowDistances(kDistanceResistance, true);
}

void PageThreePoint() {
  const MeasRecord& r = CurrentMeasRecord();
  const bool b = r.WireFlag() != 0;
  // Picture and label state change together: 216 or 1216 goes with state 3 when no source value is
  // present, 275 or 1275 with state 4 once one is. Changing one alone would pair the labels with
  // the wrong diagram.
  if (!AnySource(r)) {
    DrawPicture(b ? 1216 : 216, 40, 30);
    Labels3Point(40, 30, 3);
  } else {
    DrawPicture(b ? 1275 : 275, 40, 30);
    Labels3Point(40, 30, 4);
  }
  DrawInstrumentBox(45, 27);
  // The 3-point slave of the result page: three leads on the rows of c, b and a.
  if (r.SlaveCode() != 0) DrawSlaveBox(276, 272, 27);
  ShowLxRatio(255, 104, r.LxRatio());
  ShowFaultyWire(290, 122);
  ShowDistances(kDistanceResistance, ShowFaultResistances());
}

constexpr ParamId kParamInputMode = 811;
constexpr ParamId kParamSlaveSwitch = 1188;
constexpr ParamId kParamMethod = 814;
constexpr ParamId kParamVoltage = 820;
constexpr ParamId kParamPolarity = 824;
constexpr ParamId kParamRange = 827;
constexpr ParamId kParamAcDc = 1192;
constexpr ParamId kParamCableName = kParamCableType;
constexpr ParamId kParamDiameter = kParamWireDiameter;
constexpr ParamId kParamGroundCapacitance = kParamWireToGroundCapacitance;
constexpr ParamId kParamMaterial = kParamWireMaterial;
constexpr ParamId kParamLength = kParamCableLength;
constexpr ParamId kParamTemperature = kParamCableTemperature;

constexpr uint32_t kHidden = static_cast<uint32_t>(AccessLevel::Hidden);
constexpr uint32_t kReadOnly = static_cast<uint32_t>(AccessLevel::ReadOnly);

// Walks the list up to its closing 0, so a list handed in must end with one; without it the loop
// would read past the array.
void ShowReadOnly(const ParamId* ids) {
  for (; *ids != 0; ++ids) SetParameterLevel(*ids, kReadOnly);
}

// The cable parameters a stored result of the type was computed with: with a length the
// length only, without it the cable data the distances came from.
void ShowCableSetup(const MeasRecord& r) {
  static constexpr ParamId kLengthOnly[] = {kParamLength, 0};
  static constexpr ParamId kResistanceCable[] = {kParamCableName, kParamDiameter, kParamMaterial,
                                                 kParamWireResistance, kParamTemperature, 0};
  static constexpr ParamId kMutualCable[] = {kParamCableName, kParamDiameter, kParamMaterial,
                                             kParamMutualCapacitance, 0};
  static constexpr ParamId kBothCapacitances[] = {kParamCableName, kParamDiameter,
                                                  kParamMaterial, kParamMutualCapacitance,
                                                  kParamGroundCapacitance, 0};
  static constexpr ParamId kGroundCable[] = {kParamCableName, kParamDiameter, kParamMaterial,
                                             kParamGroundCapacitance, 0};
  const bool withLength = Present(r.Length());
  // Once a length is stored, the return after this switch skips the cable data even for a type
  // that the switch does not name.
  if (withLength) {
    switch (r.Type()) {
      case kMeasLoopResistance:
      case kMeasUntitled14:
      case kMeasOldMurray:
      case kMeasOldThreePoint:
      case kMeasOldKuepfmueller:
      case kMeasOldAcKuepfmueller:
      case kMeasResistance2Wire:
      case kMeasResistance2WireGnd:
      case kMeasInsulation:
      case kMeasMutualCapacitance:
      case kMeasCapacitance2WireGnd:
      case kMeasMurray:
      case kMeasKuepfmueller:
      case kMeasRepeatedDcKuepfmueller:
      case kMeasRepeatedAcKuepfmueller:
      case kMeasInterruption:
      case kMeasThreePoint:
      case kMeasInterruption2:
        ShowReadOnly(kLengthOnly);
        break;
      default:
        break;
    }
    return;
  }
  // Without a length, kMeasInsulation and kMeasUntitled14 fall to the default and show no cable
  // parameter, although both are named in the switch above.
  switch (r.Type()) {
    case kMeasLoopResistance:
    case kMeasOldMurray:
    case kMeasOldThreePoint:
    case kMeasOldKuepfmueller:
    case kMeasOldAcKuepfmueller:
    case kMeasResistance2Wire:
    case kMeasResistance2WireGnd:
    case kMeasMurray:
    case kMeasKuepfmueller:
    case kMeasRepeatedDcKuepfmueller:
    case kMeasRepeatedAcKuepfmueller:
    case kMeasThreePoint:
      ShowReadOnly(kResistanceCable);
      break;
    case kMeasMutualCapacitance:
      ShowReadOnly(kMutualCable);
      break;
    case kMeasCapacitance2WireGnd:
      ShowReadOnly(kBothCapacitances);
      break;
    case kMeasInterruption:
    case kMeasInterruption2:
      ShowReadOnly(kGroundCable);
      break;
    default:
      break;
  }
}

}  // namespace

void DrawFaultLocationPage(int32_t) {
  switch (CurrentMeasRecord().Type()) {
    case kMeasMurray: PageMurray(); break;
    case kMeasKuepfmueller: PageKupfmuller(); break;
    case kMeasThreePoint: PageThreePoint(); break;
    default: break;
  }
}

// The 1 is kDistanceResistance. The statistics run while the argument is evaluated, ahead of the
// distances, and their answer is passed on as valid.
void DrawRepeatedKupfmullerPage(int32_t) {
  ShowDistances(1, ShowKupfmullerResultValues(CurrentMeasRecord().Flags()));
}

// Works from the general to the particular, and the order matters: first a common level for each
// setting, then the exceptions of the type, last the cable parameters. Some parameter values are
// overwritten from the record too, so that the list shows what the result was measured with.
void MarkResultSetup() {
  const MeasRecord& r = CurrentMeasRecord();
  const int32_t type = r.Type();
  SetParameterLevel(kParamInputMode, kReadOnly);
  SetParameterLevel(kParamSlaveSwitch, kReadOnly);
  SetParameter(kParamSlaveSwitch, r.SlaveCode());
  const ParamId hidden[] = {kParamMethod, kParamVoltage, kParamPolarity, kParamRange, kParamAcDc};
  for (ParamId id : hidden) SetParameterLevel(id, kHidden);

  switch (type) {
    case kMeasVoltage:
      SetParameterLevel(kParamInputMode, kHidden);
      SetParameterLevel(kParamSlaveSwitch, kHidden);
      break;
    case kMeasRepeatedDcKuepfmueller:
    case kMeasRepeatedAcKuepfmueller:
    case kMeasSurvey:
      SetParameterLevel(kParamSlaveSwitch, kHidden);
      break;
    case kMeasInterruption:
      SetParameterLevel(kParamSlaveSwitch, kHidden);
      SetParameterLevel(kParamMethod, kReadOnly);
      SetParameter(kParamMethod, r.SubMode() != 0 ? 819 : 818);
      break;
    case kMeasInsulation: {
      SetParameter(kParamMethod, r.SubMode() != 0 ? 816 : 815);
      const int volts = r.I16At(MeasRecord::kInsulationTestVoltage);
      SetParameterLevel(kParamVoltage, kReadOnly);
      // For example, 250 selects 822; a stored value other than 500 or 250, including 0, falls to
      // 821.
      SetParameter(kParamVoltage, volts == 500 ? 823 : volts == 250 ? 822 : 821);
      SetParameterLevel(kParamPolarity, kReadOnly);
      SetParameter(kParamPolarity, r.U16At(MeasRecord::kInsulationPolarity) != 0 ? 825 : 826);
      break;
    }
    case kMeasCapacitance2WireGnd: {
      SetParameterLevel(kParamMethod, kReadOnly);
      const int32_t sub = r.SubMode();
      // Submodes 1 to 3 map onto the values 815 to 817, for example 2 onto 816. Another submode
      // leaves the parameter's previous value standing, still marked read-only.
      if (sub >= 1 && sub <= 3) SetParameter(kParamMethod, static_cast<uint32_t>(814 + sub));
      break;
    }
    default:
      break;
  }

  const ParamId cable[] = {kParamCableName, kParamDiameter, kParamWireResistance,
                           kParamMutualCapacitance, kParamGroundCapacitance, kParamMaterial,
                           kParamLength, kParamTemperature};
  // All eight are hidden before the snapshot is looked at, so the early return below leaves the
  // temperature as the only visible one of them.
  for (ParamId id : cable) SetParameterLevel(id, kHidden);
  const CableSnapshot& snapshot = CurrentCableSnapshot();
  // The kind counts only from snapshot version 2 on; a lower version goes on to ShowCableSetup
  // like a plain cable, whatever its kind says.
  if (snapshot.Version() >= 2 && (snapshot.Kind() == CableSnapshot::kKindMultiSection ||
                                  snapshot.Kind() == CableSnapshot::kKindLoaded)) {
    // A multi-section or loaded cable keeps its own data: only the temperature applies.
    SetParameterLevel(kParamTemperature, kReadOnly);
    return;
  }
  ShowCableSetup(r);
}

// The switch position is written only for Murray without a slave. The Kuepfmueller types and the
// default answer false without touching the pointers, so the caller then still holds its own
// earlier values.
bool DrawOpenLoopDiagram(int32_t type, int32_t* switchX, int32_t* switchY) {
  const MeasRecord& r = CurrentMeasRecord();
  switch (type) {
    case kMeasOldAcKuepfmueller:
    case kMeasKuepfmueller:
    case kMeasAcKuepfmueller:
      // State 1 with phase 0 makes the layout print its own far-end instruction. The title follows
      // the record's type, not the type passed in.
      KupfmullerLayout(14, 40, 80, 1, 0);
      return false;
    case kMeasMurray:
      MurrayLayout(9, 40, 55, 1);
      if (r.SlaveCode() != 0) {
        DrawSlaveBox(252, 256, 63);
        ClearLayoutLine(175);
        ClearLayoutLine(187);
        DrawMarkupText(txt::kJoinTheFarEndings798);
        return true;
      }
      *switchX = 256;
      *switchY = 67;
      return false;
    case kMeasThreePoint:
      ThreePointLayout(14, 40, 60, false);
      ProductName(45, 55);
      if (r.SlaveCode() != 0) DrawSlaveBox(254, 256, 64);
      PrintTextCentredAt(160, 214, txt::kContinueWithStartStop);
      return true;
    default:
      return false;
  }
}
