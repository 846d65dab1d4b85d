// acquisition.h: all measuring goes through here: acquisition modes and their names, the
// sample requests, the averaging step Measure, the countdown, overload marking, the line
// discharge and the waits. Leans on sample_source, meas_record, key_input and the drawing.
#pragma once

#include <cstdint>

// Which wires, which quantity, which range.
using AcqMode = int32_t;

constexpr AcqMode kAcqVAB = 2;
constexpr AcqMode kAcqVAE = 3;
constexpr AcqMode kAcqVBE = 4;
constexpr AcqMode kAcqSABE = 22;  // both wires shorted to ground
constexpr AcqMode kAcqVABF = 52;
constexpr AcqMode kAcqE_AB_LX = 53;
constexpr AcqMode kAcqE_AB_LD = 54;
constexpr AcqMode kAcqE_AB_LA = 55;
constexpr AcqMode kAcqE_AB_HX = 56;
constexpr AcqMode kAcqE_AB_HD = 57;
constexpr AcqMode kAcqE_AB_HA = 58;
constexpr AcqMode kAcqB_A_LX = 59;
constexpr AcqMode kAcqB_A_LD = 60;
constexpr AcqMode kAcqB_A_LA = 61;
constexpr AcqMode kAcqB_A_HX = 62;
constexpr AcqMode kAcqB_A_HD = 63;
constexpr AcqMode kAcqB_A_HA = 64;
constexpr AcqMode kAcqE_A_LX = 65;
constexpr AcqMode kAcqE_A_LD = 66;
constexpr AcqMode kAcqE_A_LA = 67;
constexpr AcqMode kAcqE_A_HX = 68;
constexpr AcqMode kAcqE_A_HD = 69;
constexpr AcqMode kAcqE_A_HA = 70;
constexpr AcqMode kAcqE_B_LX = 71;
constexpr AcqMode kAcqE_B_LD = 72;
constexpr AcqMode kAcqE_B_LA = 73;
constexpr AcqMode kAcqE_B_HX = 74;
constexpr AcqMode kAcqE_B_HD = 75;
constexpr AcqMode kAcqE_B_HA = 76;
constexpr AcqMode kAcqEB_A_LX = 77;
constexpr AcqMode kAcqEB_A_LD = 78;
constexpr AcqMode kAcqEB_A_LA = 79;
constexpr AcqMode kAcqEB_A_HX = 80;
constexpr AcqMode kAcqEB_A_HD = 81;
constexpr AcqMode kAcqEB_A_HA = 82;
constexpr AcqMode kAcqEA_B_LX = 83;
constexpr AcqMode kAcqEA_B_LD = 84;
constexpr AcqMode kAcqEA_B_LA = 85;
constexpr AcqMode kAcqEA_B_HX = 86;
constexpr AcqMode kAcqEA_B_HD = 87;
constexpr AcqMode kAcqEA_B_HA = 88;
constexpr AcqMode kAcqCurrent = 96;  // AC-DC current, no name
constexpr AcqMode kAcqC_AB_LD = 98;
constexpr AcqMode kAcqLoopResistance = 116;  // no name
constexpr AcqMode kAcqB_A_R = 117;
constexpr AcqMode kAcqE_A_R = 118;
constexpr AcqMode kAcqE_B_R = 119;
constexpr AcqMode kAcqEB_A_R = 120;
constexpr AcqMode kAcqEA_B_R = 121;
constexpr AcqMode kAcqE_AB_R = 122;
constexpr AcqMode kAcqWR = 123;
constexpr AcqMode kAcqWAB = 124;
constexpr AcqMode kAcqWAE = 125;
constexpr AcqMode kAcqWBE = 126;
constexpr AcqMode kAcqWAC = 127;
constexpr AcqMode kAcqWBC = 128;
constexpr AcqMode kAcqRR = 129;
constexpr AcqMode kAcqWRP = 379;
// Insulation modes: a base mode 117..121 plus these.
constexpr AcqMode kAcqReversedPolarity = 0x100;
constexpr AcqMode kAcqFirstPhase = 0x200;
constexpr AcqMode kAcq250V = 0x400;
constexpr AcqMode kAcq500V = 0x800;
constexpr AcqMode kAcqB_A_250V = 1397;
constexpr AcqMode kAcqB_A_500V = 2421;
constexpr AcqMode kAcqB_A_G100V = 4469;
constexpr AcqMode kAcqB_A_G250V = 5493;
constexpr AcqMode kAcqB_A_G500V = 6517;

// The TextId of a mode's name, 0 for a mode without one.
int32_t AcqModeTextId(AcqMode mode);
// The name of a mode, or its number when it has none, or nothing for 0; into dest of size.
void FormatAcqModeName(char* dest, int size, AcqMode mode);

// Sample status.
constexpr int32_t kSampleNone = 0;
constexpr int32_t kSampleNew = 1;
constexpr int32_t kSampleOverdriven = 2;
constexpr int32_t kSampleHardwareError = 3;

// Beeper requests (written only: the desktop edition makes no sound).
constexpr int32_t kBeepToneEnd = 1;
constexpr int32_t kBeepInsulationEnd = 3;
constexpr int32_t kBeepLimitTone = 10;
constexpr int32_t kBeepStep = 100;
constexpr int32_t kBeepOverload = 150;

// Starts the acquisition in mode and the sample wait from now.
void StartAcquisition(AcqMode mode);
// Ends it; the mode stays stored.
void StopAcquisition();
// Shorts both wires to ground for duration / 1000 ms, then stops; only stops for duration <= 0.
void DischargeLine(int32_t duration);
// The mode of the last StartAcquisition (0 before any).
AcqMode CurrentAcqMode();
bool AcquisitionRunning();
// The tick at which the current sample wait started, and a new wait from now.
uint32_t SampleWaitStartTick();
void RestartSampleWait();
// Whether the manual sample wait (10 ticks) is over, read without a pump.
bool ManualSampleWaitOver();
// For a meter whose next look at the ticks is its next manual sample request: the host need
// not return from the next pump before the tick that ends the wait.
void AwaitManualSample();

// The continuous source of the manual screens: true when a new sample was produced.
bool ReadManualSample(float* out1, float* out2);
// The source of the sequenced measurements; any slot may be absent. Returns the status.
int32_t ReadSample(float* slot1 = nullptr, float* slot2 = nullptr, float* slot3 = nullptr,
                   float* slot4 = nullptr, float* slot5 = nullptr, float* slot6 = nullptr,
                   float* slot7 = nullptr);

// The averaging acquisition step. `unused` has no effect (callers pass 0); any output may be
// absent. Returns 1 or 2 (2 when the last sample was overdriven), -23 after a hardware error,
// -23 or -27 when ESC or START/STOP aborted it (outputs untouched). The acquisition stays
// started.
int32_t Measure(int32_t unused, AcqMode mode, int32_t count, int32_t skip, float* out1,
                float* out2, float* out3, float* out4, float* out5, float* out6, float* last,
                uint16_t* taken, uint16_t* overloads);

// Where a step's results go in the record's raw area: record offsets, 0 = not stored.
struct RawStep {
  uint16_t out[6] = {};
  uint16_t last = 0;
  uint16_t count = 0;
  uint16_t overloads = 0;
};
// Measure into the raw area of the measurement record.
int32_t MeasureIntoRecord(AcqMode mode, int32_t count, int32_t skip, const RawStep& step);

// The "TIME LEFT:" countdown. A label (0 = none) is printed right-aligned to end at (x, y);
// seconds > 0 starts the countdown at (x, y), else it is switched off.
void SetCountdown(int32_t label, int32_t seconds, int32_t x, int32_t y);
// Redraws the remaining seconds; every acquisition loop calls it once per sample request.
void UpdateCountdown();

// Bit 0 set whenever an overdriven sample arrives; screens clear it before a step.
int32_t OverloadSeen();
void SetOverloadSeen(int32_t value);
// After a step: when an overload was seen, beeps, flags the record and prints "OVERDRIVEN".
void MarkOverdriven();

int32_t BeepRequest();
void SetBeepRequest(int32_t request);

// Sleeps ms; from 150 ms on in steps of 100 ms that end as soon as a key is waiting.
void WaitInterruptible(int32_t ms);

// Relay setting of the loop-closing slave (3, 9 or 12); no effect in the desktop edition.
void SetSlaveRelays(int32_t setting);
int32_t SlaveRelaySetting();
