// demo_sample_source.cpp: the fixed readings of the demo edition by measurement type and
// acquisition mode, with the waits that stand in for settling times. Leans on acquisition.
#include <cstddef>

#include "host/device_services.h"
#include "meas/acquisition.h"
#include "meas/meas_record.h"
#include "meas/meas_state.h"
#include "meas/sample_source.h"

namespace {

// Answers sample requests with canned values chosen by the current record's type and the
// acquisition mode, written through the caller's slot pointers. ReadSample sends the two
// Kuepfmueller types to KuepfmuellerSample, where phase markers in the record also count, and
// looks the other types up in kDemoRows. ReadManualSample is a separate path, paced by the manual
// sample wait, with values for the voltage measurement. Callers get the source from
// CurrentSampleSource, which prefers the pointer held in gMeasFloor and falls back to the demo
// source while that is null.
struct SlotValue {
  int8_t slot = 0;  // 1..7; 0 ends the list
  float value = 0;
};

// Entries left out of an initialiser become 0, and that supplies the end marks. A full list has
// none, such as the modes {59, 62, 65, 68}, so readers must also stop at the array size.
struct DemoRow {
  int16_t types[2];
  int16_t modes[4];  // 0 ends the list
  SlotValue values[3];
  int16_t waitMs;  // through WaitInterruptible; 0 none
};

constexpr float kRa = 0.0884898f;
constexpr float kRb = 0.000371391f;
constexpr float kRx = -1.24274e-5f;
constexpr float kRy = -2.3468e-9f;

// The first row that lists both type and mode wins, so a later row overlapping it is not reached.
// Modes mean nothing without the type: mode 53 gives 1.0 in slot 1 for the 2-wire resistance but
// -58.5284 for Murray.
constexpr DemoRow kDemoRows[] = {
    {{kMeasQuickTest}, {2}, {{1, 0.01f}, {2, 0.001f}}, 300},
    {{kMeasQuickTest}, {3}, {{1, -0.02f}, {2, 0.002f}}, 300},
    {{kMeasQuickTest}, {4}, {{1, 0.03f}, {2, 0.003f}}, 300},
    {{kMeasQuickTest}, {14}, {{1, 3.5e8f}}, 1000},
    {{kMeasQuickTest}, {15}, {{1, 2.4e8f}}, 1000},
    {{kMeasQuickTest}, {16}, {{1, 2.5e8f}}, 1000},
    {{kMeasQuickTest}, {26, 27, 28}, {{1, 0.0f}}, 1000},
    {{kMeasQualityTest}, {17}, {{1, 3.5e10f}}, 100},
    {{kMeasQualityTest}, {23}, {{1, 2.4e8f}}, 100},
    {{kMeasQualityTest}, {24}, {{1, 2.5e8f}}, 100},
    {{kMeasQualityTest}, {29, 30, 31}, {{1, 0.0f}}, 100},
    {{kMeasTestLeadCalibration}, {63, 69}, {{1, kRa}, {2, kRb}}, 0},
    {{kMeasTestLeadCalibration}, {75}, {{1, kRa}, {3, kRb}}, 0},
    {{kMeasResistance2WireGnd, kMeasResistanceDifference},
     {53, 56},
     {{1, 1.0f}, {2, 1.0f}, {3, 1.003f}},
     0},
    {{kMeasResistance2WireGnd, kMeasResistanceDifference},
     {54, 57},
     {{1, 0.0f}, {2, 0.0f}, {3, 0.0f}},
     0},
    {{kMeasResistance2WireGnd, kMeasResistanceDifference}, {59, 62}, {{1, kRx}, {2, kRy}}, 0},
    {{kMeasResistance2WireGnd, kMeasResistanceDifference}, {60, 63}, {{1, kRa}, {2, kRb}}, 0},
    {{kMeasInsulation}, {59, 62, 65, 68}, {{1, kRx}, {2, kRy}}, 0},
    {{kMeasInsulation}, {60, 63, 66, 69}, {{1, kRa}, {2, kRb}}, 0},
    {{kMeasInsulation}, {71, 74}, {{1, kRx}, {3, kRy}}, 0},
    {{kMeasInsulation}, {72, 75}, {{1, kRa}, {3, kRb}}, 0},
    {{kMeasMurray, kMeasThreePoint},
     {53, 56},
     {{1, -58.5284f}, {2, 5.2689e-6f}, {3, 4.5472e-7f}},
     0},
    {{kMeasMurray, kMeasThreePoint},
     {54, 57},
     {{1, 69.5446f}, {2, 0.000123788f}, {3, 1.07844e-5f}},
     0},
    {{kMeasMurray, kMeasThreePoint}, {59, 62}, {{1, kRx}, {2, kRy}}, 0},
    {{kMeasMurray, kMeasThreePoint}, {60, 63}, {{1, kRa}, {2, kRb}}, 0},
};

// The Kuepfmueller types read two phase markers of their raw area: below 1.0 the other phase.
constexpr int kKuepfmuellerLoopMarker = 0x0F6;   // chooses the values of modes 59..64
constexpr int kKuepfmuellerFaultMarker = 0x11A;  // chooses the values of modes 53..58

// Slots count from 1, so slot 3 writes through slots[2]. Slot 0 would index before the array;
// PutRow stops ahead of it. A null entry is skipped.
void Put(float* const slots[7], int slot, float value) {
  if (slots[slot - 1] != nullptr) *slots[slot - 1] = value;
}

void PutRow(float* const slots[7], const SlotValue* values, int n) {
  for (int i = 0; i < n && values[i].slot != 0; ++i) Put(slots, values[i].slot, values[i].value);
}

// The end mark is tested before the comparison, so a value of 0 is never found.
bool Lists(const int16_t* list, int n, int32_t value) {
  for (int i = 0; i < n && list[i] != 0; ++i) {
    if (list[i] == value) return true;
  }
  return false;
}

// With mode 62 and a loop marker of 0.5, slot 1 gets -6.94973e-5 and slot 2 gets 6.39221e-10; at
// 1.0 or above they get kRx and kRy. Modes outside 53..64 leave the slots as they were.
void KuepfmuellerSample(float* const slots[7], AcqMode mode) {
  const MeasRecord& r = CurrentMeasRecord();
  if (mode >= 59 && mode <= 64) {
    bool secondPhase = r.F32At(kKuepfmuellerLoopMarker) < 1.0f;
    bool xMode = mode == 59 || mode == 62;
    if (secondPhase) {
      Put(slots, 1, xMode ? -6.94973e-5f : 21.1757f);
      Put(slots, 2, xMode ? 6.39221e-10f : 0.000211473f);
    } else {
      Put(slots, 1, xMode ? kRx : kRa);
      Put(slots, 2, xMode ? kRy : kRb);
    }
  }
  if (mode >= 53 && mode <= 58) {
    bool secondPhase = r.F32At(kKuepfmuellerFaultMarker) < 1.0f;
    bool xMode = mode == 53 || mode == 56;
    if (secondPhase) {
      Put(slots, 1, xMode ? -2.6869f : 2.4757f);
      Put(slots, 2, xMode ? 0.000135384f : 0.000239021f);
      Put(slots, 3, xMode ? -0.000135066f : 0.000124437f);
    } else {
      Put(slots, 1, xMode ? -2.6865f : 2.4758f);
      Put(slots, 2, xMode ? 0.000113692f : 0.000229832f);
      Put(slots, 3, xMode ? -0.000113382f : 0.000133608f);
    }
  }
}

struct DemoSource final : SampleSource {
  // False leaves both outputs untouched. True means the wait was over, not that values were
  // written: other types and modes also answer true with the outputs unchanged.
  bool ReadManualSample(float* out1, float* out2) override {
    if (!ManualSampleWaitOver()) return false;
    if (CurrentMeasRecord().Type() == kMeasVoltage) {
      float dc = 0, ac = 0;
      bool known = true;
      switch (CurrentAcqMode()) {
        case kAcqVAB:
          dc = -1.0f, ac = 0.5f;
          break;
        case kAcqVAE:
          dc = -2.0f, ac = 0.6f;
          break;
        case kAcqVBE:
          dc = -3.0f, ac = 0.7f;
          break;
        default:
          known = false;
      }
      if (known && out1 != nullptr) *out1 = dc;
      if (known && out2 != nullptr) *out2 = ac;
    }
    RestartSampleWait();
    return true;
  }

  // Answers kSampleNew even when no row matches; the slots then keep what the caller had in them.
  int32_t ReadSample(float* const slots[7]) override {
    const int32_t type = CurrentMeasRecord().Type();
    const AcqMode mode = CurrentAcqMode();
    if (type == kMeasKuepfmueller || type == kMeasAcKuepfmueller) {
      KuepfmuellerSample(slots, mode);
      return kSampleNew;
    }
    for (const DemoRow& row : kDemoRows) {
      if (!Lists(row.types, 2, type) || !Lists(row.modes, 4, mode)) continue;
      // The wait comes before the values are stored, and its outcome is not looked at.
      if (row.waitMs > 0) WaitInterruptible(row.waitMs);
      PutRow(slots, row.values, 3);
      break;
    }
    return kSampleNew;
  }
};

DemoSource g_demoSource;
// A reference to the shared pointer itself, so assigning g_source changes gMeasFloor.
SampleSource*& g_source = gMeasFloor.acquisition.source;

}  // namespace

SampleSource& DemoSampleSource() {
  return g_demoSource;
}

// Only the pointer is kept, so the source must outlive its use here; nullptr brings the demo
// source back.
void SetSampleSource(SampleSource* source) {
  g_source = source;
}

SampleSource& CurrentSampleSource() {
  return g_source != nullptr ? *g_source : g_demoSource;
}
