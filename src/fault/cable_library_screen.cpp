// cable_library_screen.cpp: draws a group of the standard cable table with its scroll marks
// and group keys, moves the selection and takes the chosen row. Leans on gfx and key input.
#include "fault/cable_library_screen.h"

#include <cstring>

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "kernel/key_map.h"
#include "kernel/param_memory.h"
#include "meas/no_value.h"
#include "gfx/text_ids.h"

namespace {
// Runs the standard cable list as a loop that draws, waits for a key and acts on it. A change of
// group only sets a flag; the next pass then redraws the headings and puts the cursor on the first
// row, while a cursor move repaints just the list and the soft keys. The cursor keeps the selected
// row inside the page that begins at top, which the selection bar relies on. Choosing a row writes
// it to the parameters and ends the loop.
constexpr unsigned char kArrowUp = 24;
constexpr unsigned char kArrowDown = 25;
constexpr int32_t kFirstRowY = 55;
constexpr int32_t kRowHeight = 11;
constexpr int32_t kNameX = 10;
constexpr int32_t kDiameterX = 80;
constexpr int32_t kScrollMarkX = 308;
constexpr int32_t kLowerMarkY = 209;
constexpr int32_t kScreenWidth = 320;

void DrawHeadings(const CableGroup& group) {
  ClearScreen();
  SetNormalColours();
  SetCursor(160, 10);
  PrintTextCentred(txt::kCableLibrary);
  SetCursor(5, 24);
  if (group.titleId != 0) {
    PrintText(group.titleId);
  } else {
    DrawString(group.title);
  }
  SetCursor(kNameX, 41);
  PrintText(txt::kType);
  SetCursor(kDiameterX, 41);
  PrintText(txt::kDiameter);
  DrawString(" [");
  PrintText(txt::kMm);
  DrawString("]");
}

void DrawRows(const CableGroup& group, const CableListCursor& cursor, bool firstGroup,
              bool lastGroup) {
  // Wipes the old rows together with the old selection bar and scroll marks, which lie in the same
  // area: 15 rows of 11 from y 55 end at 220.
  FillRectColour(0, kFirstRowY, kScreenWidth, kRowHeight * kCableLibraryPageRows,
                 CurrentDrawState().background);
  for (int i = 0; i < kCableLibraryPageRows && cursor.top + i < cursor.rows; ++i) {
    const StandardCable& row = group.rows[cursor.top + i];
    int32_t y = kFirstRowY + kRowHeight * i;
    SetCursor(kNameX, y);
    DrawString(row.name);
    SetCursor(kDiameterX, y);
    PrintFormatted("%4.2f", row.diameter * 0.01f);
  }
  // The marks follow the selection, not the page: the up arrow stays until row 0 is selected, even
  // when row 0 is already in view.
  if (cursor.rows > kCableLibraryPageRows) {
    SetCursor(kScrollMarkX, kFirstRowY);
    DrawChar(cursor.selected == 0 ? ' ' : kArrowUp);
    SetCursor(kScrollMarkX, kLowerMarkY);
    DrawChar(cursor.selected == cursor.rows - 1 ? ' ' : kArrowDown);
  }
  ClearSoftKeys();
  if (!firstGroup) DrawSoftKeyText(3, txt::kPgup);
  if (!lastGroup) DrawSoftKeyText(4, txt::kPgdn);
  // Comes after the rows and marks because it inverts what is already drawn there.
  InvertRect(0, kFirstRowY + kRowHeight * (cursor.selected - cursor.top), kScreenWidth,
             kRowHeight);
}

void SetFixed16(ParamId id, int16_t value) {
  // Widening through int32_t keeps the sign: -32768 is passed on as 0xFFFF8000, not 0x00008000.
  SetParameter(id, static_cast<uint32_t>(static_cast<int32_t>(value)));
}

}  // namespace

void MoveCableListCursor(CableListCursor& c, int32_t key) {
  if (c.rows <= 0) return;
  const int last = c.rows - 1;
  switch (key) {
    case kKeyUp:
    case kKeyUpHeld:
      // Inside the page only the selection moves; from its top row the page scrolls along with it.
      if (c.selected != c.top) {
        --c.selected;
      } else if (c.top > 0) {
        --c.top;
        --c.selected;
      }
      break;
    case kKeyDown:
    case kKeyDownHeld:
      if (c.selected == last) break;
      if (c.selected - c.top == kCableLibraryPageRows - 1) ++c.top;
      ++c.selected;
      break;
    case kKeyPageDown:
      if (c.selected == last) break;
      // With less than a page below top, only the selection jumps to the end. In a group of 40
      // rows, top 0 and selection 14 become 15 and 29, then 30 and 39, the selection being cut
      // from 44.
      if (last - c.top < kCableLibraryPageRows) {
        c.selected = last;
      } else {
        c.top += kCableLibraryPageRows;
        c.selected += kCableLibraryPageRows;
        if (c.selected > last) c.selected = last;
      }
      break;
    case kKeyPageUp:
      if (c.selected == 0) break;
      if (c.top > 0) {
        // A shortened step stops top at 0 and keeps the selection at its place on the page: top 5
        // and selection 9 become 0 and 4.
        int step = c.top < kCableLibraryPageRows ? c.top : kCableLibraryPageRows;
        c.top -= step;
        c.selected -= step;
      } else {
        c.selected = 0;
      }
      break;
    default:
      break;
  }
}

void ApplyStandardCable(const StandardCable& row) {
  SetParameterText(kParamCableType, row.name);
  SetFixed16(kParamWireDiameter, row.diameter);
  SetParameter(kParamCableResistance20, static_cast<uint32_t>(row.r20));
  // A capacitance the row does not give becomes "no value", which validation raises to the
  // least capacitance.
  SetFixed16(kParamMutualCapacitance, row.cm != 0 ? row.cm : int16_t{kNoValue16});
  SetFixed16(kParamWireToGroundCapacitance, row.cg != 0 ? row.cg : int16_t{kNoValue16});
  SetParameter(kParamWireMaterial, row.material);
  // Runs once, after the last field is set, so that validation sees the whole row and not a mix of
  // two cables.
  LoadParameters(false);
}

bool CableLibraryScreen() {
  const int groups = CableGroupCount();
  int group = 0;
  CableListCursor cursor;
  bool headings = true;
  for (;;) {
    if (groups == 0) return false;
    const CableGroup& g = kStandardCableTable[group];
    if (headings) {
      DrawHeadings(g);
      cursor = CableListCursor{CableRowCount(g), 0, 0};
      headings = false;
    }
    if (cursor.rows == 0) {
      // A group without rows shows its headings until ESC.
      int32_t key = GetLogicalKey();
      if (key == kKeyEsc || key == kKeyPower) return false;
      continue;
    }
    DrawRows(g, cursor, group == 0, group == groups - 1);
    int32_t key = GetLogicalKey();
    if (key == kKeyEsc || key == kKeyPower) return false;
    if (key == kKeySoft3 && group > 0) {
      --group;
      headings = true;
    } else if (key == kKeySoft4 && group < groups - 1) {
      ++group;
      headings = true;
    } else if (key == kKeyEnter) {
      ApplyStandardCable(g.rows[cursor.selected]);
      return true;
    } else {
      MoveCableListCursor(cursor, key);
    }
  }
}

uint32_t ChooseStandardCable(uint32_t) {
  return CableLibraryScreen() ? 1 : 0;
}
