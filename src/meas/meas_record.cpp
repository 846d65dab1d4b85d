// meas_record.cpp: the global measurement record, cable snapshot and survey table, the reset
// rules per type, the type titles and the slave codes. Leans on param_memory for the slave type.
#include "meas/meas_record.h"

#include "kernel/param_memory.h"
#include "meas/meas_state.h"
#include "gfx/text_ids.h"

namespace {

// Gives access to the one measurement record, cable snapshot and survey table held in gMeasFloor,
// and puts them into their starting state. ResetMeasRecord reads the type from the record itself,
// so Type must be set first; it then clears a common list of fields and a further list chosen by
// type. The slave code it stores comes from the slave parameter, masked by the slaveInUse flag, so
// a change of that flag reaches the record only at the next reset. Type titles and slave names are
// table or switch lookups that return TextIds.
MeasRecordState& g_meas = gMeasFloor.meas;

// The value of this parameter is a TextId, not a slave code; SlaveCodeFromParam translates it.
constexpr uint32_t kParamSlaveType = 809;

// Every field whose reset value is NO_VALUE, the reserved ones included, and the four raw
// fields that every type clears.
constexpr uint16_t kNoValueFields[] = {
    0x008, 0x00C, 0x010, 0x014, 0x018, 0x01C, 0x020, 0x024, 0x028, 0x02C, 0x030,
    0x034, 0x038, 0x03C, 0x040, 0x046, 0x04A, 0x04E, 0x052, 0x056, 0x05E, 0x066,
    0x06A, 0x06E, 0x072, 0x076, 0x07A, 0x07E, 0x082, 0x092, 0x096, 0x09A, 0x09E,
    0x0A2, 0x0A6, 0x0AA, 0x0AE, 0x0B2, 0x0B6, 0x0BA, 0x0BE, 0x0C2,
    0x0C6, 0x0E6, 0x0F6, 0x106,
};

// The further raw fields of each type.
struct TypeReset {
  MeasType type;
  // Byte offsets into the record. Zero can serve as filler because offset 0 is Variant, which is
  // never set to NO_VALUE; the longest rows use nine of the ten places.
  uint16_t fields[10];  // ended by 0
};
// A type without a row gets the common list only. The insulation row leaves out 0x0DE to 0x0E2,
// where that type keeps its time setting, test voltage and polarity, so a reset does not overwrite
// them.
constexpr TypeReset kTypeResets[] = {
    {kMeasTestLeadCalibration, {0x0DE, 0x0E2, 0x0EE, 0x10A, 0x116, 0x122, 0x12E, 0x106}},
    {kMeasInsulation, {0x0F0, 0x0FC, 0x108, 0x114, 0x120, 0x12C}},
    {kMeasMutualCapacitance, {0x0DE, 0x0FE, 0x112}},
    {kMeasCapacitance2WireGnd, {0x0DE, 0x0FE, 0x112}},
    {kMeasMurray, {0x0DE, 0x0E2, 0x0EE, 0x0FA, 0x10A}},
    {kMeasKuepfmueller, {0x0DE, 0x0F6, 0x0FA, 0x10A, 0x11A, 0x11E, 0x12A, 0x136, 0x146}},
    {kMeasAcKuepfmueller, {0x0DE, 0x0F6, 0x0FA, 0x10A, 0x11A, 0x11E, 0x12A, 0x136, 0x146}},
    {kMeasThreePoint, {0x0DE, 0x0E2, 0x0EE, 0x0FA, 0x10A, 0x11A, 0x12E}},
};

// The survey types clear again what their two fault measurements and voltages fill.
constexpr uint16_t kSurveyFields[] = {
    MeasRecord::kFaultResAE, MeasRecord::kFaultResBE,  MeasRecord::kFaultEmfA,
    MeasRecord::kFaultEmfB,  MeasRecord::kUdcAB,       MeasRecord::kUdcAE,
    MeasRecord::kUdcBE,      MeasRecord::kUacAB,       MeasRecord::kUacAE,
    MeasRecord::kUacBE,      MeasRecord::kFaultResAE2, MeasRecord::kFaultResBE2,
    MeasRecord::kFaultEmfA2, MeasRecord::kFaultEmfB2,  MeasRecord::kCapM2Pole,
    MeasRecord::kCapABPhys,  MeasRecord::kCapAEPhys,   MeasRecord::kCapBEPhys,
    MeasRecord::kLoopRes,    MeasRecord::kResA,        MeasRecord::kResB,
};

struct TypeTitle {
  int16_t type;
  int16_t title;
};
constexpr TypeTitle kTypeTitles[] = {
    {kMeasVoltage, txt::kVoltageMeasurements},
    {kMeasLoopResistance, txt::kLoopResistance},
    {kMeasOldResistanceDifference, txt::kResistanceDifferenceBetweenRa},
    {kMeasResistanceDifference, txt::kResistanceDifferenceBetweenRa},
    {kMeasOldMurray, txt::kFaultLocationMurrayMethod},
    {kMeasMurray, txt::kFaultLocationMurrayMethod},
    {kMeasOldThreePoint, txt::kFaultLocation3Point},
    {kMeasThreePoint, txt::kFaultLocation3Point},
    {kMeasOldKuepfmueller, txt::kFaultLocationKupfmullerMethod},
    {kMeasKuepfmueller, txt::kFaultLocationKupfmullerMethod},
    {kMeasOldAcKuepfmueller, txt::kFaultLocationAcKupfmuller},
    {kMeasAcKuepfmueller, txt::kFaultLocationAcKupfmuller},
    {kMeasQuickTest, txt::kAutomaticQuickTest},
    {kMeasQuickTest2, txt::kAutomaticQuickTest},
    {kMeasQualityTest, txt::kAutomaticQualityTest},
    {kMeasQualityTest2, txt::kAutomaticQualityTest},
    {kMeasTestLeadCalibration, txt::kCalOfTestLeads},
    {kMeasResistance2Wire, txt::kResistance2Wire},
    {kMeasResistance2WireGnd, txt::kResistance2WireGnd635},
    {kMeasInsulation, txt::kInsulationResistance621},
    {kMeasMutualCapacitance, txt::kMutualCapacitance2Wire},
    {kMeasCapacitance2WireGnd, txt::kCapacitance2WireAnd},
    {kMeasCapacitiveBalance, txt::kCapacitiveBalanceBetweenCae},
    {kMeasRepeatedDcKuepfmueller, txt::kRepeatedDcKupfmullerMethod},
    {kMeasRepeatedAcKuepfmueller, txt::kRepeatedAcKupfmullerMethod},
    {kMeasInterruption, txt::kInterruptionMeasurement},
    {kMeasInterruption2, txt::kInterruptionMeasurement},
    {kMeasSurvey, txt::kSurveyOfPairCondition},
    {kMeasSurvey2, txt::kSurveyOfPairCondition},
    {kMeasCapacitiveBalance2, txt::kCapacitiveBalance638},
};

}  // namespace

MeasRecord& CurrentMeasRecord() {
  return g_meas.record;
}
CableSnapshot& CurrentCableSnapshot() {
  return g_meas.snapshot;
}
SurveyTable& CurrentSurveyTable() {
  return g_meas.survey;
}

// A field that stands on none of the lists and has no setter call here keeps its former content,
// so a field added to the record needs an entry if it must start as NO_VALUE.
void ResetMeasRecord() {
  MeasRecord& r = g_meas.record;
  r.SetVariant(0);
  // Version 2 with kind none means a snapshot that describes no cable. The section table is not
  // touched, so the kind has to be checked before sections are read.
  g_meas.snapshot.SetVersion(2);
  g_meas.snapshot.SetKind(CableSnapshot::kKindNone);
  r.SetWireFlag(0);
  r.SetFlags(0);
  r.SetSlaveCode(static_cast<uint16_t>(ActiveSlaveCode()));
  for (uint16_t offset : kNoValueFields) r.SetF32At(offset, NO_VALUE);
  MeasType type = r.Type();
  r.SetSubMode(type == kMeasInsulation ? 1 : type == kMeasCapacitance2WireGnd ? 2 : 0);
  // This has to follow the common list: for insulation the float at 0x108 shares two bytes with
  // the common one at 0x106, and the later write leaves 0x108 whole.
  for (const TypeReset& row : kTypeResets) {
    if (row.type != type) continue;
    for (uint16_t offset : row.fields) {
      if (offset != 0) r.SetF32At(offset, NO_VALUE);
    }
  }
  if (type == kMeasSurvey || type == kMeasSurvey2) {
    // Acquisition mode 0 ends the table, so after this the survey is empty from row 0 on. Counts
    // and results in the rows stay as they were and mean nothing until a step is written.
    for (int row = 0; row < SurveyTable::kRows; ++row) {
      g_meas.survey.SetStepInputMode(row, 0);
      g_meas.survey.SetStepAcqMode(row, 0);
    }
    for (uint16_t offset : kSurveyFields) r.SetF32At(offset, NO_VALUE);
  }
}

// Codes can share a title: 15 and 112 both give the Murray one. Code 14 has no row and falls
// through to the error text.
int32_t MeasTypeTitle(int32_t type) {
  for (const TypeTitle& row : kTypeTitles) {
    if (row.type == type) return row.title;
  }
  return txt::kError;
}

// A parameter value that is none of the three known TextIds counts as the generic slave, code 1,
// not as no slave.
int32_t SlaveCodeFromParam() {
  switch (GetParameter(kParamSlaveType)) {
    case txt::kNone:
      return 0;
    case txt::kQdr451188:
      return 10;
    case txt::kQdr451189:
      return 20;
    default:
      return 1;
  }
}

// Code 0 therefore means either that no slave is configured or that it is switched out for this
// measurement.
int32_t ActiveSlaveCode() {
  return g_meas.slaveInUse ? SlaveCodeFromParam() : 0;
}

int32_t SlaveCodeTextId(int32_t code) {
  switch (code) {
    case 0:
      return txt::kNone;
    case 10:
      return txt::kQdr451188;
    case 20:
      return txt::kQdr451189;
    default:
      return txt::kSlave;
  }
}

bool SlaveInUse() {
  return g_meas.slaveInUse;
}

void SetSlaveInUse(bool inUse) {
  g_meas.slaveInUse = inUse;
}

void SetSlaveInUseFromParameter() {
  g_meas.slaveInUse = SlaveCodeFromParam() != 0;
}
