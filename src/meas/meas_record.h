// meas_record.h: the one measurement record, the cable snapshot and the survey table as the
// byte images the result store keeps, the measurement types and their titles, the reset
// rules and the loop-closing slave codes. Leans on le_bytes, no_value and param_memory.
#pragma once

#include <cstdint>

#include "meas/le_bytes.h"
#include "base/no_value.h"

using MeasType = int16_t;

constexpr MeasType kMeasVoltage = 11;
constexpr MeasType kMeasQuickTest = 102;
constexpr MeasType kMeasQualityTest = 103;
constexpr MeasType kMeasTestLeadCalibration = 104;
constexpr MeasType kMeasResistance2Wire = 105;
constexpr MeasType kMeasResistance2WireGnd = 106;
constexpr MeasType kMeasResistanceDifference = 107;
constexpr MeasType kMeasInsulation = 108;
constexpr MeasType kMeasMutualCapacitance = 109;
constexpr MeasType kMeasCapacitance2WireGnd = 110;
constexpr MeasType kMeasCapacitiveBalance = 111;
constexpr MeasType kMeasMurray = 112;
constexpr MeasType kMeasKuepfmueller = 113;
constexpr MeasType kMeasRepeatedDcKuepfmueller = 114;
constexpr MeasType kMeasAcKuepfmueller = 115;
constexpr MeasType kMeasRepeatedAcKuepfmueller = 116;
constexpr MeasType kMeasInterruption = 117;
constexpr MeasType kMeasThreePoint = 120;
constexpr MeasType kMeasSurvey = 121;
constexpr MeasType kMeasPreMeasurement = 599;  // the continuous manual tests; never stored

// Codes that the title table and the result screen know but that no screen of this edition
// makes: older codes of measurements above, and the second code of some of them (the same
// title and page).
constexpr MeasType kMeasLoopResistance = 12;
constexpr MeasType kMeasOldResistanceDifference = 13;  // now 107
constexpr MeasType kMeasOldMurray = 15;                // now 112
constexpr MeasType kMeasOldThreePoint = 16;            // now 120
constexpr MeasType kMeasOldKuepfmueller = 17;          // now 113
constexpr MeasType kMeasOldAcKuepfmueller = 100;       // now 115
constexpr MeasType kMeasQuickTest2 = 122;
constexpr MeasType kMeasQualityTest2 = 123;
constexpr MeasType kMeasCapacitiveBalance2 = 124;  // "CAPACITIVE BALANCE", physical capacitances
constexpr MeasType kMeasInterruption2 = 125;       // physical capacitances
constexpr MeasType kMeasSurvey2 = 126;
// Two codes without a title that the soft-key and cable-setup rules still list.
constexpr MeasType kMeasUntitled14 = 14;
constexpr MeasType kMeasUntitled101 = 101;
// The range of codes the result screen draws; any other is an error.
constexpr MeasType kMeasFirstCode = kMeasVoltage;
constexpr MeasType kMeasLastCode = kMeasSurvey2;

// MeasRecord: 342 bytes. kName is each field's byte offset.
struct MeasRecord : LeImage<342> {
  TRELAN_LE_FIELD(uint16_t, Variant, 0x000)
  TRELAN_LE_FIELD(int16_t, Type, 0x002)
  TRELAN_LE_FIELD(int16_t, SubMode, 0x004)
  TRELAN_LE_FIELD(uint16_t, Flags, 0x006)
  TRELAN_LE_FIELD(float, RisoAB, 0x008)
  TRELAN_LE_FIELD(float, RisoAE, 0x00C)
  TRELAN_LE_FIELD(float, RisoBE, 0x010)
  TRELAN_LE_FIELD(float, FaultResAE, 0x018)
  TRELAN_LE_FIELD(float, FaultResBE, 0x01C)
  TRELAN_LE_FIELD(float, UdcAB, 0x020)
  TRELAN_LE_FIELD(float, UdcAE, 0x024)
  TRELAN_LE_FIELD(float, UdcBE, 0x028)
  TRELAN_LE_FIELD(float, UacAB, 0x02C)
  TRELAN_LE_FIELD(float, UacAE, 0x030)
  TRELAN_LE_FIELD(float, UacBE, 0x034)
  TRELAN_LE_FIELD(float, FaultEmfA, 0x03C)
  TRELAN_LE_FIELD(float, FaultEmfB, 0x040)
  TRELAN_LE_FIELD(uint16_t, WireFlag, 0x044)
  TRELAN_LE_FIELD(float, LxRatio, 0x046)
  TRELAN_LE_FIELD(float, LoopRes, 0x04A)
  TRELAN_LE_FIELD(float, ResX, 0x04E)
  TRELAN_LE_FIELD(float, ResA, 0x052)
  TRELAN_LE_FIELD(float, ResB, 0x056)
  TRELAN_LE_FIELD(float, ResE, 0x05E)
  TRELAN_LE_FIELD(float, ResDiff, 0x062)
  TRELAN_LE_FIELD(float, CapM, 0x06A)
  TRELAN_LE_FIELD(float, CapAE, 0x06E)
  TRELAN_LE_FIELD(float, CapBE, 0x072)
  TRELAN_LE_FIELD(float, CapRatio, 0x076)
  TRELAN_LE_FIELD(float, CapDiff, 0x07A)
  TRELAN_LE_FIELD(float, CapUnbalance, 0x07E)
  TRELAN_LE_FIELD(float, Length, 0x082)
  TRELAN_LE_FIELD(uint16_t, SlaveCode, 0x08E)
  TRELAN_LE_FIELD(uint16_t, InputMode, 0x090)
  TRELAN_LE_FIELD(float, FaultResAE2, 0x096)
  TRELAN_LE_FIELD(float, FaultResBE2, 0x09A)
  TRELAN_LE_FIELD(float, FaultEmfA2, 0x0A2)
  TRELAN_LE_FIELD(float, FaultEmfB2, 0x0A6)
  TRELAN_LE_FIELD(float, CapM2Pole, 0x0AA)
  TRELAN_LE_FIELD(float, CapABPhys, 0x0AE)
  TRELAN_LE_FIELD(float, CapAEPhys, 0x0B2)
  TRELAN_LE_FIELD(float, CapBEPhys, 0x0B6)
  TRELAN_LE_FIELD(float, TanDeltaM, 0x0BA)
  TRELAN_LE_FIELD(float, TanDeltaAE, 0x0BE)
  TRELAN_LE_FIELD(float, TanDeltaBE, 0x0C2)

  // The raw sample sets of the acquisition steps, read and written by record offset
  // (F32At, U16At ...), laid out per type.
  static constexpr int kRawArea = 0x0C6;
  static constexpr int kRawAreaBytes = 144;

  // Insulation (type 108): the settings at the start of the raw area.
  static constexpr int kInsulationTimeSetting = 0x0DE;  // i16 seconds: 40, 70 or 100
  static constexpr int kInsulationTestVoltage = 0x0E0;  // i16 V: 100, 250 or 500
  static constexpr int kInsulationPolarity = 0x0E2;     // u16 1 normal, 0 reversed

  // Flags bit 0: the input was overdriven during the measurement.
  static constexpr uint16_t kFlagOverdriven = 1;
};
static_assert(sizeof(MeasRecord) == 342);

// The cable snapshot: 302 bytes, stored right after the record.
struct CableSnapshot : LeImage<302> {
  TRELAN_LE_FIELD(int16_t, Version, 0x000)  // 2; below 2 there is no snapshot
  TRELAN_LE_FIELD(uint16_t, Kind, 0x002)    // 0 none, 1 multi-section, 2 loaded cable
  TRELAN_LE_FIELD(int16_t, CoilCount, 0x004)
  TRELAN_LE_FIELD(float, CoilResistance, 0x006)
  TRELAN_LE_FIELD(uint16_t, Reserved, 0x00A)

  static constexpr int kSectionTable = 0x00C;
  static constexpr int kSectionCount = 10;
  static constexpr int kSectionBytes = 26;
  static constexpr int kTailReserved = 0x110;  // 30 bytes, zeros when the kind is 2
  static constexpr int kTailReservedBytes = 30;

  static constexpr uint16_t kKindNone = 0;
  static constexpr uint16_t kKindMultiSection = 1;
  static constexpr uint16_t kKindLoaded = 2;

  uint8_t* SectionBytes(int section) { return bytes + kSectionTable + kSectionBytes * section; }
  const uint8_t* SectionBytes(int section) const {
    return bytes + kSectionTable + kSectionBytes * section;
  }
};
static_assert(sizeof(CableSnapshot) == 302);

// The survey table of the pair condition survey: 964 bytes, 32 rows of 30 bytes and one f32.
struct SurveyTable : LeImage<964> {
  static constexpr int kRows = 32;
  static constexpr int kRowBytes = 30;
  static constexpr int kFinalValue = kRows * kRowBytes;
  // Bits of a row's input-mode byte beside the mode (1, 2 or 4).
  static constexpr uint8_t kDischargedBefore = 16;
  static constexpr uint8_t kRelaysReleasedBefore = 32;

  static constexpr int RowOffset(int row) { return row * kRowBytes; }
  uint8_t RowByte(int row, int byte) const { return At<uint8_t>(RowOffset(row) + byte); }
  void SetRowByte(int row, int byte, uint8_t value) {
    SetAt<uint8_t>(RowOffset(row) + byte, value);
  }

  uint8_t StepNumber(int row) const { return RowByte(row, 0); }
  void SetStepNumber(int row, uint8_t v) { SetRowByte(row, 0, v); }
  uint8_t StepInputMode(int row) const { return RowByte(row, 1); }
  void SetStepInputMode(int row, uint8_t v) { SetRowByte(row, 1, v); }
  uint8_t StepAcqMode(int row) const { return RowByte(row, 2); }  // 0 ends the table
  void SetStepAcqMode(int row, uint8_t v) { SetRowByte(row, 2, v); }
  uint8_t SettlingCount(int row) const { return RowByte(row, 3); }
  void SetSettlingCount(int row, uint8_t v) { SetRowByte(row, 3, v); }
  uint8_t MeasCount(int row) const { return RowByte(row, 4); }
  void SetMeasCount(int row, uint8_t v) { SetRowByte(row, 4, v); }
  uint8_t OverloadCount(int row) const { return RowByte(row, 5); }
  void SetOverloadCount(int row, uint8_t v) { SetRowByte(row, 5, v); }
  // Results 0..5 of a step.
  float StepResult(int row, int i) const { return F32At(RowOffset(row) + 6 + 4 * i); }
  void SetStepResult(int row, int i, float v) { SetF32At(RowOffset(row) + 6 + 4 * i, v); }
  float FinalValue() const { return F32At(kFinalValue); }
  void SetFinalValue(float v) { SetF32At(kFinalValue, v); }
};
static_assert(sizeof(SurveyTable) == 964);

// The three global blocks, alive for the whole run.
MeasRecord& CurrentMeasRecord();
CableSnapshot& CurrentCableSnapshot();
SurveyTable& CurrentSurveyTable();

// Resets the record (and the snapshot header, and for the survey types the survey table) for
// the type already in Type.
void ResetMeasRecord();

// The title TextId of a type; 709 "ERROR" for a code without one.
int32_t MeasTypeTitle(int32_t type);

// Loop-closing slave codes: 0 none, 1 generic slave, 10 and 20 the two "QDR45" choices.
int32_t SlaveCodeFromParam();
int32_t ActiveSlaveCode();
int32_t SlaveCodeTextId(int32_t code);

// Whether the slave takes part in the next measurement (not stored).
bool SlaveInUse();
void SetSlaveInUse(bool inUse);
// At start-up: in use when a slave type is configured.
void SetSlaveInUseFromParameter();
