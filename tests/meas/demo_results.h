// demo_results.h: the measurement record as each bridge screen leaves it with the demo
// readings, for the result screen tests and shots. Leans on meas_record and acquisition.
#pragma once

#include "meas/acquisition.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"

// The raw steps run through the demo source; the result fields are the demo results, with
// the lead corrections of the default test leads (0.15 ohm each, no slave) already applied
// to the resistances: Rl = 1366 - 0.3, the wire split by k = 1 / 1.003 from the E_AB_LX and
// E_AB_LD samples, so Ra 683.873, Rb 681.827, R E 2000 - (Ra + 0.3), dR 2.0459.
inline void FillDemoRecord(MeasType type) {
  MeasRecord& r = CurrentMeasRecord();
  r.SetType(type);
  ResetMeasRecord();
  r.SetInputMode(4);
  switch (type) {
    case kMeasTestLeadCalibration:
      SetTestLeadResistances({0.1f, 0.2f, 0.3f});
      break;
    case kMeasResistance2Wire:
      r.SetLoopRes(135.7f);
      r.SetResA(67.85f);
      r.SetResB(67.85f);
      r.SetResE(500.0f);
      break;
    case kMeasResistance2WireGnd:
    case kMeasResistanceDifference: {
      const bool gnd = type == kMeasResistance2WireGnd;
      RawStep lx, ld;
      for (int i = 0; i < 3; ++i) {
        lx.out[i] = static_cast<uint16_t>((gnd ? 0x0EE : 0x0F2) + 4 * i);
        ld.out[i] = static_cast<uint16_t>((gnd ? 0x0DE : 0x0E2) + 4 * i);
      }
      MeasureIntoRecord(kAcqE_AB_LX, 40, 20, lx);
      MeasureIntoRecord(kAcqE_AB_LD, 40, 20, ld);
      StopAcquisition();
      r.SetLoopRes(1365.7f);
      r.SetResA(683.8729f);
      r.SetResB(681.8270f);
      if (gnd) {
        r.SetResE(1315.8271f);
      } else {
        r.SetResDiff(2.0459f);
        r.SetF32At(0x0DE, 2.0459f);
      }
      break;
    }
    case kMeasInsulation:
      r.SetI16At(MeasRecord::kInsulationTimeSetting, 100);
      r.SetI16At(MeasRecord::kInsulationTestVoltage, 100);
      r.SetU16At(MeasRecord::kInsulationPolarity, 1);
      r.SetRisoAB(5e8f);
      r.SetRisoAE(5e8f);
      r.SetRisoBE(5e8f);
      r.SetUdcAB(0.5f);
      r.SetF32At(0x0F0, 0.5f);
      r.SetF32At(0x0FC, 0.0f);
      r.SetF32At(0x114, 6.0f);
      r.SetF32At(0x12C, 7.0f);
      break;
    case kMeasMutualCapacitance:
      r.SetCapM(1.015e-7f);
      r.SetTanDeltaM(0.001f);
      break;
    case kMeasCapacitance2WireGnd:  // SubMode 2, two-pole
      r.SetCapM(1.015e-7f);
      r.SetCapM2Pole(1.015e-7f);
      r.SetTanDeltaM(0.001f);
      r.SetCapAE(1.335e-7f);
      r.SetTanDeltaAE(0.001f);
      r.SetCapBE(1.344e-7f);
      r.SetTanDeltaBE(0.001f);
      break;
    case kMeasCapacitiveBalance:
      r.SetCapAE(3.1e-7f);
      r.SetCapBE(3.05e-7f);
      r.SetCapDiff(5e-9f);
      r.SetCapRatio(3.05f / 3.1f);
      r.SetCapUnbalance(1.626016f);
      break;
    case kMeasInterruption:  // method 1
      r.SetSubMode(1);
      r.SetCapAE(1.6e-7f);
      r.SetCapBE(1.2e-7f);
      r.SetWireFlag(1);
      r.SetCapRatio(2.0f / (1.6f / 1.2f + 1.0f));
      break;
    case kMeasVoltage:
      r.SetUdcAB(1.0f);
      r.SetUacAB(0.1f);
      r.SetUdcAE(2.0f);
      r.SetUacAE(0.2f);
      r.SetUdcBE(3.0f);
      r.SetUacBE(0.3f);
      break;
    default:
      break;
  }
}
