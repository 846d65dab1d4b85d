// multi_section_editor.cpp: the MULTI SECTION CABLE editor with its table of sections, the
// length entry, the section's cable from the library, insert by filling an empty section and
// delete by moving up; the snapshot view. Leans on cable_models, cable_data and gfx.
#include "fault/multi_section_editor.h"

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "kernel/param_memory.h"
#include "meas/cable_data.h"
#include "meas/cable_models.h"
#include "meas/wire_resistance.h"
#include "ui/entry_editors.h"
#include "ui/menu_engine.h"
#include "ui/menu_tables.h"
#include "gfx/text_ids.h"

namespace {
constexpr uint32_t kPicture = 290;
constexpr unsigned char kDiameterSign = 0x84;
constexpr int32_t kFirstRowY = 105;
constexpr int32_t kRowPitch = 12;

struct PictureLabel {
  int32_t x;
  int32_t text;
};
// The names of the sections under the picture.
constexpr PictureLabel kSectionLabels[] = {
    {77, txt::kS1}, {105, txt::kS2}, {135, txt::kS3}, {215, txt::kSn}};

int32_t RowY(int row) {
  return kFirstRowY + kRowPitch * row;
}

void DrawHeader() {
  ClearScreen();
  SetCursor(160, 12);
  PrintTextCentred(txt::kMultiSectionCable);
  DrawPicture(kPicture, 72, 33);
  DrawPicture(kPicture, 72, 48);
  for (const PictureLabel& label : kSectionLabels) {
    SetCursor(label.x, 70);
    PrintText(label.text);
  }
  // The section numbers start at x = 10, so their heading starts at the left edge.
  SetCursor(2, 87);
  PrintText(txt::kSect);
  SetCursor(50, 87);
  PrintText(txt::kLength);
  SetCursor(120, 87);
  PrintText(txt::kCable1269);
  SetCursor(260, 87);
  PrintText(txt::kOhmKm697);
}

// Length, name, diameter and material, resistance per km at the cable temperature.
void DrawSectionColumns(const CableSection& section, int32_t y) {
  SetCursor(48, y);
  PrintFormatted("%5d", static_cast<int>(section.Length()));
  SetCursor(95, y);
  PrintTextCentred(txt::kM);
  if (section.Name()[0] != 0) {
    char name[kCableNameBytes] = {};
    for (int i = 0; i < kCableNameBytes - 1 && section.Name()[i] != 0; ++i) {
      name[i] = section.Name()[i];
    }
    SetCursor(120, y);
    DrawString(name);
  }
  SetCursor(190, y);
  DrawChar(kDiameterSign);
  PrintFormatted("%4.2f ", section.Diameter() * 0.01f);
  PrintText(section.Aluminium() != 0 ? txt::kAl : txt::kCu);
  SetCursor(270, y);
  const int16_t temperature = static_cast<int16_t>(GetParameterFixed16(kParamCableTemperature));
  PrintFormatted("%7.3f", static_cast<double>(ResistanceAtTemperature(
                              section.Resistance20(), temperature, section.Aluminium() != 0)));
}

// The highlight of the selected row: as far as the number for an empty section, across the
// whole row for a filled one. Inverting it again takes it away.
void InvertRow(const CableSection& section, int row) {
  InvertRect(9, RowY(row), section.Empty() ? 100 : 305, kRowPitch - 1);
}

void Draw(int mode, int selected) {
  const SectionTable& table = WorkingSections();
  DrawHeader();
  if (mode == kMultiSectionShow) {
    DrawSoftKeyText(1, txt::kEdit568);
    if (!table[0].Empty()) DrawSoftKeyText(4, txt::kApply);
  } else {
    DrawSoftKeyText(1, txt::kSave);
    if (!table[selected].Empty()) DrawSoftKeyText(2, txt::kDelete);
    DrawSoftKeyText(3, txt::kLength);
    if (!table[selected].Empty()) DrawSoftKeyText(4, txt::kCLibr);
  }
  if (mode == kMultiSectionShow) SetGreyColours();
  for (int i = 0; i < kSectionCount; ++i) {
    const int32_t y = RowY(i);
    SetCursor(10, y);
    PrintFormatted("%2d", i + 1);
    if (!table[i].Empty()) DrawSectionColumns(table[i], y);
  }
  SetNormalColours();
  if (mode == kMultiSectionEdit) InvertRow(table[selected], selected);
}

// Moving the later rows up keeps the table free of gaps, which matters because the first empty row
// is taken as the end of the cable.
void DeleteSection(SectionTable& table, int selected) {
  for (int i = selected; i < kSectionCount - 1; ++i) table[i] = table[i + 1];
  // Without this, deleting from a full table would leave the last section in it twice.
  table[kSectionCount - 1] = CableSection{};
}

void EditLength(CableSection& section, int selected) {
  const bool wasEmpty = section.Empty();
  const int32_t y = RowY(selected);
  // The entry field is the one inverted thing on the row: inside the highlight the field and
  // the band would invert each other.
  InvertRow(section, selected);
  SetCursor(95, y);
  PrintTextCentred(txt::kM);
  const int32_t length = EditInt16(section.Length(), 0, 1, kSectionLengthMax, 45, y);
  // Confirmed without digits, the entry's no-value answer, empties the section.
  section.SetLength(static_cast<int16_t>(length < 0 ? 0 : length));
  if (wasEmpty) FillSectionFromCurrentCable(section);
}

}  // namespace

// Edits go to the working table and reach the stored one through SAVE or APPLY, so ESC during
// editing drops what was not saved. The cable parameters are put aside first, since choosing from
// the library changes the current cable, and both ways out of the loop pass the restore at the
// end.
uint32_t MultiSectionEditor(int mode) {
  SaveCableParams(kCableSlotB);
  SectionTable& table = WorkingSections();
  // Assigning through the reference refills the shared working table, which Draw reads by itself.
  // Edits abandoned in an earlier visit are overwritten here.
  table = StoredSections();
  int selected = 0;
  // Any mode other than edit runs as show, including kMultiSectionChoose.
  if (mode != kMultiSectionEdit) mode = kMultiSectionShow;
  bool redraw = true;
  for (;;) {
    // Show mode has no selection bar, so editing begins at the first row each time.
    if (mode == kMultiSectionShow) selected = 0;
    if (redraw) Draw(mode, selected);
    redraw = true;
    const int32_t key = GetLogicalKey();
    if (key == kKeyEsc || key == kKeyPower) break;
    if (key == kKeySoft1) {
      // Soft key 1 is SAVE while editing and EDIT while showing; the table is stored just on the
      // way out of editing.
      if (mode == kMultiSectionEdit) SetStoredSections(table);
      mode = mode == kMultiSectionShow ? kMultiSectionEdit : kMultiSectionShow;
    } else if (key == kKeySoft2 && mode == kMultiSectionEdit && !table[selected].Empty()) {
      DeleteSection(table, selected);
    } else if (key == kKeySoft3 && mode == kMultiSectionEdit) {
      EditLength(table[selected], selected);
    } else if (key == kKeySoft4 && mode == kMultiSectionShow && !table[0].Empty()) {
      // APPLY makes this table the cable that measurements use. The check on the first section
      // keeps a cable without sections from being applied.
      SetMeasuredCableModel(kMultiSectionCable);
      SetStoredSections(table);
      break;
    } else if (key == kKeySoft4 && mode == kMultiSectionEdit && !table[selected].Empty()) {
      // The menu leaves its choice in the current cable, and the next line copies that into the
      // section. The user's own cable comes back from slot B when the editor ends.
      RunMenu(kCableLibrarySelectMenu, 0);
      FillSectionFromCurrentCable(table[selected]);
    } else if (key == kKeyUp || key == kKeyUpHeld) {
      if (selected > 0) --selected;
    } else if (key == kKeyDown || key == kKeyDownHeld) {
      // The bar can move onto the first empty row but not past it, so a new section joins directly
      // behind the last filled one.
      if (selected < kSectionCount - 1 && !table[selected].Empty()) ++selected;
    } else {
      // A key without a function here leaves the page as it stands and avoids a needless redraw.
      redraw = false;
    }
  }
  RestoreCableParams(kCableSlotB);
  return 0;
}

void ShowMultiSectionSnapshot() {
  const SectionTable table = SnapshotSections();
  DrawHeader();
  SetGreyColours();
  for (int i = 0; i < kSectionCount; ++i) {
    // Unlike the editor, the view leaves out the numbers of empty rows, as there is nothing to
    // select.
    if (table[i].Empty()) continue;
    const int32_t y = RowY(i);
    SetCursor(10, y);
    PrintFormatted("%2d", i + 1);
    DrawSectionColumns(table[i], y);
  }
  SetNormalColours();
}

int ChooseMultiSectionCable(int32_t) {
  MultiSectionEditor(kMultiSectionChoose);
  // The user can delete all sections, save and leave with ESC. The plain cable is then set so that
  // the model in use does not rest on an empty table.
  if (MultiSectionFirstSectionEmpty()) SetMeasuredCableModel(kPlainCable);
  return kMenuStay;
}
