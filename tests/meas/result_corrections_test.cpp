// The lead and slave corrections of the resistance types and the magnitude rules, on records
// filled as the measurements fill them.
#include "meas/result_corrections.h"

#include <gtest/gtest.h>

#include "meas/meas_record.h"

namespace {

// The first two entries are the leads of the wires a and b, which together come off the loop:
// 136.0 - 0.15 - 0.15 = 135.7.
constexpr LeadResistances kDefaultLeads = {0.15f, 0.15f, 0.15f};
// Unequal leads whose first two still add up to 0.3, so the loop of the type 107 cases stays at
// 1365.7 and only the split moves: ResA goes from 683.8730 to 683.9230.
constexpr LeadResistances kCalibratedLeads = {0.1f, 0.2f, 0.3f};
constexpr LeadResistances kSlaveLeads = {0.063f, 0.063f, 0.063f};

// A record of the type as its screen leaves it: the demo bridge samples at the offsets of the
// type (E_AB_LD 0, 0, 0 and E_AB_LX 1.0, 1.0, 1.003), unless `ratioOne` puts the same value in
// both steps' second sample (106), which makes k = 0.
MeasRecord Record(MeasType type, float loop, float resE, uint16_t slaveCode,
                  bool ratioOne = false) {
  MeasRecord r{};
  r.SetType(type);
  r.SetLoopRes(loop);
  // An absent loop must give absent wires. Halving the marker would produce a number below
  // NO_VALUE, which would then pass for a reading.
  const float half = loop >= NO_VALUE ? NO_VALUE : loop * 0.5f;
  r.SetResA(half);
  r.SetResB(half);
  r.SetResE(resE);
  r.SetResX(NO_VALUE);
  r.SetLxRatio(NO_VALUE);
  r.SetResDiff(NO_VALUE);
  r.SetSlaveCode(slaveCode);
  const int ld = type == kMeasResistance2WireGnd ? 0x0DE : 0x0E2;
  const int lx = type == kMeasResistance2WireGnd ? 0x0EE : 0x0F2;
  const float lxValues[3] = {1.0f, 1.0f, 1.003f};
  for (int i = 0; i < 3; ++i) {
    r.SetF32At(ld + 4 * i, 0.0f);
    r.SetF32At(lx + 4 * i, lxValues[i]);
  }
  // The second step's difference becomes 1.0 - 1.0 = 0, against 1.0 / 1.003 = 0.99701 for k with
  // the untouched samples.
  if (ratioOne) r.SetF32At(ld + 4, 1.0f);
  return r;
}

struct CorrectionCase {
  const char* name;
  MeasRecord record;
  LeadResistances leads;
  float loop, resA, resB, resE, resDiff;  // NO_VALUE where the field stays absent
};

// The type 106 numbers follow from k = 1 / 1.003. Without a slave, ResA = (1365.7 + 0.15 - 0.15 k)
// / (1 + k) = 683.873, ResB is the rest of the loop, 681.827, and ResE = 2000 - 683.873 - 0.3 =
// 1315.827. A slave code takes another 0.126 off both the loop and ResE. With k = 0 the formula
// gives 1365.85, more than the loop, hence the half, 682.85.
const CorrectionCase kCases[] = {
    {"105 without slave", Record(105, 136.0f, 500.0f, 0), kDefaultLeads, 135.7f, 67.85f, 67.85f,
     500.0f, NO_VALUE},
    {"105 slave leads count with a slave code", Record(105, 136.0f, 500.0f, 10), kDefaultLeads,
     135.574f, 67.787f, 67.787f, 500.0f, NO_VALUE},
    {"105 loop below the leads becomes 0", Record(105, 0.2f, 500.0f, 0), kDefaultLeads, 0.0f,
     0.0f, 0.0f, 500.0f, NO_VALUE},
    {"106 without slave", Record(106, 1366.0f, 2000.0f, 0), kDefaultLeads, 1365.7f, 683.8730f,
     681.8270f, 1315.8270f, NO_VALUE},
    {"106 with slave", Record(106, 1366.0f, 2000.0f, 20), kDefaultLeads, 1365.574f, 683.8415f,
     681.7325f, 1315.7325f, NO_VALUE},
    {"106 ResA at or above the loop falls back to half", Record(106, 1366.0f, 2000.0f, 0, true),
     kDefaultLeads, 1365.7f, 682.85f, 682.85f, 1316.85f, NO_VALUE},
    {"106 ResE below the wire and leads becomes 0", Record(106, 1366.0f, 100.0f, 0),
     kDefaultLeads, 1365.7f, 683.8730f, 681.8270f, 0.0f, NO_VALUE},
    {"107 with the default leads", Record(107, 1366.0f, NO_VALUE, 0), kDefaultLeads, 1365.7f,
     683.8730f, 681.8270f, NO_VALUE, 2.0459f},
    {"107 with the calibrated leads", Record(107, 1366.0f, NO_VALUE, 0), kCalibratedLeads,
     1365.7f, 683.9230f, 681.7770f, NO_VALUE, 2.1459f},
    {"no loop: nothing changes", Record(106, NO_VALUE, 2000.0f, 0), kDefaultLeads, NO_VALUE,
     NO_VALUE, NO_VALUE, 2000.0f, NO_VALUE},
};

// Absence is tested as a range because markers are values at or above NO_VALUE, so a missing
// result need not equal NO_VALUE exactly.
void ExpectValue(float want, float got, const char* what, const char* name) {
  if (want >= NO_VALUE) {
    EXPECT_GE(got, NO_VALUE) << name << ": " << what;
  } else {
    EXPECT_NEAR(got, want, 2e-3f) << name << ": " << what;
  }
}

TEST(LeadCorrections, Cases) {
  for (const CorrectionCase& c : kCases) {
    // The correction works in place, so each case runs on a copy and the shared table keeps its
    // uncorrected input.
    MeasRecord r = c.record;
    ApplyLeadCorrections(r, c.leads, kSlaveLeads);
    ExpectValue(c.loop, r.LoopRes(), "LoopRes", c.name);
    ExpectValue(c.resA, r.ResA(), "ResA", c.name);
    ExpectValue(c.resB, r.ResB(), "ResB", c.name);
    ExpectValue(c.resE, r.ResE(), "ResE", c.name);
    ExpectValue(c.resDiff, r.ResDiff(), "ResDiff", c.name);
    if (c.resDiff < NO_VALUE) {
      // The raw offset and the accessor must give the same difference, because code that reads the
      // record by offset would otherwise see another value.
      EXPECT_EQ(r.F32At(0x0DE), r.ResDiff()) << c.name;
    }
  }
}

TEST(LeadCorrections, DemoSamplesGiveTheBridgeRatioOfType107) {
  // With La = Lb the split shows k alone: ResA = (Loop + Lb - La k) / (1 + k).
  MeasRecord r = Record(107, 1000.0f, NO_VALUE, 0);
  // Zero leads leave the loop at 1000, and slave code 0 keeps kSlaveLeads out of it, so ResA is
  // 1000 / 1.99701 = 500.749.
  ApplyLeadCorrections(r, {0.0f, 0.0f, 0.0f}, kSlaveLeads);
  const float k = 1.0f / 1.003f;
  EXPECT_NEAR(r.ResA(), 1000.0f / (1.0f + k), 1e-3f);
}

TEST(LeadCorrections, OtherTypesAreLeftAlone) {
  MeasRecord r = Record(105, 136.0f, 500.0f, 0);
  // The type changes only after the record is filled. The leads are not zero, so a correction
  // applied by mistake would show as 135.7 instead of 136.
  r.SetType(kMeasMurray);
  ApplyLeadCorrections(r, kDefaultLeads, kSlaveLeads);
  EXPECT_EQ(r.LoopRes(), 136.0f);
  EXPECT_EQ(r.ResA(), 68.0f);
}

TEST(MagnitudeRules, NegativeRatioAndResistances) {
  MeasRecord r{};
  r.SetType(kMeasMurray);
  // A negative ratio becomes 0, whereas a negative resistance loses its sign.
  r.SetLxRatio(-0.25f);
  r.SetLoopRes(-10.0f);
  r.SetResX(-3.0f);
  r.SetResA(-4.0f);
  r.SetResB(5.0f);
  r.SetResE(-6.0f);
  ApplyMagnitudeRules(r);
  EXPECT_EQ(r.LxRatio(), 0.0f);
  EXPECT_EQ(r.LoopRes(), 10.0f);
  EXPECT_EQ(r.ResX(), 3.0f);
  EXPECT_EQ(r.ResA(), 4.0f);
  EXPECT_EQ(r.ResB(), 5.0f);
  EXPECT_EQ(r.ResE(), 6.0f);
  r.SetLxRatio(0.4f);
  // The second pass shows that a valid ratio is kept and that an absent resistance stays absent.
  r.SetResX(NO_VALUE);
  ApplyMagnitudeRules(r);
  EXPECT_EQ(r.LxRatio(), 0.4f);
  EXPECT_GE(r.ResX(), NO_VALUE);
}

}  // namespace
