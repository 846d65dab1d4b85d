// fault_result_seams.h: what the result screen asks of the cable library, the cable models
// and the fault-location pages, as functions that work installs here when it is built.
// Leans on nothing.
#pragma once

#include <cstdint>

// Each member is the routine of that name. A member left empty is not built yet, and then:
// - showDistances, showLxRatio, showFaultyWire, drawFaultLocationPage draw nothing, and
//   clearDistances, clearDistanceValue clear nothing;
// - showKupfmullerStatistics draws nothing and answers true (nothing shown out of range);
// - resetMeasuredCableModel and copyCableModelToSnapshot change nothing (every cable is the
//   plain cable, and the snapshot keeps the kind of its reset, none);
// - measuredCableModel answers 0, the plain cable, so LENGTH stays offered;
// - without resultCableMenu the new-result screen offers no C.LIBR.; without
//   showSnapshotView a stored result offers no C.LIBR.; without markResultSetup no SETUP.
struct FaultResultSeams {
  void (*showDistances)(int32_t mode, bool valid) = nullptr;
  void (*showLxRatio)(int32_t x, int32_t y, float value) = nullptr;
  void (*showFaultyWire)(int32_t x, int32_t y) = nullptr;
  // The lines showDistances drew, and the value of its line at y, before an entry.
  void (*clearDistances)() = nullptr;
  void (*clearDistanceValue)(int32_t y) = nullptr;
  // The result pages of the types 112, 113 and 120 (diagram, boxes, values, distances).
  void (*drawFaultLocationPage)(int32_t mode) = nullptr;
  // The repeated Küpfmüller statistics (types 114, 116); answers what its resistance list
  // returned.
  bool (*showKupfmullerStatistics)(int32_t flags) = nullptr;
  // MeasuredCableModel: 0 plain, 1 multi-section, 2 loaded cable.
  int32_t (*measuredCableModel)() = nullptr;
  void (*resetMeasuredCableModel)() = nullptr;
  void (*copyCableModelToSnapshot)() = nullptr;
  // The cable menu of the result screen (the fault-location form or the three-item form).
  void (*resultCableMenu)() = nullptr;
  // ShowMultiSectionSnapshot for kind 1, LoadedCableEditor in view mode 0 for kind 2, each
  // left with ESC.
  void (*showSnapshotView)(int32_t kind) = nullptr;
  void (*markResultSetup)() = nullptr;
};

void InstallFaultResultSeams(const FaultResultSeams& seams);
const FaultResultSeams& CurrentFaultResultSeams();

// The calls of the result screen; each follows the rule above when its routine is missing.
void ResultShowDistances(int32_t mode, bool valid);
void ResultShowLxRatio(int32_t x, int32_t y, float value);
void ResultShowFaultyWire(int32_t x, int32_t y);
void ResultClearDistances();
void ResultClearDistanceValue(int32_t y);
