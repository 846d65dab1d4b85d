// stored_items_browser.cpp: the list screen over the stored results and setups; every line is
// loaded from the store again at each redraw. Leans on the result and setup stores, the
// working-set protocol, the parameter editor's value printer and the dialogs.
#include "memory/stored_items_browser.h"


#include "base/calendar.h"
#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "kernel/key_map.h"
#include "kernel/param_records.h"
#include "meas/user_cable_store.h"
#include "memory/result_store.h"
#include "memory/setup_store.h"
#include "settings/parameter_editor.h"
#include "ui/dialogs.h"
#include "gfx/text_ids.h"

namespace {

constexpr unsigned char kArrowUp = 24;
constexpr unsigned char kArrowDown = 25;
constexpr int32_t kScrollMarkX = 312;
constexpr int32_t kHeadingY = 20;
constexpr int32_t kFirstLineY = 35;
constexpr int32_t kLineHeight = 11;

// The time stamp takes 16 cells of 6 pixels, day to minute, and ends where the scroll marks
// begin: the seconds would reach past the right edge of the page.
constexpr int32_t kResultTimeX = kScrollMarkX - 16 * 6;
// The 16 characters of dd/mm/yyyy-hh:mm fill x 216 to 311, because kResultTimeX is 312 - 16 * 6 =
// 216.
constexpr BrowserColumn kResultColumns[] = {
    {kParamResultName, 1}, {kParamMeasuringMode, 140}, {kParamResultTime, kResultTimeX}, {0, 0}};
constexpr BrowserColumn kSetupColumns[] = {
    {kParamSetupName, 1}, {kParamSetupType, 150}, {0, 0}};
constexpr BrowserColumn kUserCableColumns[] = {
    {kParamSetupName, 1}, {kParamCableType, 140}, {kParamWireDiameter, 240}, {0, 0}};

// The state of one browsing session. first and next are store indexes, while selected is a line of
// the page; rows turns a line into its store index, which is not simply first + line once a filter
// hides items. Draw works out rows, lines and next again, so after a change of first or of the
// store they are stale until it runs.
struct Browser {
  int32_t kind = kBrowseResults;
  int32_t mode = kBrowseView;
  BrowserFilter filter = nullptr;
  const BrowserColumn* columns = nullptr;
  int32_t first = 0;
  int32_t rows[kBrowserLines] = {};
  int32_t lines = 0;
  // Draw sets this to -1 when no line is shown, and the keys that act on an item test for that
  // first.
  int32_t selected = 0;
  int32_t next = 0;

  // Asked from the store at each call, because DELETE and EMPTY change the number during the
  // session.
  int32_t Count() const { return kind == kBrowseResults ? StoredResultCount() : GetSetupCount(); }
  ParamId NameId() const { return kind == kBrowseResults ? kParamResultName : kParamSetupName; }

  // Loads item i into the parameters; an empty name reads "no_name" in this copy only.
  void Load(int32_t i) const {
    // Both branches overwrite the live parameters, so Load may run only while the working set is
    // parked.
    if (kind == kBrowseResults) {
      uint16_t record[kRecordBufferWords];
      const int32_t len = ReadRecord(record, static_cast<int32_t>(ResultHeader().start[i]));
      if (len > 0) ReadParamRecord(record, len);
    } else {
      ReadParamImage(i, nullptr);
    }
    const char* name = ParameterText(NameId());
    if (name != nullptr && name[0] == '\0') SetParameterText(NameId(), TextOf(txt::kNoName));
  }
  // The filter gets no argument: it judges whatever Load has just put into the parameters, so
  // Load(i) has to come before this call.
  bool Accepts() const { return filter == nullptr || filter() != 0; }

  void DrawLine(int32_t n) const {
    const int32_t y = kFirstLineY + kLineHeight * n;
    for (const BrowserColumn* c = columns; c->id != 0; ++c) {
      const int32_t index = FindParameter(c->id);
      const ParamDesc* row = ParameterRow(index);
      if (row == nullptr) continue;
      // The value of a choice parameter is itself a text id, so it goes through ShortLabelOf and
      // is printed like a heading.
      if (ParamTypeOf(*row) == ParamType::Choice) {
        SetCursor(c->x, y);
        PrintText(static_cast<int32_t>(ShortLabelOf(row->value)));
      } else if (ParamTypeOf(*row) == ParamType::DateTime) {
        const CalendarFields f = SecondsToDate(row->value);
        SetCursor(c->x, y);
        PrintFormatted("%02d/%02d/%04d-%02d:%02d", f.day, f.month, f.year, f.hour, f.minute);
      } else {
        PrintParameterValue(index, c->x, y);
      }
    }
  }

  void InvertBand() const {
    if (selected >= 0) InvertRect(0, kFirstLineY + kLineHeight * selected, 320, kLineHeight);
  }
  // Inverting the same band twice restores its pixels, so the old line is undone and the new one
  // marked without loading any item again. The test for an empty page also stops PAGE DOWN from
  // passing on lines - 1 = -1.
  void MoveBand(int32_t to) {
    if (lines == 0 || to == selected) return;
    InvertBand();
    selected = to;
    InvertBand();
  }

  void Draw() {
    const int32_t count = Count();
    ClearScreen();
    SetCursor(1, 9);
    PrintText(kind == kBrowseResults ? txt::kStoredResults258 : txt::kStoredSetups);
    for (const BrowserColumn* c = columns; c->id != 0; ++c) {
      SetCursor(c->x, kHeadingY);
      PrintText(static_cast<int32_t>(ShortLabelOf(c->id)));
    }
    lines = 0;
    int32_t i = first;
    // i walks the store and lines counts only accepted items, so a filtered page can cover far
    // more than kBrowserLines indexes.
    for (; lines < kBrowserLines && i < count; ++i) {
      Load(i);
      if (!Accepts()) continue;
      DrawLine(lines);
      rows[lines++] = i;
    }
    // Looks beyond a full page for the next item that the filter accepts; next equals count when
    // there is none, so the down arrow appears only if something is left to show. With 20
    // unfiltered items and first 0, next becomes 17.
    for (; i < count; ++i) {
      Load(i);
      if (Accepts()) break;
    }
    next = i;
    // Deleting the last line leaves selected one too high, so it is pulled back; with no lines it
    // becomes -1, and the next test lifts it to 0 once there are lines again.
    if (selected >= lines) selected = lines - 1;
    if (selected < 0 && lines > 0) selected = 0;
    InvertBand();
    if (first > 0) {
      SetCursor(kScrollMarkX, kFirstLineY);
      DrawChar(kArrowUp);
    }
    if (next < count) {
      SetCursor(kScrollMarkX, kFirstLineY + kLineHeight * (kBrowserLines - 1));
      DrawChar(kArrowDown);
    }
    if (selected >= 0) {
      DrawSoftKeyText(1, txt::kEmpty);
      DrawSoftKeyText(2, txt::kDelete);
    }
  }

  // DeleteResult takes no index and works on the current result, so that is set first; DeleteSetup
  // takes the index directly.
  bool DeleteItem(int32_t i, bool confirm) const {
    if (kind == kBrowseResults) {
      SetCurrentResult(static_cast<uint32_t>(i));
      return DeleteResult(confirm);
    }
    return DeleteSetup(i, confirm);
  }

  void Empty() {
    if (filter == nullptr) {
      const bool emptied =
          kind == kBrowseResults ? ClearResultStore(true) : ClearSetupStore(true);
      if (!emptied) return;
    } else {
      if (!ConfirmYesNo(txt::kEmpty,
                        kind == kBrowseResults ? txt::kAllStoredResultsWill : txt::kAllStoredSetupsWill))
        return;
      // Only the items the filter shows go; the next item moves into a deleted one's index.
      for (int32_t i = 0; i < Count();) {
        // Deleting keeps i, since another item now has that index; hiding or a failed deletion
        // moves i on, which also guarantees the loop ends. With items 0 and 1 shown and 2 hidden,
        // i stays 0 for two deletions, then passes the old item 2.
        Load(i);
        if (!Accepts() || !DeleteItem(i, false)) ++i;
      }
    }
    first = 0;
    selected = 0;
  }

  // Handles one key; returns true with *answer set when the screen ends.
  bool OnKey(int32_t key, int32_t* answer) {
    const int32_t count = Count();
    switch (key) {
      case kKeyUp:
      case kKeyUpHeld:
        if (selected > 0) {
          MoveBand(selected - 1);
        } else if (selected == 0 && first > 0) {
          // At the top line the band stays where it is and the page start moves back by one store
          // index instead.
          --first;
          Draw();
        }
        break;
      case kKeyDown:
      case kKeyDownHeld:
        if (selected >= 0 && selected < lines - 1) {
          MoveBand(selected + 1);
        } else if (lines > 0 && next < count) {
          ++first;
          Draw();
        }
        break;
      case kKeyPageDown:
        if (next < count) {
          // next is already an accepted item, so the new page begins exactly where this one
          // stopped.
          first = next;
          Draw();
        } else {
          MoveBand(lines - 1);
        }
        break;
      case kKeyPageUp:
        if (first > 0) {
          // Steps back by store indexes, not by shown lines: from 20 to 3, and from 17 or less to
          // 0.
          first = first > kBrowserLines ? first - kBrowserLines : 0;
          Draw();
        } else {
          MoveBand(0);
        }
        break;
      case kKeyEnter:
        if (selected < 0) break;
        if (kind == kBrowseResults && mode == kBrowseView) {
          OpenStoredResult(rows[selected]);
          Draw();
        } else if (kind == kBrowseSetups && mode == kBrowsePick) {
          RestoreWorkingSetup();
          *answer = kPickedItem + rows[selected];
          return true;
        }
        break;
      case kKeySoft2:
        if (selected < 0) break;
        // Without a filter, deleting the only line of a page that starts at 17 would leave it
        // empty; stepping first back to 16 shows the item before.
        if (DeleteItem(rows[selected], true) && selected == 0 && first > 0) --first;
        Draw();
        break;
      case kKeySoft1:
        if (selected < 0) break;
        Empty();
        Draw();
        break;
      case kKeyEsc:
      case kKeyPower:
        RestoreWorkingSetup();
        *answer = 0;
        return true;
      default:
        break;
    }
    return false;
  }
};

// Reads the type of the setup loaded last, as a filter is called right after Load.
int32_t IsCableSetup() {
  return GetParameter(kParamSetupType) == kSetupTypeCable ? 1 : 0;
}

}  // namespace

uint32_t ShortLabelOf(uint32_t id) {
  if (id == kParamMeasuringMode) return txt::kMeasMode;
  if (id == kParamWireDiameter) return txt::kDiameter;
  return id;
}

int32_t BrowseStoredItems(int32_t kind, int32_t mode, BrowserFilter filter,
                          const BrowserColumn* columns) {
  Browser b;
  b.kind = kind;
  b.mode = mode;
  b.filter = filter;
  b.columns = columns != nullptr ? columns
                                 : (kind == kBrowseResults ? kResultColumns : kSetupColumns);
  // Must come before the first Draw, which already loads items over the parameters. OnKey restores
  // the working set on each path that returns true, and a new way out has to do the same.
  ParkWorkingSetup();
  b.Draw();
  for (;;) {
    int32_t answer = 0;
    if (b.OnKey(GetLogicalKey(), &answer)) return answer;
  }
}

int32_t BrowseStoredResults() {
  return BrowseStoredItems(kBrowseResults, kBrowseView, nullptr, nullptr);
}

int32_t BrowseUserCables() {
  return BrowseStoredItems(kBrowseSetups, kBrowsePick, IsCableSetup, kUserCableColumns);
}

void InstallSetupStoreForCables() {
  // Static, because SetUserCableStore is given its address and this function returns; the lambdas
  // capture nothing, so they convert to plain function pointers.
  static constexpr UserCableStore kStore = {
      [] { return static_cast<uint32_t>(BrowseUserCables()); },
      [](int32_t index, IdList params) { ReadParamImage(index, params); },
      [] { SaveSetup(0); },
  };
  SetUserCableStore(&kStore);
}
