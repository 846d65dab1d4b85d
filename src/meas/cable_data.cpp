// cable_data.cpp: the cable model in use, the save slots, the CABLE DATA screen and its
// actions, the cable summary line. Leans on wire_resistance, the parameter editor, gfx, the
// measurement record and the setup store seam.
#include "meas/cable_data.h"

#include <cstdio>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "kernel/param_memory.h"
#include "meas/meas_record.h"
#include "meas/meas_state.h"
#include "meas/user_cable_store.h"
#include "meas/wire_resistance.h"
#include "settings/parameter_editor.h"
#include "gfx/text_ids.h"

namespace {
// Moves the current cable between the parameter memory, two save slots and the screens that show
// or change it. Reading and writing go through one pair of helpers, so a slot and the editor's
// undo copy hold the same set of values. The screen and its actions switch the view mode first and
// update the wire resistance right after, on entry and again on exit. The slots and the model in
// use live in the shared measurement state, and the summary line is formatted straight from the
// parameters.
constexpr uint32_t kSetupTypeCable = 126;
constexpr unsigned char kDiameterSign = 0x84;
constexpr int kNameBytes = kCableNameBytes;

constexpr uint32_t kCableDataList[] = {153, 33, 127, 160, 148, 151, 156, 157, 185, 32, 32, 1181, 0};
// The zero at the end closes the list, so a new entry has to go before it.
constexpr uint32_t kEditCableList[] = {153, 33, 127, 160, 148, 151, 156, 157, 293, 0};
// What a user cable brings along; the temperature stays as it is.
constexpr uint32_t kUserCableParams[] = {127, 148, 156, 157, 159, 160, 0};

CableDataState& g_cable = gMeasFloor.cable;

void CopyName(char* dest, const char* src) {
  // A null source gives an empty name; a longer one is cut to 15 characters plus the terminator.
  std::snprintf(dest, kNameBytes, "%s", src ? src : "");
}

CableSlotValues ReadCable() {
  CableSlotValues v;
  CopyName(v.name, ParameterText(kParamCableType));
  v.diameter = GetParameter(kParamWireDiameter);
  v.material = GetParameter(kParamWireMaterial);
  v.temperature = GetParameter(kParamCableTemperature);
  v.wireResistance = GetParameter(kParamWireResistance);
  v.r20 = GetParameter(kParamCableResistance20);
  v.mutualCap = GetParameter(kParamMutualCapacitance);
  v.groundCap = GetParameter(kParamWireToGroundCapacitance);
  return v;
}

// Writes every value but CABLE RESISTANCE 20C unless withR20.
void WriteCable(const CableSlotValues& v, bool withR20) {
  char* name = ParameterText(kParamCableType);
  if (name) CopyName(name, v.name);
  SetParameter(kParamWireDiameter, v.diameter);
  SetParameter(kParamWireMaterial, v.material);
  SetParameter(kParamCableTemperature, v.temperature);
  SetParameter(kParamWireResistance, v.wireResistance);
  if (withR20) SetParameter(kParamCableResistance20, v.r20);
  SetParameter(kParamMutualCapacitance, v.mutualCap);
  SetParameter(kParamWireToGroundCapacitance, v.groundCap);
}

}  // namespace

int32_t MeasuredCableModel() {
  return g_cable.model;
}
void SetMeasuredCableModel(int32_t model) {
  g_cable.model = model;
}

bool IsFaultLocationType() {
  switch (CurrentMeasRecord().Type()) {
    case kMeasOldMurray:
    case kMeasOldThreePoint:
    case kMeasOldKuepfmueller:
    case kMeasOldAcKuepfmueller:
    case kMeasMurray:
    case kMeasKuepfmueller:
    case kMeasThreePoint:
      return true;
    default:
      return false;
  }
}

void SaveCableParams(int slot) {
  if (slot < 0 || slot > 1) return;
  // Saving again into a filled slot replaces its cable; there is no nesting.
  g_cable.slots[slot].values = ReadCable();
  g_cable.slots[slot].filled = true;
}

void RestoreCableParams(int slot) {
  if (slot < 0 || slot > 1 || !g_cable.slots[slot].filled) return;
  WriteCable(g_cable.slots[slot].values, true);
  LoadParameters(false);
  // A slot is good for one restore: a second call does nothing until the slot is saved again.
  g_cable.slots[slot].filled = false;
}

uint32_t CableDataScreen() {
  SetCableDataViewMode(true);
  UpdateWireResistance();
  uint32_t result = EditParameterList(txt::kCableData, kCableDataList, 0);
  SetCableDataViewMode(false);
  UpdateWireResistance();
  return result;
}

uint32_t EditCableData(uint32_t) {
  SetCableDataViewMode(false);
  UpdateWireResistance();
  // Taken after the view mode is off and the resistance updated, so a cancel puts back the values
  // as they stood when the editor opened.
  const CableSlotValues before = ReadCable();
  SetWireResistanceFrozen(true);
  uint32_t result = EditParameterList(txt::kCableData, kEditCableList, 0);
  if (result & kEditSaved) {
    // The 20 C resistance is derived here, on the saved path, and before the setup is stored. A
    // cancel therefore leaves that parameter out when it writes the old values back.
    DeriveCableResistance20();
    SetParameter(kParamSetupType, kSetupTypeCable);
    StoreCableSetup();
  } else {
    WriteCable(before, false);
    LoadParameters(false);
  }
  // The freeze ends before the closing update, and on both paths.
  SetWireResistanceFrozen(false);
  SetCableDataViewMode(true);
  UpdateWireResistance();
  return 0;
}

uint32_t ChooseUserCable(uint32_t) {
  SetCableDataViewMode(false);
  UpdateWireResistance();
  uint32_t answer = PickUserCable();
  if (answer >= kEditSaved) {
    // The low byte is the setup's index: an answer of 4099 (4096 + 3) recalls setup 3.
    RecallUserCable(static_cast<int32_t>(answer & 0xFF), kUserCableParams);
  }
  SetCableDataViewMode(true);
  UpdateWireResistance();
  return answer;
}

void FormatCableSummary(char line[16]) {
  std::memset(line, 0, 16);
  const char* name = ParameterText(kParamCableType);
  if (name) std::strncpy(line, name, 15);
  int32_t diameter = GetParameterFixed16(kParamWireDiameter);
  // Without a diameter the name may use all 15 places; with one, the sign and the number overwrite
  // it from the ninth character on.
  if (diameter != kNoValue16) {
    line[8] = static_cast<char>(kDiameterSign);
    // At most 300.00: six characters and the terminator end at line[15].
    std::snprintf(line + 9, 7, "%-5.2f", diameter * 0.01f);
  }
  // Zeros inside the line would end the string early, so they become spaces. A diameter of 40
  // prints as "0.40" padded to five places, and the terminator behind it turns into a space too.
  for (int i = 0; i < 15; ++i) {
    if (line[i] == 0) line[i] = ' ';
  }
  line[15] = 0;
}

void DrawCableSummary(int32_t model, int32_t y) {
  // Clears the whole field first, so that a shorter text leaves nothing of a longer one behind.
  FillRectColour(100, y, 218, CurrentDrawState().fontHeight, CurrentDrawState().background);
  SetCursor(100, y);
  if (model == kMultiSectionCable) {
    PrintText(txt::kMultiSectionCable);
  } else if (model == kLoadedCable) {
    PrintText(txt::kLoadedCable586);
  } else {
    char line[16];
    FormatCableSummary(line);
    DrawString(line);
  }
}
