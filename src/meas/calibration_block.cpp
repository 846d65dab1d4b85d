// calibration_block.cpp: the RAM copy of the calibration block, its defaults and validity
// mark, loading at power-on and storing at power-off. Leans on the nv words, meas_record and
// the cable models.
#include "meas/calibration_block.h"

#include "host/device_services.h"
#include "meas/cable_data.h"
#include "meas/cable_models.h"
#include "meas/meas_record.h"
#include "meas/meas_state.h"

namespace {

CalibrationBlock& g_calibration = gMeasFloor.calibration;

// The defaults of bytes 4..52 (the reserved word at 2 and the cable models are not touched).
void WriteDefaults(CalibrationBlock& c) {
  c.SetValidityMark(kCalibrationValid);
  c.SetLoopLimit(1000.0f);
  c.SetReserved8(1000000.0f);
  c.SetReserved12(10.0f);
  c.SetReserved16(2.0f);
  c.SetLoopTone(0);
  c.SetLeadA(0.15f);
  c.SetLeadB(0.15f);
  c.SetLeadE(0.15f);
  c.SetReserved36(0.15f);
  c.SetSlaveLeadA(0.063f);
  c.SetSlaveLeadB(0.063f);
  c.SetSlaveLeadE(0.063f);
  c.SetReserved52(0.063f);
}

}  // namespace

CalibrationBlock& CurrentCalibration() {
  return g_calibration;
}

void LoadCalibrationData() {
  uint16_t words[kCalibrationWords];
  ReadNvWords(words, kCalibrationOffset, kCalibrationWords);
  g_calibration.FromWords(words);
  if (g_calibration.ValidityMark() != kCalibrationValid) {
    WriteDefaults(g_calibration);
    ApplyLoadedCableDefault();
  } else {
    // A valid block brings back the cable of the cable editors' slot, if it is filled.
    RestoreCableParams(kCableSlotB);
  }
  CheckSectionsAndLoadCableModels();
  // The slave takes part when a slave type is configured.
  SetSlaveInUseFromParameter();
}

void StoreCalibrationData() {
  uint16_t words[kCalibrationWords];
  g_calibration.ToWords(words);
  WriteNvWords(kCalibrationOffset, words, kCalibrationWords);
}

float LoopResistanceLimit() {
  return g_calibration.LoopLimit();
}

void SetLoopResistanceLimit(float ohms) {
  g_calibration.SetLoopLimit(ohms);
}

bool LoopResistanceTone() {
  return g_calibration.LoopTone() != 0;
}

void SetLoopResistanceTone(bool on) {
  g_calibration.SetLoopTone(on ? 1 : 0);
}

LeadResistances TestLeadResistances() {
  return {g_calibration.LeadA(), g_calibration.LeadB(), g_calibration.LeadE()};
}

void SetTestLeadResistances(const LeadResistances& leads) {
  g_calibration.SetLeadA(leads.a);
  g_calibration.SetLeadB(leads.b);
  g_calibration.SetLeadE(leads.e);
}

LeadResistances SlaveLeadResistances() {
  return {g_calibration.SlaveLeadA(), g_calibration.SlaveLeadB(), g_calibration.SlaveLeadE()};
}
