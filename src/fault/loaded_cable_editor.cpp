// loaded_cable_editor.cpp: the LOADED CABLE editor in its show, choose and edit modes (N, RC,
// the cable from the library, SAVE and APPLY, the coils handed to the result's snapshot on
// leaving) and the view of a stored result's coils. Leans on cable_models, cable_data, gfx.
#include "fault/loaded_cable_editor.h"

#include "fault/multi_section_editor.h"
#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/cable_data.h"
#include "meas/cable_models.h"
#include "meas/meas_record.h"
#include "meas/wire_resistance.h"
#include "ui/entry_editors.h"
#include "ui/menu_engine.h"
#include "ui/menu_tables.h"
#include "gfx/text_ids.h"

namespace {
constexpr uint32_t kPicture = 289;
constexpr int32_t kLabelX = 175;
constexpr int32_t kValueX = 185;
constexpr int16_t kMaxCoils = 99;
// Coil resistance is entered in hundredths of an ohm, so the limits are 1.00 and 99.00 ohm.
constexpr int32_t kMinCoilCentiOhm = 100;
constexpr int32_t kMaxCoilCentiOhm = 9900;

struct PictureLabel {
  int32_t x, y;
  int32_t text;
};
// The sections between the coils, under the pictures.
constexpr PictureLabel kSectionLabels[] = {
    {77, 105, txt::kS1}, {105, 105, txt::kS2}, {153, 105, txt::kS3}, {221, 105, txt::kSn}};
constexpr int32_t kCoilLabelX[] = {95, 143, 211};

// "label:" ending at x = 175, the cursor left at the value column.
void ValueLabel(int32_t y, int32_t label) {
  SetCursor(kLabelX, y);
  PrintTextRight(label);
  SetCursor(kLabelX, y);
  DrawChar(':');
  SetCursor(kValueX, y);
}

void Draw(int mode, bool applyOffered, int16_t coilCount, float coilResistance) {
  ClearScreen();
  SetCursor(160, 12);
  PrintTextCentred(txt::kLoadedCable1168);
  DrawPicture(kPicture, 72, 50);
  DrawPicture(kPicture, 72, 85);
  for (int32_t x : kCoilLabelX) {
    SetCursor(x, 73);
    PrintText(txt::kRc);
  }
  for (const PictureLabel& label : kSectionLabels) {
    SetCursor(label.x, label.y);
    PrintText(label.text);
  }
  if (mode == kLoadedCableShow) {
    DrawSoftKeyText(1, txt::kEdit568);
    if (applyOffered) DrawSoftKeyText(4, txt::kApply);
  } else if (mode == kLoadedCableEdit) {
    DrawSoftKeyText(1, txt::kSave);
    DrawSoftKeyText(2, txt::kN);
    DrawSoftKeyText(3, txt::kRc);
    DrawSoftKeyText(4, txt::kCLibr);
  }
  if (mode != kLoadedCableEdit) SetGreyColours();
  ValueLabel(140, txt::kNumberOfCoilsN);
  PrintFormatted("%d", static_cast<int>(coilCount));
  ValueLabel(155, txt::kResistanceOfACoil);
  PrintFormatted("%4.2f ", static_cast<double>(coilResistance));
  PrintText(txt::kOhm);
  ValueLabel(170, txt::kCable1269);
  char name[kCableNameBytes];
  ShortCableName(name);
  DrawString(name);
  ValueLabel(185, txt::kWireDiameter);
  PrintFormatted("%4.2f ", GetParameterFixed16(kParamWireDiameter) * 0.01f);
  PrintText(txt::kMm);
  ValueLabel(200, txt::kWireMaterial);
  PrintText(GetParameter(kParamWireMaterial) == kMaterialAluminium ? txt::kAl
                                                                    : txt::kCu);
  SetNormalColours();
}

// An entry confirmed without digits keeps the value it started from.
void EditCoilCount(LoadedCableData& data) {
  const int32_t n = EditInt16(data.CoilCount(), 0, 0, kMaxCoils, kValueX, 140);
  // A negative answer means that no value was entered, and the old count stays; 0 is a valid
  // count.
  if (n >= 0) data.SetCoilCount(static_cast<int16_t>(n));
}

void EditCoilResistance(LoadedCableData& data) {
  SetCursor(225, 155);
  PrintText(txt::kOhm);
  const int32_t start = static_cast<int32_t>(data.CoilResistance() * 100.0f);
  const int32_t centi =
      EditInt16(start, 2, kMinCoilCentiOhm, kMaxCoilCentiOhm, kValueX, 155);
  if (centi >= 0) data.SetCoilResistance(static_cast<float>(centi) * 0.01f);
}

// A stored result keeps its cable model: the view shows the coils of the result's snapshot
// and changes nothing, neither the result nor the definitions.
void ViewSnapshotCoils() {
  const CableSnapshot& snapshot = CurrentCableSnapshot();
  Draw(kLoadedCableView, false, snapshot.CoilCount(), snapshot.CoilResistance());
  for (;;) {
    const int32_t key = GetLogicalKey();
    if (key == kKeyEsc || key == kKeyPower) return;
  }
}

}  // namespace

uint32_t LoadedCableEditor(int mode) {
  if (mode == kLoadedCableView) {
    ViewSnapshotCoils();
    return 0;
  }
  SaveCableParams(kCableSlotB);
  LoadedCableData& data = WorkingLoadedCable();
  data = StoredLoadedCable();
  const bool applyOffered = mode == kLoadedCableChoose;
  if (mode == kLoadedCableChoose) mode = kLoadedCableShow;
  bool redraw = true;
  for (;;) {
    if (redraw) Draw(mode, applyOffered, data.CoilCount(), data.CoilResistance());
    redraw = true;
    const int32_t key = GetLogicalKey();
    if (key == kKeyEsc || key == kKeyPower) break;
    if (key == kKeySoft1 && mode == kLoadedCableShow) {
      mode = kLoadedCableEdit;
    } else if (key == kKeySoft1 && mode == kLoadedCableEdit) {
      SetStoredLoadedCable(data);
      mode = kLoadedCableShow;
    } else if (key == kKeySoft2) {
      EditCoilCount(data);
    } else if (key == kKeySoft3) {
      EditCoilResistance(data);
    } else if (key == kKeySoft4 && mode == kLoadedCableShow && applyOffered) {
      SetMeasuredCableModel(kLoadedCable);
      SetStoredLoadedCable(data);
      break;
    } else if (key == kKeySoft4) {
      RunMenu(kCableLibrarySelectMenu, 0);
      TakeCurrentCable(data);
    } else {
      redraw = false;
    }
  }
  RestoreCableParams(kCableSlotB);
  CableSnapshot& snapshot = CurrentCableSnapshot();
  snapshot.SetCoilCount(data.CoilCount());
  snapshot.SetCoilResistance(data.CoilResistance());
  return 0;
}

// The menu stays open afterwards, whether the cable was applied or the editor left with ESC.
int ChooseLoadedCable(int32_t) {
  LoadedCableEditor(kLoadedCableChoose);
  return kMenuStay;
}

// A kind that is neither multi-section nor loaded draws nothing and returns at once.
void ShowCableSnapshotView(int32_t kind) {
  if (kind == CableSnapshot::kKindMultiSection) {
    ShowMultiSectionSnapshot();
    // The multi-section page only draws itself, so the wait for ESC or POWER is done here.
    for (;;) {
      const int32_t key = GetLogicalKey();
      if (key == kKeyEsc || key == kKeyPower) return;
    }
  }
  // The editor itself runs until ESC; a second ESC is not asked for.
  if (kind == CableSnapshot::kKindLoaded) LoadedCableEditor(kLoadedCableView);
}
