// fault_result_seams.cpp: the installed fault-location and cable routines of the result
// screen. Leans on fault_result_seams.h only.
#include "fault/fault_result_seams.h"

namespace {
// The members start out null, so calls made before an install do nothing.
FaultResultSeams gSeams;
}  // namespace

// Replaces the whole set: a member left null in the new one switches off a routine installed
// earlier.
void InstallFaultResultSeams(const FaultResultSeams& seams) { gSeams = seams; }
// Refers to the live set, so a later install shows through a reference obtained before it.
const FaultResultSeams& CurrentFaultResultSeams() { return gSeams; }

void ResultShowDistances(int32_t mode, bool valid) {
  if (gSeams.showDistances != nullptr) gSeams.showDistances(mode, valid);
}
void ResultShowLxRatio(int32_t x, int32_t y, float value) {
  if (gSeams.showLxRatio != nullptr) gSeams.showLxRatio(x, y, value);
}
void ResultShowFaultyWire(int32_t x, int32_t y) {
  if (gSeams.showFaultyWire != nullptr) gSeams.showFaultyWire(x, y);
}
void ResultClearDistances() {
  if (gSeams.clearDistances != nullptr) gSeams.clearDistances();
}
void ResultClearDistanceValue(int32_t y) {
  if (gSeams.clearDistanceValue != nullptr) gSeams.clearDistanceValue(y);
}
