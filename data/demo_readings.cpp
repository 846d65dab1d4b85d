// demo_readings.cpp: what the demo edition's measurements read at the end of their steps, by
// measurement type, step and quantity. Leans on meas/demo_readings.h for the row layout.
#include "meas/demo_readings.h"

namespace {
using S = DemoStep;
using Q = Quantity;
}  // namespace

const DemoReadingRow kDemoReadingTable[] = {
    // Before every measurement that checks the line for voltages.
    {kAnyMeasurement, S::kVoltages, Q::kUdcAB, 1.0f},
    {kAnyMeasurement, S::kVoltages, Q::kUacAB, 0.1f},
    {kAnyMeasurement, S::kVoltages, Q::kUdcAE, 2.0f},
    {kAnyMeasurement, S::kVoltages, Q::kUacAE, 0.2f},
    {kAnyMeasurement, S::kVoltages, Q::kUdcBE, 3.0f},
    {kAnyMeasurement, S::kVoltages, Q::kUacBE, 0.3f},
    // CABLE TEMPERATURE, when the sample source gives no probe reading.
    {kAnyMeasurement, S::kProbe, Q::kTemperature, 6.0f},

    // CAL OF TEST LEADS
    {kMeasTestLeadCalibration, S::kLeads, Q::kLeadA, 0.1f},
    {kMeasTestLeadCalibration, S::kLeads, Q::kLeadB, 0.2f},
    {kMeasTestLeadCalibration, S::kLeads, Q::kLeadE, 0.3f},

    // RESISTANCE 2 WIRE
    {kMeasResistance2Wire, S::kLoop, Q::kLoopRes, 136.0f},
    {kMeasResistance2Wire, S::kLoop, Q::kResE, 500.0f},
    // RESISTANCE 2 WIRE & GND: wire a 5/11 and wire b 5/9 of the loop.
    {kMeasResistance2WireGnd, S::kLoop, Q::kLoopRes, 1366.0f},
    {kMeasResistance2WireGnd, S::kLoop, Q::kResA, 1366.0f * 5.0f / 11.0f},
    {kMeasResistance2WireGnd, S::kLoop, Q::kResB, 1366.0f * 5.0f / 9.0f},
    {kMeasResistance2WireGnd, S::kLoop, Q::kResE, 2000.0f},
    // RESISTANCE DIFFERENCE BETWEEN Ra AND Rb
    {kMeasResistanceDifference, S::kLoop, Q::kLoopRes, 1366.0f},

    // INSULATION RESISTANCE, at every voltage and polarity
    {kMeasInsulation, S::kInsulationAB, Q::kRisoAB, 5e8f},
    {kMeasInsulation, S::kInsulationAB, Q::kInsulationOutAB2, 0.5f},
    {kMeasInsulation, S::kInsulationAE, Q::kRisoAE, 5e8f},
    {kMeasInsulation, S::kInsulationAE, Q::kInsulationOutAE1, -1.0f},
    {kMeasInsulation, S::kInsulationBE, Q::kRisoBE, 5e8f},
    {kMeasInsulation, S::kInsulationBE, Q::kUdcAB, 0.5f},
    {kMeasInsulation, S::kInsulationBE, Q::kInsulationOutAB1, 0.0f},
    {kMeasInsulation, S::kInsulationBE, Q::kInsulationOutAE1, 6.0f},
    {kMeasInsulation, S::kInsulationBE, Q::kInsulationOutBE1, 7.0f},

    // MUTUAL CAPACITANCE 2 WIRE
    {kMeasMutualCapacitance, S::kPair, Q::kCapM, 1.015e-7f},
    {kMeasMutualCapacitance, S::kPair, Q::kTanDeltaM, 0.001f},
    // CAPACITANCE 2 WIRE AND GND: the pair, then the wires by the method chosen.
    {kMeasCapacitance2WireGnd, S::kPair, Q::kCapM, 1.015e-7f},
    {kMeasCapacitance2WireGnd, S::kPair, Q::kCapM2Pole, 1.015e-7f},
    {kMeasCapacitance2WireGnd, S::kPair, Q::kTanDeltaM, 0.001f},
    {kMeasCapacitance2WireGnd, S::kThreePole, Q::kCapABPhys, 5.15e-8f},
    {kMeasCapacitance2WireGnd, S::kThreePole, Q::kCapAEPhys, 9.949e-8f},
    {kMeasCapacitance2WireGnd, S::kThreePole, Q::kCapBEPhys, 1.004e-7f},
    {kMeasCapacitance2WireGnd, S::kThreePole, Q::kTanDeltaM, 0.001f},
    {kMeasCapacitance2WireGnd, S::kThreePole, Q::kTanDeltaAE, 0.0001f},
    {kMeasCapacitance2WireGnd, S::kThreePole, Q::kTanDeltaBE, 0.003f},
    {kMeasCapacitance2WireGnd, S::kWireAToBE, Q::kCapAE, 1.51e-7f},
    {kMeasCapacitance2WireGnd, S::kWireAToBE, Q::kTanDeltaAE, 0.001f},
    {kMeasCapacitance2WireGnd, S::kWireBToAE, Q::kCapBE, 1.52e-7f},
    {kMeasCapacitance2WireGnd, S::kWireBToAE, Q::kTanDeltaBE, 0.001f},
    {kMeasCapacitance2WireGnd, S::kWireA, Q::kCapAE, 1.335e-7f},
    {kMeasCapacitance2WireGnd, S::kWireA, Q::kTanDeltaAE, 0.001f},
    {kMeasCapacitance2WireGnd, S::kWireB, Q::kCapBE, 1.344e-7f},
    {kMeasCapacitance2WireGnd, S::kWireB, Q::kTanDeltaBE, 0.001f},
    // CAPACITIVE BALANCE BETWEEN CaE AND CbE
    {kMeasCapacitiveBalance, S::kWires, Q::kCapAE, 3.1e-7f},
    {kMeasCapacitiveBalance, S::kWires, Q::kCapBE, 3.05e-7f},
    // INTERRUPTION MEASUREMENT
    {kMeasInterruption, S::kWires, Q::kCapAE, 1.6e-7f},
    {kMeasInterruption, S::kWires, Q::kCapBE, 1.2e-7f},

    // FAULT LOCATION MURRAY METHOD: the bridge balanced at M = 0.16.
    {kMeasMurray, S::kLoop, Q::kLoopRes, 266.0f},
    {kMeasMurray, S::kFault, Q::kLxRatio, 0.16f},
    {kMeasMurray, S::kFault, Q::kFaultResAE, 100000.0f},
    {kMeasMurray, S::kFault, Q::kFaultResBE, NO_VALUE},
    // FAULT LOCATION KUPFMULLER METHOD: the fault resistances before the wire's part of the
    // loop is taken off.
    {kMeasKuepfmueller, S::kLoop, Q::kLoopRes, 266.0f},
    {kMeasKuepfmueller, S::kFault, Q::kLoopRes, 266.0f},
    {kMeasKuepfmueller, S::kFault, Q::kLxRatio, 0.16f},
    {kMeasKuepfmueller, S::kFault, Q::kFaultResAE, 100000.0f},
    {kMeasKuepfmueller, S::kFault, Q::kFaultResBE, 150000.0f},
    // FAULT LOCATION 3 POINT METHOD; the evaluation's result keeps Lx/L = Rx / Ra and
    // Rl = Ra + Rb.
    {kMeasThreePoint, S::kLoop, Q::kLoopRes, 266.0f},
    {kMeasThreePoint, S::kFault, Q::kLxRatio, 0.16f},
    {kMeasThreePoint, S::kFault, Q::kLoopRes, 470.2f},
    {kMeasThreePoint, S::kFault, Q::kResA, 190.8f},
    {kMeasThreePoint, S::kFault, Q::kFaultResAE, 100000.0f},
    {kMeasThreePoint, S::kFault, Q::kFaultResBE, NO_VALUE},
    {kMeasThreePoint, S::kEvaluation, Q::kLxRatio, 0.3937f},
    {kMeasThreePoint, S::kEvaluation, Q::kLoopRes, 469.8f},
    {kMeasThreePoint, S::kEvaluation, Q::kResX, 75.03f},
    {kMeasThreePoint, S::kEvaluation, Q::kResA, 190.6f},
    {kMeasThreePoint, S::kEvaluation, Q::kResB, 279.1f},
    {kMeasThreePoint, S::kEvaluation, Q::kFaultResAE, 10000.0f},
    // REPEATED DC and AC KUPFMULLER METHOD: the loop and the currents of every half.
    {kMeasRepeatedDcKuepfmueller, S::kLoop, Q::kLoopRes, 238.0f},
    {kMeasRepeatedDcKuepfmueller, S::kFarEndsOpen, Q::kCurrentA, 0.000249f},
    {kMeasRepeatedDcKuepfmueller, S::kFarEndsOpen, Q::kCurrentB, 0.000124f},
    {kMeasRepeatedDcKuepfmueller, S::kFarEndsShorted, Q::kCurrentA, 0.000239f},
    {kMeasRepeatedDcKuepfmueller, S::kFarEndsShorted, Q::kCurrentB, 0.000134f},
    {kMeasRepeatedAcKuepfmueller, S::kLoop, Q::kLoopRes, 238.0f},
    {kMeasRepeatedAcKuepfmueller, S::kFarEndsOpen, Q::kCurrentA, 0.000249f},
    {kMeasRepeatedAcKuepfmueller, S::kFarEndsOpen, Q::kCurrentB, 0.000124f},
    {kMeasRepeatedAcKuepfmueller, S::kFarEndsShorted, Q::kCurrentA, 0.000239f},
    {kMeasRepeatedAcKuepfmueller, S::kFarEndsShorted, Q::kCurrentB, 0.000134f},

    // AUTOMATIC QUICK TEST; its a-b step reads a-ground as well.
    {kMeasQuickTest, S::kInsulationAB, Q::kRisoAB, 2.99e8f},
    {kMeasQuickTest, S::kInsulationAB, Q::kRisoAE, 3.01e8f},
    {kMeasQuickTest, S::kInsulationAE, Q::kRisoAE, 3.01e8f},
    {kMeasQuickTest, S::kInsulationBE, Q::kRisoBE, 3.01e8f},
    {kMeasQuickTest, S::kThreePole, Q::kCapM, 7.2e-8f},
    {kMeasQuickTest, S::kThreePole, Q::kCapAEPhys, 4.8e-8f},
    {kMeasQuickTest, S::kThreePole, Q::kCapBEPhys, 4.8e-8f},
    {kMeasQuickTest, S::kWireAToBE, Q::kCapAE, 9.6e-8f},
    {kMeasQuickTest, S::kWireBToAE, Q::kCapBE, 9.6e-8f},
    {kMeasQuickTest, S::kBalance, Q::kCapRatio, 0.99f},
    {kMeasQuickTest, S::kBalance, Q::kCapUnbalance, 2.0f},
    // AUTOMATIC QUALITY TEST
    {kMeasQualityTest, S::kInsulationAB, Q::kRisoAB, 2.99e8f},
    {kMeasQualityTest, S::kInsulationAE, Q::kRisoAE, 3.01e8f},
    {kMeasQualityTest, S::kInsulationBE, Q::kRisoBE, 3.01e8f},
    {kMeasQualityTest, S::kPair, Q::kCapM, 1.55e-7f},
    {kMeasQualityTest, S::kWireAToBE, Q::kCapAE, 5.5e-7f},
    {kMeasQualityTest, S::kWireBToAE, Q::kCapBE, 5.5e-7f},
    {kMeasQualityTest, S::kBalance, Q::kCapRatio, 0.99f},
    {kMeasQualityTest, S::kBalance, Q::kCapUnbalance, 2.0f},
    {kMeasQualityTest, S::kLoop, Q::kLoopRes, 866.0f},
    {kMeasQualityTest, S::kFault, Q::kLxRatio, 0.991f},

    // SURVEY OF PAIR CONDITION: the capacitance steps, then the page's values.
    {kMeasSurvey, S::kPair, Q::kCapM2Pole, 3.45e-7f},
    {kMeasSurvey, S::kWires, Q::kCapAEPhys, 3.1e-7f},
    {kMeasSurvey, S::kWires, Q::kCapBEPhys, 3.05e-7f},
    {kMeasSurvey, S::kEvaluation, Q::kUdcAB, -8.8f},
    {kMeasSurvey, S::kEvaluation, Q::kUdcAE, -16.1f},
    {kMeasSurvey, S::kEvaluation, Q::kUdcBE, -6.9f},
    {kMeasSurvey, S::kEvaluation, Q::kFaultResAE, 9.9e8f},
    {kMeasSurvey, S::kEvaluation, Q::kFaultResBE, 9.9e8f},
    {kMeasSurvey, S::kEvaluation, Q::kFaultEmfA2, -18.9f},
    {kMeasSurvey, S::kEvaluation, Q::kFaultEmfA, -18.9f},
    {kMeasSurvey, S::kEvaluation, Q::kCapM2Pole, 2.183e-7f},
    {kMeasSurvey, S::kEvaluation, Q::kCapAEPhys, 8.679e-8f},
    {kMeasSurvey, S::kEvaluation, Q::kCapBEPhys, 8.942e-8f},
    {kMeasSurvey, S::kEvaluation, Q::kFaultResAE2, 1.2e9f},
    {kMeasSurvey, S::kEvaluation, Q::kFaultResBE2, 2e9f},
};

const int32_t kDemoReadingRows = sizeof(kDemoReadingTable) / sizeof(kDemoReadingTable[0]);
