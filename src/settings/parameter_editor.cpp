// parameter_editor.cpp: lays a list of parameters out as rows and buttons, moves the band over
// the selectable rows, pages 17 rows at a time and edits values by type. Leans on
// param_memory and its validation hook, draw, text_table, number_format, entry_editors, clock
// and dialogs.
#include "settings/parameter_editor.h"

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/calendar.h"
#include "gfx/charset.h"
#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/clock.h"
#include "kernel/key_input.h"
#include "ui/dialogs.h"
#include "ui/entry_editors.h"

namespace {

// Shows a zero-ended list of parameter ids as pages of rows and soft-key buttons and edits the
// values in place. EditParameterList hands the list to a ListEditor, whose Run loop moves the
// selection, scrolls and passes keys on; EditParameterField picks an editor by type, then
// validates, reprints and calls the validation hook. Results travel as flags: kEditEntered for a
// value taken, kEditRedraw for a screen that must be drawn again. Values go straight into the
// parameter rows, so leaving the list does not roll them back.
constexpr unsigned char kArrowUp = 24;
constexpr unsigned char kArrowDown = 25;
constexpr int32_t kFieldRightEdge = 318;
constexpr int32_t kChoiceBottom = 222;
constexpr int32_t kScrollMarkX = 312;
constexpr int kMaxListEntries = 64;
// The lowest value of each width marks "no value"; EditFixedField accepts it only where the row
// allows none.
constexpr int32_t kFixed16NoValue = -32768;
constexpr int32_t kFixed32NoValue = INT32_MIN;

int FontHeight() {
  return CurrentDrawState().fontHeight;
}
int32_t Background() {
  return CurrentDrawState().background;
}
int32_t Foreground() {
  return CurrentDrawState().foreground;
}

// Fixed16 values and limits occupy the low half of a 32-bit field: 0xFFFF reads as -1 and 0x8000
// as -32768, the no-value marker.
int32_t SignExtend16(uint32_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

// Box geometry of a Text row: columns in the low byte of its unit field, rows in the next.
int BoxColumns(const ParamDesc& row) {
  // A unit of 0x0414 means 20 columns here and 4 rows in BoxRows.
  return static_cast<int>(row.unit & 0xFF);
}
int BoxRows(const ParamDesc& row) {
  return static_cast<int>((row.unit >> 8) & 0xFF);
}
// If either size is zero the text is shown and edited on the row's own line.
bool HasBox(const ParamDesc& row) {
  return BoxColumns(row) > 0 && BoxRows(row) > 0;
}

uint32_t ClockNow() {
  return DateToSeconds(ReadClock());
}

void PrintUnitAt(uint32_t unit, int32_t x, int32_t y) {
  if (unit == 0) return;
  SetCursor(x, y);
  PrintText(static_cast<int32_t>(unit));
}

// "[*]" or "[ ]", both as wide: a blank is narrower than the star in the text fonts, so a
// fine spacer makes up the difference and the closing bracket stays where it was.
void DrawSwitch(bool on) {
  if (on) {
    DrawString("[*]");
    return;
  }
  char off[5] = "[ ]";
  const int missing = CharWidth('*') - CharWidth(' ');
  // The missing width itself serves as the character code: with a star 6 pixels wide and a blank
  // of 4, code 2 is inserted, provided it is a spacer exactly 2 pixels wide. Otherwise the plain
  // text is drawn.
  if (missing > 0 && IsSpacer(static_cast<unsigned char>(missing)) &&
      CharWidth(static_cast<unsigned char>(missing)) == missing) {
    off[2] = static_cast<char>(missing);
    off[3] = ']';
  }
  DrawString(off);
}

// The pop-up's frame reaches 3 pixels into the lines above and below it, and longer values
// of the lines it covers would stick out beside it: the value column of every line the
// pop-up touches is cleared, from its left edge to the scroll marks. The list editor draws
// those values again when the pop-up closes.
void ClearBesideChoiceList(int32_t x, int32_t y, int32_t width, int32_t height) {
  // One extra row on each side covers the lines the frame reaches into; the limits below then keep
  // the title and the area under the list untouched.
  int32_t top = y - kListRowHeight;
  int32_t bottom = y + height + kListRowHeight;
  if (top < kListTop) top = kListTop;
  if (bottom > kChoiceBottom) bottom = kChoiceBottom;
  int32_t left = x - 3;
  int32_t right = x + width + 3 > kScrollMarkX ? x + width + 3 : kScrollMarkX;
  if (left < 0) left = 0;
  if (right > kScreenWidth) right = kScreenWidth;
  if (bottom > top && right > left) FillRectColour(left, top, right - left, bottom - top, Background());
}

// --- field editors by type ---

// The decimal digits of an entry as a 32-bit value; a number beyond it reads as the largest
// value, which validation then brings into the parameter's range.
uint32_t ParseWholeNumber(const char* digits) {
  // The 64-bit sum lets the overflow be seen before it wraps: 4294967296 is caught and returned as
  // 4294967295. An empty entry reads as 0.
  uint64_t v = 0;
  for (const char* p = digits; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + static_cast<uint64_t>(*p - '0');
    if (v > UINT32_MAX) return UINT32_MAX;
  }
  return static_cast<uint32_t>(v);
}

// Editing happens on a text copy, so anything but ENTER leaves row.value alone. The redraw flag is
// returned either way, because the entry has drawn over the row.
uint32_t EditWholeNumber(ParamDesc& row, int32_t x, int32_t y, int32_t key, int positions) {
  if (key != kKeyEnter) return 0;
  char buffer[16];
  int shown = std::snprintf(buffer, sizeof buffer, "%lu", static_cast<unsigned long>(row.value));
  // A stored value longer than the field widens it, so that ENTER keeps all of its digits.
  if (shown > positions) positions = shown;
  uint32_t result = kEditRedraw;
  if (EditDigits(buffer, x, y, positions + 1) == kKeyEnter) {
    row.value = ParseWholeNumber(buffer);
    result |= kEditEntered;
  }
  return result;
}

uint32_t EditTextField(ParamDesc& row, int32_t x, int32_t y, int32_t key) {
  if (key != kKeyEnter) return 0;
  char* text = ParameterText(row.id);
  // The row's max is the buffer size including the terminator, so below 1 there is nothing to
  // edit.
  if (!text || row.max < 1) return 0;
  char work[256] = {};
  const int size =
      row.max < sizeof work ? static_cast<int>(row.max) : static_cast<int>(sizeof work);
  std::snprintf(work, static_cast<size_t>(size), "%s", text);
  // The box opens below the row, at the same place where PrintParameterValue draws it; the two
  // positions must change together.
  int32_t end =
      HasBox(row) ? EditTextBox(work, 15, y + FontHeight() + 5, size, BoxColumns(row), BoxRows(row))
                  : EditText(work, x, y, size);
  uint32_t result = kEditRedraw;
  if (end == kKeyEnter) {
    // The full size is copied, not just the text, so the storage behind ParameterText must hold at
    // least that many bytes.
    std::memcpy(text, work, static_cast<size_t>(size));
    result |= kEditEntered;
  }
  return result;
}

// A clock row has no stored value of its own: the entry starts from the present time and sets the
// clock, and row.value is not written.
uint32_t EditDateTimeField(ParamDesc& row, int32_t index, int32_t x, int32_t y, int32_t key) {
  if (key != kKeyEnter) return 0;
  const bool clock = ParamFormatOf(row) == kFormatClock;
  FillRectColour(x, y, kFieldRightEdge - x, kListRowHeight, Background());
  PrintParameterValue(index, x, y);
  int64_t entered = EditDateTime(x, y, clock ? ClockNow() : row.value);
  uint32_t result = kEditRedraw;
  // A negative result means nothing was entered; the 64-bit type keeps that apart from every
  // 32-bit count of seconds.
  if (entered >= 0) {
    if (clock) {
      SetClockFromFields(SecondsToDate(static_cast<uint32_t>(entered)));
    } else {
      row.value = static_cast<uint32_t>(entered);
    }
    result |= kEditEntered;
  }
  return result;
}

uint32_t EditFixedField(ParamDesc& row, int32_t x, int32_t y, int32_t key, bool wide) {
  if (key != kKeyEnter) return 0;
  const int decimals = static_cast<int>(ParamFormatOf(row));
  int32_t entered, old, marker;
  if (wide) {
    old = static_cast<int32_t>(row.value);
    marker = kFixed32NoValue;
    // For Fixed32 rows min is not a limit but a number of digits, from which the largest value is
    // derived.
    entered = EditInt32(old, decimals, 1, MaxValueForDigits(static_cast<int>(row.min)), x, y);
  } else {
    old = SignExtend16(row.value);
    marker = kFixed16NoValue;
    entered = EditInt16(old, decimals, SignExtend16(row.min), SignExtend16(row.max), x, y);
  }
  uint32_t result = kEditRedraw;
  // Confirming the old number counts as no entry, just like leaving the field.
  if (entered == old) return result;
  if (entered == marker && !ParamNoneAllowed(row)) return result;
  // The narrow form stores only the low 16 bits, so -1 becomes 0x0000FFFF; SignExtend16 restores
  // the sign on reading.
  row.value = wide ? static_cast<uint32_t>(entered) : static_cast<uint32_t>(entered & 0xFFFF);
  return result | kEditEntered;
}

// --- the list editor ---

struct ListLayout {
  int rows[kMaxListEntries] = {};     // parameter indices of the rows, in list order
  int buttons[kMaxListEntries] = {};  // parameter indices of the buttons
  int rowCount = 0, buttonCount = 0;
};

// The type alone does not make a button: an Action or Placeholder without the format bit stays an
// ordinary row.
bool IsButton(const ParamDesc& row) {
  ParamType type = ParamTypeOf(row);
  return (type == ParamType::Action || type == ParamType::Placeholder) &&
         (ParamFormatOf(row) & kFormatButton) != 0;
}

// Hidden entries and ids without a parameter are dropped, so later buttons move up to an earlier
// soft key; a Blank entry keeps its place and is merely not drawn. Entries beyond the array size
// are left out, and a null list gives an empty layout.
ListLayout LayOut(IdList list) {
  ListLayout layout;
  for (int32_t k = 0; list && list[k] != 0; ++k) {
    int32_t index = FindParameter(list[k]);
    const ParamDesc* row = ParameterRow(index);
    if (!row || ParamLevelOf(*row) == AccessLevel::Hidden) continue;
    if (IsButton(*row)) {
      if (layout.buttonCount < kMaxListEntries) layout.buttons[layout.buttonCount++] = index;
    } else if (layout.rowCount < kMaxListEntries) {
      layout.rows[layout.rowCount++] = index;
    }
  }
  return layout;
}

bool ActiveInView(const ParamDesc& row) {
  return ParamTypeOf(row) == ParamType::Action && (ParamFormatOf(row) & kFormatActiveInView) != 0;
}

// An undrawn row still takes up its line, so the rows below it do not move up.
bool RowDrawn(const ParamDesc& row, bool viewOnly) {
  if (ParamLevelOf(row) == AccessLevel::Blank) return false;
  return !(viewOnly && ParamTypeOf(row) == ParamType::Action && !ActiveInView(row));
}

// A Placeholder can be selected in view mode although ENTER does nothing there; the selection
// still lets HELP open its page.
bool RowSelectable(const ParamDesc& row, bool viewOnly) {
  if (ParamLevelOf(row) != AccessLevel::Editable) return false;
  return !viewOnly || ActiveInView(row) || ParamTypeOf(row) == ParamType::Placeholder;
}

// Holds the state of one run over a list. The first row of the page and the selected row are both
// positions in layout_.rows, not parameter indices, and the selected row may be off the page while
// long stretches of unselectable rows scroll by.
class ListEditor {
 public:
  ListEditor(int32_t title, IdList list, uint32_t mode)
      : title_(title),
        layout_(LayOut(list)),
        viewOnly_((mode & kViewOnly) != 0),
        noEscape_((mode & kNoEscape) != 0) {}

  uint32_t Run();

 private:
  // Dereferences without a check: LayOut admits only entries that have a parameter row, so k must
  // lie within 0 .. rowCount - 1.
  const ParamDesc& Row(int k) const { return *ParameterRow(layout_.rows[k]); }
  bool Selectable(int k) const { return RowSelectable(Row(k), viewOnly_); }
  bool OnPage(int k) const { return k >= top_ && k < top_ + kListPageRows; }
  int32_t RowY(int k) const { return kListTop + kListRowHeight * (k - top_); }
  int FirstSelectable() const;
  int LastSelectable() const;  // the last selectable row, -1 when none
  int PreviousSelectable(int k) const;
  int NextSelectable(int k) const;
  void Draw();
  void Band();
  // Acting on a row or button; true when the editor ends with result_.
  bool Act(int index, int32_t y);
  bool ActOnButton(int b);

  int32_t title_;
  ListLayout layout_;
  bool viewOnly_, noEscape_;
  int top_ = 0, sel_ = 0;
  // Collects the flags of the whole run: Draw clears the redraw flag, while kEditEntered stays set
  // and tells the caller that something was entered.
  uint32_t result_ = 0;
};

int ListEditor::FirstSelectable() const {
  for (int k = 0; k < layout_.rowCount; ++k)
    if (Selectable(k)) return k;
  return -1;
}

int ListEditor::LastSelectable() const {
  for (int k = layout_.rowCount - 1; k >= 0; --k)
    if (Selectable(k)) return k;
  return -1;
}

int ListEditor::PreviousSelectable(int k) const {
  for (int s = k - 1; s >= 0; --s)
    if (Selectable(s)) return s;
  return -1;
}

int ListEditor::NextSelectable(int k) const {
  for (int s = k + 1; s < layout_.rowCount; ++s)
    if (Selectable(s)) return s;
  return -1;
}

void ListEditor::Draw() {
  // The drawing that follows fulfils the request; a flag left set would make each later edit
  // redraw the whole page.
  result_ &= ~kEditRedraw;
  ClearScreen();
  SetCursor(160, 9);
  PrintTextCentred(title_);
  for (int k = top_; k < top_ + kListPageRows && k < layout_.rowCount; ++k) {
    const ParamDesc& row = Row(k);
    if (!RowDrawn(row, viewOnly_)) continue;
    // Grey sets read-only rows apart from editable ones, which has no use in view mode.
    const bool grey = !viewOnly_ && ParamLevelOf(row) == AccessLevel::ReadOnly;
    if (grey) SetGreyColours();
    PrintParameterLabel(layout_.rows[k], kListLabelX, RowY(k));
    PrintParameterValue(layout_.rows[k], kListValueX, RowY(k));
    if (grey) SetNormalColours();
  }
  // Only four buttons have a soft key to label; a fifth one is reached with START/STOP and stays
  // without a label.
  for (int b = 0; b < layout_.buttonCount && b < 4; ++b) {
    const ParamDesc& button = *ParameterRow(layout_.buttons[b]);
    if (ParamLevelOf(button) == AccessLevel::Blank) continue;
    if (viewOnly_ && ParamTypeOf(button) == ParamType::Action && !ActiveInView(button)) continue;
    DrawSoftKeyText(b + 1, static_cast<int32_t>(button.id));
  }
  if (top_ > 0) {
    SetCursor(kScrollMarkX, kListTop);
    DrawChar(kArrowUp);
  }
  // With 20 rows and 17 to a page the mark shows for top_ 0 to 2 and disappears at 3, where the
  // last row is visible.
  if (top_ + kListPageRows < layout_.rowCount) {
    SetCursor(kScrollMarkX, kListTop + kListRowHeight * (kListPageRows - 1));
    DrawChar(kArrowDown);
  }
}

// Inverts the label of the selected row when it is on the page and selectable; a second call
// removes the band again.
void ListEditor::Band() {
  if (LastSelectable() < 0 || !OnPage(sel_) || !Selectable(sel_)) return;
  InvertRect(kListLabelX, RowY(sel_), TextIdWidth(static_cast<int32_t>(Row(sel_).id)) + 1,
             kListRowHeight);
}

// Returns true only when an action asks to end the editor; a refused or completed edit returns
// false and the loop goes on.
bool ListEditor::Act(int index, int32_t y) {
  ParamDesc& row = *ParameterRow(index);
  if (ParamLevelOf(row) != AccessLevel::Editable) return false;
  if (ParamTypeOf(row) == ParamType::Action) {
    if (viewOnly_ && !ActiveInView(row)) return false;
    result_ |= RunParameterAction(row.id);
    // A low byte other than zero ends the editor, and Run returns it less one: 1 reaches the
    // caller as 0 and 3 as 2.
    if ((result_ & 0xFF) != 0) return true;
    Draw();
    return false;
  }
  if (viewOnly_) return false;
  // ENTER is passed on whatever key led here, since a button has only this one way to act.
  result_ |= EditParameterField(index, kListValueX, y, kKeyEnter);
  if (result_ & kEditRedraw) Draw();
  return false;
}

bool ListEditor::ActOnButton(int b) {
  // A key without a button behind it is ignored.
  if (b >= layout_.buttonCount) return false;
  return Act(layout_.buttons[b], 0);
}

uint32_t ListEditor::Run() {
  Draw();
  for (;;) {
    // Worked out anew for each key because access levels are read live and may differ after an
    // edit. With nothing selectable sel_ is left alone and the arrows only scroll.
    const int first = FirstSelectable();
    const int last = LastSelectable();
    if (last >= 0) {
      if (sel_ < first) sel_ = first;
      if (sel_ > last) sel_ = last;
    }
    Band();
    const int32_t key = GetLogicalKey();
    // The second inversion takes the band away before the key is handled; moves that change only
    // sel_ do not redraw the page and would leave the old band behind.
    Band();
    switch (key) {
      case kKeyUp:
      case kKeyUpHeld: {
        // On the first selectable row the key still scrolls, so that unselectable rows above it
        // can be read.
        if (last < 0 || sel_ == first) {
          if (top_ > 0) {
            --top_;
            Draw();
          }
          break;
        }
        int s = PreviousSelectable(sel_);
        // The page moves one row per key press and the selection follows only once its target is
        // visible. With top_ and sel_ at 5 and the previous selectable row at 2, the first two
        // presses only scroll and the third selects row 2.
        if (s < top_) {
          --top_;
          if (OnPage(s)) sel_ = s;
          Draw();
        } else {
          sel_ = s;
        }
        break;
      }
      case kKeyDown:
      case kKeyDownHeld: {
        if (last >= 0 && sel_ != last) {
          int s = NextSelectable(sel_);
          // The mirror of the upward case: from row 16 with top_ 0 and the next selectable row at
          // 19, it takes three presses until the page covers 3 to 19 and the selection jumps.
          if (s >= top_ + kListPageRows) {
            ++top_;
            if (OnPage(s)) sel_ = s;
            Draw();
          } else {
            sel_ = s;
          }
        } else if (top_ + kListPageRows < layout_.rowCount) {
          ++top_;
          Draw();
        }
        break;
      }
      case kKeyLeft:
      case kKeyRight:
      case kKeyLeftHeld:
      case kKeyRightHeld:
        if (last >= 0 && OnPage(sel_) && !viewOnly_ &&
            ParamLevelOf(Row(sel_)) == AccessLevel::Editable) {
          // The held bit is removed so that a repeating key steps through the choices like single
          // presses.
          result_ |=
              EditParameterField(layout_.rows[sel_], kListValueX, RowY(sel_), key & ~kKeyHeld);
          if (result_ & kEditRedraw) Draw();
        }
        break;
      case kKeyEnter:
        if (last >= 0 && OnPage(sel_) && Act(layout_.rows[sel_], RowY(sel_))) return result_ - 1;
        break;
      case kKeyHelp:
        // The comparison with rowCount matters for a list without rows, where sel_ is 0 and Row
        // would read an unused entry.
        if (OnPage(sel_) && sel_ < layout_.rowCount && Row(sel_).help != 0) {
          ShowHelpPage(static_cast<int32_t>(Row(sel_).id), static_cast<int32_t>(Row(sel_).help));
          Draw();
        }
        break;
      case kKeySoft1:
      case kKeySoft2:
      case kKeySoft3:
      case kKeySoft4:
        // Relies on the four soft-key codes being consecutive, so that the difference is the
        // button's position.
        if (ActOnButton(key - kKeySoft1)) return result_ - 1;
        break;
      case kKeyStartStop:
        if (ActOnButton(4)) return result_ - 1;
        break;
      case kKeyEsc:
        // The flags collected so far are returned, so the caller can tell whether a value was
        // entered before ESC.
        if (!noEscape_) return result_;
        break;
      case kKeyPower:
        // POWER leaves even where ESC is barred, and drops the collected flags.
        return 0;
      default:
        break;
    }
  }
}

}  // namespace

void PrintParameterValue(int32_t index, int32_t x, int32_t y) {
  const ParamDesc* row = ParameterRow(index);
  if (!row) return;
  const int digit = CharWidth('0');
  char buffer[32];
  SetCursor(x, y);
  switch (ParamTypeOf(*row)) {
    case ParamType::IntRange:
    case ParamType::Int32:
      PrintFormatted("%lu", static_cast<unsigned long>(row->value));
      // The unit stands at a fixed distance counted in digit widths, so units line up whatever the
      // length of the number.
      PrintUnitAt(row->unit, x + (ParamTypeOf(*row) == ParamType::IntRange ? 8 : 12) * digit, y);
      break;
    case ParamType::Text: {
      const char* text = ParameterText(row->id);
      if (!text) break;
      if (HasBox(*row)) {
        DrawTextGrid(text, 15, y + FontHeight() + 5, static_cast<int>(row->max), BoxColumns(*row),
                     BoxRows(*row));
      } else {
        DrawString(text);
      }
      break;
    }
    case ParamType::Switch:
      DrawSwitch(row->value != 0);
      break;
    case ParamType::Choice:
      PrintText(static_cast<int32_t>(row->value));
      break;
    case ParamType::DateTime:
      // The clock row shows the time of this drawing; it does not tick.
      PrintDateTime(ParamFormatOf(*row) == kFormatClock ? ClockNow() : row->value);
      break;
    case ParamType::Fixed16:
      FormatFixed16(buffer, SignExtend16(row->value), static_cast<int>(ParamFormatOf(*row)),
                    SignExtend16(row->min), SignExtend16(row->max));
      DrawString(buffer);
      PrintUnitAt(row->unit, x + 8 * digit, y);
      break;
    case ParamType::Fixed32:
      FormatFixed32(buffer, static_cast<int32_t>(row->value), static_cast<int>(ParamFormatOf(*row)),
                    0, MaxValueForDigits(static_cast<int>(row->min)));
      DrawString(buffer);
      PrintUnitAt(row->unit, x + 11 * digit, y);
      break;
    default:
      break;
  }
}

void PrintParameterLabel(int32_t index, int32_t x, int32_t y) {
  const ParamDesc* row = ParameterRow(index);
  if (!row) return;
  SetCursor(x, y);
  PrintText(static_cast<int32_t>(row->id));
}

void PrintParameterValueById(ParamId id, int32_t x, int32_t y) {
  int32_t index = FindParameter(id);
  // An id that is not found prints nothing.
  if (index >= 0) PrintParameterValue(index, x, y);
}

void PrintParameterLabelById(ParamId id, int32_t x, int32_t y) {
  int32_t index = FindParameter(id);
  if (index >= 0) PrintParameterLabel(index, x, y);
}

// Stores the picked entry but neither validates it nor removes the pop-up from the screen; both
// are left to the caller, as EditParameterField does.
uint32_t ChooseFromList(int32_t index, int32_t x, int32_t y) {
  ParamDesc* row = ParameterRow(index);
  if (!row || !row->choices) return kEditRedraw;
  const IdList choices = row->choices;
  const int n = IdListLength(choices);
  if (n < 1) return kEditRedraw;
  const int lines = n < kListPageRows ? n : kListPageRows;
  const int32_t height = kListRowHeight * lines;
  // When the list would pass the bottom it opens upwards instead, its last line on the row being
  // edited; the next line stops it at the top of the list area.
  if (y + height > kChoiceBottom) y -= height - kListRowHeight;
  if (y < kListTop) y = kListTop;
  int32_t width = 0;
  for (int i = 0; i < n; ++i) {
    int w = TextIdWidth(static_cast<int32_t>(IdListAt(choices, i)));
    if (w > width) width = w;
  }
  // One spare pixel, plus 8 for the column of scroll arrows when not all entries fit.
  width += 1 + (n > kListPageRows ? 8 : 0);
  int p = IdListIndexOf(choices, row->value);
  // A value missing from the list starts at the first entry; EditParameterField turns such values
  // away earlier, so this matters to direct callers.
  if (p < 0) p = 0;
  int start = p >= lines ? p - lines + 1 : 0;
  int line = p - start;

  // Captures by reference and so draws from the present start; it is needed only when start
  // changes, as moves within the window shift just the band.
  auto drawList = [&] {
    FillRectColour(x - 3, y - 3, width + 6, height + 6, Background());
    Frame(x - 2, y - 2, width + 4, height + 4, Foreground());
    for (int i = 0; i < lines; ++i) {
      SetCursor(x, y + kListRowHeight * i);
      PrintText(static_cast<int32_t>(IdListAt(choices, start + i)));
    }
    if (start > 0) {
      SetCursor(x + width - 7, y);
      DrawChar(kArrowUp);
    }
    if (start + lines < n) {
      SetCursor(x + width - 7, y + height - kListRowHeight);
      DrawChar(kArrowDown);
    }
  };
  auto band = [&] { InvertRect(x, y + kListRowHeight * line, width, kListRowHeight); };

  ClearBesideChoiceList(x, y, width, height);
  drawList();
  for (;;) {
    band();
    const int32_t key = GetLogicalKey();
    // Removed before the key is acted on, because line may change and the next inversion would
    // then hit another row.
    band();
    if (key == kKeyEsc) return kEditRedraw;
    if (key == kKeyEnter) {
      row->value = IdListAt(choices, start + line);
      return kEditEntered;
    }
    if (key == kKeyUp || key == kKeyUpHeld) {
      if (line > 0) {
        --line;
      } else if (start > 0) {
        --start;
        drawList();
      }
    } else if (key == kKeyDown || key == kKeyDownHeld) {
      if (line < lines - 1) {
        ++line;
      } else if (start + lines < n) {
        ++start;
        drawList();
      }
    }
  }
}

// Keys that a type does not use still pass through validation and reprinting; only an unknown row
// or type and a step past the end of a choice list return early.
uint32_t EditParameterField(int32_t index, int32_t x, int32_t y, int32_t key) {
  ParamDesc* found = ParameterRow(index);
  if (!found) return 0;
  ParamDesc& row = *found;
  uint32_t result = 0;
  switch (ParamTypeOf(row)) {
    case ParamType::IntRange:
      result = EditWholeNumber(row, x, y, key, 8);
      break;
    case ParamType::Int32:
      result = EditWholeNumber(row, x, y, key, 10);
      break;
    case ParamType::Text:
      result = EditTextField(row, x, y, key);
      break;
    case ParamType::Switch:
      if (key == kKeyEnter) {
        row.value = row.value ? 0 : 1;
        result = kEditEntered;
      }
      break;
    case ParamType::Choice: {
      const int p = IdListIndexOf(row.choices, row.value);
      // A value that is not among the choices has no neighbours to step to, so no key changes it
      // here.
      if (p < 0) break;
      if (key == kKeyLeft) {
        // The choices do not wrap around: at either end the key is dropped before validation and
        // the hook.
        if (p == 0) return 0;
        row.value = IdListAt(row.choices, p - 1);
        result = kEditEntered;
      } else if (key == kKeyRight) {
        if (p == IdListLength(row.choices) - 1) return 0;
        row.value = IdListAt(row.choices, p + 1);
        result = kEditEntered;
      } else if (key == kKeyEnter) {
        // ChooseFromList reports a pick with kEditEntered alone, so the redraw flag is added here
        // to get rid of the pop-up.
        result = ChooseFromList(index, x, y) | kEditRedraw;
      }
      break;
    }
    case ParamType::DateTime:
      result = EditDateTimeField(row, index, x, y, key);
      break;
    case ParamType::Fixed16:
      result = EditFixedField(row, x, y, key, false);
      break;
    case ParamType::Fixed32:
      result = EditFixedField(row, x, y, key, true);
      break;
    default:
      return 0;
  }
  // Validation comes before printing so that the screen shows the corrected value, not the one
  // typed. With the redraw flag set, printing is left to the caller.
  ValidateParameter(index);
  if ((result & kEditRedraw) == 0) {
    // Clearing up to the right edge keeps the tail of a longer old value from showing behind a
    // shorter new one.
    FillRectColour(x, y, kFieldRightEdge - x, kListRowHeight, Background());
    PrintParameterValue(index, x, y);
  }
  RunParameterValidationHook();
  return result;
}

uint32_t EditParameterList(int32_t titleTextId, IdList list, uint32_t mode) {
  // The editor lives for this one call, so each opening starts at the top of the list with no
  // flags set.
  ListEditor editor(titleTextId, list, mode);
  return editor.Run();
}
