// stored_items_browser.h: the one list screen over the stored results and the stored setups:
// paging, a filter, opening, picking, DELETE and EMPTY. Leans on the result and setup stores.
#pragma once

#include <cstdint>

#include "kernel/param_memory.h"

constexpr int32_t kBrowseResults = 0;
constexpr int32_t kBrowseSetups = 1;
constexpr int32_t kBrowseView = 0;
constexpr int32_t kBrowsePick = 3;
// A pick answers this plus the chosen item's index.
constexpr int32_t kPickedItem = 4096;
constexpr int kBrowserLines = 17;

// A column of the list: the parameter shown and its x; a ParamId of 0 ends the columns.
struct BrowserColumn {
  ParamId id;
  int32_t x;
};
// Called once an item's parameters are loaded: non-zero shows the item.
using BrowserFilter = int32_t (*)();

// nullptr columns take the defaults of the kind. 0 when left with ESC (or the power key),
// in pick mode kPickedItem + the chosen index. The working set is as before afterwards.
int32_t BrowseStoredItems(int32_t kind, int32_t mode, BrowserFilter filter,
                          const BrowserColumn* columns);

// The label a column heading or a choice value shows: shorter for MEASURING MODE and WIRE
// DIAMETER, the id itself otherwise.
uint32_t ShortLabelOf(uint32_t id);

// The main menu's STORED RESULTS.
int32_t BrowseStoredResults();
// The user-cable choice of the cable library: the setups of type CABLE in pick mode with the
// columns SETUP NAME, CABLE TYPE, WIRE DIAMETER. The browser's answer; the caller recalls.
int32_t BrowseUserCables();
// What the cable library reaches through its user-cable seam: this browser, the recall of a
// setup's listed parameters and the SAVE SETUP dialog.
void InstallSetupStoreForCables();
