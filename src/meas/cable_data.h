// cable_data.h: the cable as the fault location knows it: the cable model in use, the two save
// slots, the CABLE DATA screen and its EDIT, USER and STD actions, the one-line cable summary.
// Leans on wire_resistance, the parameter memory, the parameter editor and the setup store.
#pragma once

#include <cstdint>

// Which cable a fault-location result is computed with.
enum CableModel : int32_t { kPlainCable = 0, kMultiSectionCable = 1, kLoadedCable = 2 };
int32_t MeasuredCableModel();
void SetMeasuredCableModel(int32_t model);

// True when the measurement record's type is one of the fault-location types.
bool IsFaultLocationType();

// Slot A serves the cable choices of the menus, slot B the loaded and multi-section editors.
enum CableSlot : int { kCableSlotA = 0, kCableSlotB = 1 };
void SaveCableParams(int slot);
// Nothing unless the slot was filled; else puts the cable back, validates and empties it.
void RestoreCableParams(int slot);

// CABLE DATA: the cable read-only but for its temperature, with EDIT and APPLY. The result
// word of the parameter editor; callers take any non-zero result as an accepted cable.
uint32_t CableDataScreen();
// EDIT (always 0, so CABLE DATA stays open) and USER (the browser's answer: 0, or 4096 + the
// setup's index); STD is ChooseStandardCable of the cable library screen. The argument is
// the one the parameter editor passes to an action and is not used.
uint32_t EditCableData(uint32_t argument = 0);
uint32_t ChooseUserCable(uint32_t argument = 0);

// The cable model at (100, y): its name for the multi-section and loaded cables, else the
// cable name with its diameter from the ninth position on.
void DrawCableSummary(int32_t model, int32_t y);
// The 16-byte line that DrawCableSummary(0, y) prints.
void FormatCableSummary(char line[16]);
