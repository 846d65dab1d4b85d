// calibration_block.h: what the instrument keeps besides its parameters: test and slave lead
// resistances, the loop limit and tone, the stored cable models. Leans on le_bytes and nv words.
#pragma once

#include <cstdint>

#include "meas/le_bytes.h"

constexpr int32_t kCalibrationOffset = 256;  // words 256..428
constexpr int32_t kCalibrationWords = 173;
constexpr uint16_t kCalibrationValid = 21930;  // 0x55AA

// The block, 346 bytes from word 256; kName is each field's byte offset.
struct CalibrationBlock : LeImage<346> {
  TRELAN_LE_FIELD(uint16_t, ValidityMark, 0)
  TRELAN_LE_FIELD(uint16_t, Reserved2, 2)
  TRELAN_LE_FIELD(float, LoopLimit, 4)  // loop-resistance limit, ohm
  TRELAN_LE_FIELD(float, Reserved8, 8)
  TRELAN_LE_FIELD(float, Reserved12, 12)
  TRELAN_LE_FIELD(float, Reserved16, 16)
  TRELAN_LE_FIELD(uint32_t, LoopTone, 20)  // loop-resistance tone: 0 off, 1 on
  TRELAN_LE_FIELD(float, LeadA, 24)        // test lead resistances La, Lb, Le, ohm
  TRELAN_LE_FIELD(float, LeadB, 28)
  TRELAN_LE_FIELD(float, LeadE, 32)
  TRELAN_LE_FIELD(float, Reserved36, 36)
  TRELAN_LE_FIELD(float, SlaveLeadA, 40)  // slave lead resistances Sa, Sb, Se, ohm
  TRELAN_LE_FIELD(float, SlaveLeadB, 44)
  TRELAN_LE_FIELD(float, SlaveLeadE, 48)
  TRELAN_LE_FIELD(float, Reserved52, 52)

  static constexpr int kSectionTable = 56;  // ten 26-byte cable sections
  static constexpr int kSectionTableBytes = 260;
  static constexpr int kLoadedCableData = 316;  // 30 bytes
  static constexpr int kLoadedCableDataBytes = 30;
};
static_assert(sizeof(CalibrationBlock) == 2 * kCalibrationWords);

// The RAM copy that every other part reads and changes.
CalibrationBlock& CurrentCalibration();

// Once per power-on before the main menu: reads the block, rebuilds it from the defaults
// when it lacks the validity mark, and decides whether the slave takes part.
void LoadCalibrationData();
// At power-off: writes the RAM copy back, 173 words.
void StoreCalibrationData();

// The fields that the screens keep here.
float LoopResistanceLimit();
void SetLoopResistanceLimit(float ohms);
bool LoopResistanceTone();
void SetLoopResistanceTone(bool on);
struct LeadResistances {
  float a = 0, b = 0, e = 0;
};
LeadResistances TestLeadResistances();
void SetTestLeadResistances(const LeadResistances& leads);
LeadResistances SlaveLeadResistances();
