// clock.cpp: setting and reading the clock seconds as calendar fields, printing them and
// entering a new date and time field by field. Leans on calendar, key_input, draw.
#include "kernel/clock.h"

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "kernel/key_input.h"
#include "gfx/text_ids.h"

// Converts between clock seconds and calendar fields, prints them in one fixed format and lets the
// user retype them in place. EditDateTime walks a table of field positions and calls
// EnterNumberField for each; that returns the typed number or a negative code, which digits alone
// cannot produce. Editing never sets the clock: the caller gets the new seconds back, and
// SetClockFromFields is a separate step.
void SetClockFromFields(const CalendarFields& fields) {
  SetClockSeconds(DateToSeconds(fields));
  SleepMs(100);
  ClockHook();
}

CalendarFields ReadClock() {
  CalendarFields fields = SecondsToDate(GetClockSeconds());
  if (fields.year > 2099) {
    fields.year = 2099;
    fields.month = 12;
    fields.day = 31;
    fields.hour = 23;
    fields.minute = 59;
    fields.second = 59;
  }
  return fields;
}

void PrintDateTime(uint32_t seconds) {
  CalendarFields f = SecondsToDate(seconds);
  PrintFormatted(kDateTimeFormat, f.day, f.month, f.year, f.hour, f.minute, f.second);
}

// A number counts only when all width digits are typed: in a four-digit field, 2, 0, ENTER gives
// kFieldKept and the 20 is dropped. Every way out of the loop passes the restoring calls at the
// end, which leave function mode on, whatever mode was set before.
int32_t EnterNumberField(int32_t x, int32_t y, int width) {
  int cell = CharWidth('0');
  int height = CurrentDrawState().fontHeight;
  SetNumericMode(1);
  InvertRect(x, y, width * cell, height);
  SetInverseColours();
  ClearTextField(x, y, width * cell);
  int32_t value = 0;
  int count = 0;
  int32_t result = kFieldKept;
  while (count < width) {
    WaitKeyBlinking(x + count * cell + 1, y + 1, cell - 2, height - 2);
    int32_t key = GetLogicalKey();
    if (key >= '0' && key <= '9') {
      value = value * 10 + (key - '0');
      ++count;
      SetCursor(x, y);
      // Padding to count keeps leading zeros visible: after 0 and 5 the value is 5 but the field
      // shows 05.
      PrintFormatted("%0*d", count, value);
      if (count == width) result = value;
    } else if (key == kKeyEnter) {
      break;
    } else if (key == kKeyEsc || key == kKeyPower) {
      result = kFieldCancelled;
      break;
    }
  }
  InvertRect(x, y, width * cell, height);
  SetNormalColours();
  SetNumericMode(0);
  return result;
}

namespace {

constexpr int kDateTimeCells = 19;  // "DD/MM/YYYY-hh:mm:ss"

struct DateTimeField {
  int offset;  // in widths of '0' from the start of the printed format
  int width;
  int CalendarFields::*member;
};

// Row order is the order of entry, and the offsets must follow kDateTimeFormat: the year starts at
// 6 because "DD/MM/" takes six cells.
constexpr DateTimeField kDateTimeFields[] = {
    {0, 2, &CalendarFields::day},     {3, 2, &CalendarFields::month},
    {6, 4, &CalendarFields::year},    {11, 2, &CalendarFields::hour},
    {14, 2, &CalendarFields::minute}, {17, 2, &CalendarFields::second},
};

}  // namespace

// The month is checked before the day, so MonthLength is only called with a month from 1 to 12.
bool IsValidDateTime(const CalendarFields& f) {
  return f.year >= 2000 && f.year < 2100 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
         f.day <= MonthLength(f.year, f.month) && f.hour >= 0 && f.hour < 24 && f.minute >= 0 &&
         f.minute < 60 && f.second >= 0 && f.second < 60;
}

int64_t EditDateTime(int32_t x, int32_t y, uint32_t seconds) {
  CalendarFields fields = SecondsToDate(seconds);
  int cell = CharWidth('0');
  for (const DateTimeField& field : kDateTimeFields) {
    int32_t fx = x + field.offset * cell;
    int32_t typed = EnterNumberField(fx, y, field.width);
    // ESC in any field drops the numbers typed in earlier fields too, since they exist only in the
    // local copy.
    if (typed == kFieldCancelled) return -1;
    if (typed == kFieldKept) {
      SetCursor(fx, y);
      PrintFormatted("%0*d", field.width, fields.*field.member);
    } else {
      fields.*field.member = typed;
    }
  }
  if (!IsValidDateTime(fields)) {
    // The message replaces the whole typed time, however long it is in this language.
    const int32_t typedWidth = kDateTimeCells * cell;
    const int32_t messageWidth = TextIdWidth(txt::kInvalidTime);
    int32_t clear = messageWidth > typedWidth ? messageWidth : typedWidth;
    // Keeps the cleared strip from running past the right edge of the screen.
    if (x + clear > kScreenWidth) clear = kScreenWidth - x;
    ClearTextField(x, y, clear);
    SetCursor(x, y);
    PrintText(txt::kInvalidTime);
    SleepMs(2000);
    return -1;
  }
  // Reached only by a complete, valid entry, so a cancelled or rejected one leaves Calendar() as
  // it was.
  Calendar() = fields;
  return DateToSeconds(fields);
}
