// parameter_editor.h: the generic editor of parameter lists: rows of label and value, buttons
// on the soft keys, in-place editing of each parameter type and the pop-up choice list.
#pragma once

#include <cstdint>

#include "kernel/param_memory.h"

// Result flags of field edits, actions and the list editor, ORed together.
constexpr uint32_t kEditChanged = 256;  // a value was entered or changed
constexpr uint32_t kEditRedraw = 512;   // an entry or pop-up was opened, or a value changed
constexpr uint32_t kEditEntered = kEditChanged | kEditRedraw;
constexpr uint32_t kEditSaved = 4096;  // from the SAVE and APPLY buttons

// Mode bits of EditParameterList.
constexpr uint32_t kViewOnly = 16;
constexpr uint32_t kNoEscape = 8;

// Page geometry.
constexpr int32_t kListTop = 35;
constexpr int32_t kListRowHeight = 11;
constexpr int kListPageRows = 17;
constexpr int32_t kListLabelX = 10;
constexpr int32_t kListValueX = 170;

// Runs the list until ESC (unless kNoEscape) or a button ends it; 0 when left by the power key.
uint32_t EditParameterList(int32_t titleTextId, IdList list, uint32_t mode);
// Edits the parameter row index in place at (x, y) with LEFT, RIGHT or ENTER.
uint32_t EditParameterField(int32_t index, int32_t x, int32_t y, int32_t key);
// The pop-up list of a Choice row: 768 when a choice was taken, 512 on ESC or an empty list.
uint32_t ChooseFromList(int32_t index, int32_t x, int32_t y);

// The value with its unit, and the label (the text whose TextId is the ParamId).
void PrintParameterValue(int32_t index, int32_t x, int32_t y);
void PrintParameterLabel(int32_t index, int32_t x, int32_t y);
// The same by ParamId; nothing happens for an id without a row.
void PrintParameterValueById(ParamId id, int32_t x, int32_t y);
void PrintParameterLabelById(ParamId id, int32_t x, int32_t y);
