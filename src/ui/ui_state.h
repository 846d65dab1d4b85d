// ui_state.h: the mutable state of the user-interface floor, one plain struct per module
// gathered in UiFloorState, as the program starts; ResetProgramState assigns it its default.
// Leans on data_transfer_menu.h and entry_editors.h.
#pragma once

#include <cstdint>

#include "ui/data_transfer_menu.h"
#include "ui/entry_editors.h"

struct TextEditorState {
  SoftKey4Callback softKey4 = nullptr;
  bool masked = false;
};

struct DataTransferMenuState {
  uint16_t flags[kTransferFlagCount] = {};
};

struct MenuEngineState {
  int depth = 0;
  int lastResult = 0;
  bool transferFormat = false;
};

struct UiFloorState {
  TextEditorState textEditors;
  DataTransferMenuState transfer;
  MenuEngineState menu;
};

inline UiFloorState gUiFloor;
