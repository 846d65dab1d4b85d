// result_registry.h: the result registry, the one table through which the result screen and
// the pre-measurement menu reach the floors above the measurements: the page of each type
// that a higher floor draws, and the actions of the result's soft keys and distance lines.
// The program's wiring fills it at start-up. Leans on nothing.
#pragma once

#include <cstdint>

// A result page drawn by the floor that owns its type, in a result-screen mode.
using ResultPageFn = void (*)(int32_t mode);
// The diagram of a type under the open-loop instruction: true when the page is complete and
// only the answer is to be waited for; false when the instruction is still to be shown,
// then with the switch picture at (*switchX, *switchY).
using OpenLoopDiagramFn = bool (*)(int32_t type, int32_t* switchX, int32_t* switchY);

// Types 0..126; the result screen shows no type above.
constexpr int32_t kResultRegistryTypes = 127;

// What a higher floor adds to the results of one type. An empty page means that the result
// screen draws the type itself; an empty diagram that the type shows the plain instruction.
struct ResultTypeEntry {
  ResultPageFn page = nullptr;
  OpenLoopDiagramFn openLoopDiagram = nullptr;
};

// The actions every result offers, all filled by the wiring.
struct ResultActions {
  // The corrections of a new result: the sequences' own, the lead corrections, the fault
  // location and the magnitude rules.
  void (*applyCorrections)() = nullptr;
  // The fault-location lines under a page: the distances (by page mode 0..4, as
  // ShowDistances), the Lx/L ratio and the faulty wire.
  void (*showDistances)(int32_t mode, bool valid) = nullptr;
  void (*showLxRatio)(int32_t x, int32_t y, float value) = nullptr;
  void (*showFaultyWire)(int32_t x, int32_t y) = nullptr;
  // The lines showDistances drew, and the value of its line at y, cleared before an entry
  // takes their place.
  void (*clearDistances)() = nullptr;
  void (*clearDistanceValue)(int32_t y) = nullptr;
  // C.LIBR. of a new result: the cable menu of the result screen.
  void (*resultCableMenu)() = nullptr;
  // C.LIBR. of a stored result: the snapshot of kind 1 (multi-section) or 2 (loaded cable),
  // left with ESC.
  void (*showSnapshotView)(int32_t kind) = nullptr;
  // SETUP of a stored result: the settings of its type made read-only or hidden before the
  // parameter list shows them.
  void (*markResultSetup)() = nullptr;
  // SAVE RESULT: autoSave 1 the pre-save at START/STOP, 0 the dialog. 0 nothing saved, 1
  // the store is full and the user tests anyway, 2 saved (or, pre-save, the result fits).
  int32_t (*saveResult)(int32_t autoSave) = nullptr;
};

struct ResultRegistry {
  ResultTypeEntry types[kResultRegistryTypes];
  ResultActions actions;
};

// The whole table at once: the wiring builds it and installs it here at every program start.
void InstallResultRegistry(const ResultRegistry& registry);
const ResultRegistry& CurrentResultRegistry();

// The entry of a type; the empty entry for a type outside 0..126.
const ResultTypeEntry& ResultTypeEntryOf(int32_t type);
const ResultActions& ResultActionsOf();
