// data_transfer_menu.cpp: the format flags of the data transfer menu, kept in memory while the
// menu runs and written back on every toggle. Leans on menu_engine, draw and device_services.
#include "ui/data_transfer_menu.h"

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "ui/dialogs.h"
#include "ui/menu_engine.h"
#include "ui/menu_tables.h"
#include "ui/ui_state.h"
#include "gfx/text_ids.h"

namespace {

// Keeps the four format flags in shared UI state while the menu engine runs the menu.
// OpenDataTransfer loads them before RunMenu starts, the focus hook shows them, and a toggle
// changes one and stores all four. The toggle draws nothing itself: its kMenuStay result makes the
// engine redraw and call the hook again, which prints the new YES or NO.
DataTransferMenuState& g_transfer = gUiFloor.transfer;

constexpr int32_t kFlagStripY = 214;
constexpr int32_t kFlagCentres[3] = {119, 198, 278};

}  // namespace

int OpenDataTransfer(int32_t) {
  SetTransferFormatFlag(true);
  ReadNvWords(g_transfer.flags, kTransferFlagsOffset, kTransferFlagCount);
  g_transfer.flags[0] = 0;
  return RunMenu(kDataTransferMenu, 0);
}

void TransferFormatHook(int32_t label) {
  if (label != txt::kFromTrelanToUsb1136) {
    // With the flag off, the engine also ignores presses of the format soft keys, not just their
    // captions.
    SetTransferFormatFlag(false);
    ClearSoftKeys();
    FillRectColour(0, kFlagStripY, kScreenWidth, 11, CurrentDrawState().background);
    return;
  }
  SetTransferFormatFlag(true);
  const int32_t captions[3] = {txt::kPdf, txt::kHtml, txt::kCsv};
  for (int k = 0; k < 3; ++k) {
    DrawSoftKeyText(k + 2, captions[k]);
    SetCursor(kFlagCentres[k], kFlagStripY);
    PrintTextCentred(g_transfer.flags[k + 1] ? txt::kYes : txt::kNo);
  }
}

int ToggleTransferFormat(int32_t label) {
  // PDF gives 1 and the next text id 2, so index 0, the unnamed flag, cannot be toggled.
  int index = label - txt::kPdf + 1;
  if (index < 1 || index >= kTransferFlagCount) return kMenuStay;
  g_transfer.flags[index] = g_transfer.flags[index] ? 0 : 1;
  WriteNvWords(kTransferFlagsOffset, g_transfer.flags, kTransferFlagCount);
  return kMenuStay;
}

int NoTransfer(int32_t) {
  return kMenuStay;
}

uint16_t TransferFormatFlagWord(int index) {
  return index >= 0 && index < kTransferFlagCount ? g_transfer.flags[index] : 0;
}
