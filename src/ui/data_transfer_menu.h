// data_transfer_menu.h: the DATA TRANSFER menu's format flags (non-volatile words 0..3: an
// unnamed flag, then PDF, HTML, CSV), its focus hook and the soft keys that toggle them.
#pragma once

#include <cstdint>

#include "kernel/nv_map.h"

constexpr int32_t kTransferFlagsOffset = kNvTransferFlags.first;
constexpr int kTransferFlagCount = kNvTransferFlags.count;

// The menu item: reads the flags, clears the unnamed one in memory and runs the menu.
int OpenDataTransfer(int32_t label);
// On the first transfer item: the format soft keys and YES/NO under each; elsewhere none.
void TransferFormatHook(int32_t label);
// Soft keys PDF, HTML, CSV: toggles that flag and writes all four words back.
int ToggleTransferFormat(int32_t label);
// The transfer items: this edition transfers nothing.
int NoTransfer(int32_t label);

uint16_t TransferFormatFlagWord(int index);
