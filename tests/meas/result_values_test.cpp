// result_values_test.cpp: the value lists of the result pages: values present, absent, out of
// range and per km, the loss factors, the voltage lists and the difference in per cent.
#include "meas/result_values.h"

#include <algorithm>
#include <string>

#include "kernel/param_memory.h"
#include "meas/meas_record.h"
#include "support/headless_fixture.h"

namespace {

// Draws value lists from the current measurement record and compares them, as text, with the lines
// found at fixed heights on the display. The tests write the record through r, call one of the
// Show functions, which take no record as argument, and read the result back from the drawing
// trace through Line(). The record and the trace are shared state: ClearScreen() empties the lines
// but leaves the record's values, so a test that draws more than once must clear the screen in
// between and overwrite the fields that are to change.
class ResultValuesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
    SetPowerState(PowerState::On);
    CurrentMeasRecord().SetType(kMeasResistance2Wire);
    ResetMeasRecord();
    ClearScreen();
  }
  // The text drawn on the line at y, left to right, runs joined by a space.
  std::string Line(int y) const {
    // The height must match exactly, so a run drawn one pixel higher or lower is missing from the
    // result. An empty answer therefore means that nothing was drawn at y.
    std::vector<TextEntry> row;
    for (const TextEntry& e : trace_.Entries()) {
      if (e.y == y) row.push_back(e);
    }
    // The trace need not hold the runs in reading order, so they are sorted by their left edge
    // before joining.
    std::sort(row.begin(), row.end(), [](auto& a, auto& b) { return a.x < b.x; });
    std::string s;
    // The separator is "|", so "Rl|=|135.7 Ω" stands for three runs: label, relation sign and
    // value with its unit. The bars show where one drawing call ends and the next begins.
    for (const TextEntry& e : row) s += (s.empty() ? "" : "|") + e.text;
    return s;
  }
  // Bound when the fixture is constructed, before SetUp() sets the type and resets the record.
  MeasRecord& r = CurrentMeasRecord();
};

// One value list drawn from a record: the fields set, the list's answer and its lines.
struct ListCase {
  const char* name;
  // NO_VALUE marks a quantity as absent. The length is in metres and switches the list to values
  // per km.
  float loop, resA, length;
  // False when a value out of range ended the list; an absent value does not count as one.
  bool answer;
  const char* line142;
  const char* line155;
};

// With 2000 m the 135.7 ohm are divided by 2 km and shown as 67.85 Ω/km. Once the loop is out of
// range its bound is printed with "<" or ">" and the Ra line stays empty, although Ra itself has a
// value.
TEST_F(ResultValuesTest, LoopResistancesPresentAbsentOutOfRangeAndPerKm) {
  const ListCase cases[] = {
      {"present", 135.7f, 67.85f, NO_VALUE, true, "Rl|=|135.7 Ω", "Ra|=|67.85 Ω"},
      {"loop absent: no label either", NO_VALUE, 67.85f, NO_VALUE, true, "", "Ra|=|67.85 Ω"},
      {"above the range: nothing more", 20000.0f, 67.85f, NO_VALUE, false, "Rl|>|10.00kΩ", ""},
      {"below the range", 0.5f, 0.25f, NO_VALUE, false, "Rl|<|1.000 Ω", ""},
      {"per km", 135.7f, 67.85f, 2000.0f, true, "Rl|=|67.85 Ω/km", "Ra|=|33.92 Ω/km"},
      // 12000 ohm is out of 1..10000, but per 0.5 km the range is 2..20000.
      {"per km with the range scaled", 6000.0f, NO_VALUE, 500.0f, true, "Rl|=|12.00kΩ/km", ""},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScreen();
    // All three fields are written for every case, NO_VALUE included, or a value from the case
    // before would be drawn again.
    r.SetLoopRes(c.loop);
    r.SetResA(c.resA);
    r.SetLength(c.length);
    EXPECT_EQ(ShowLoopResistances(), c.answer);
    EXPECT_EQ(Line(142), c.line142);
    EXPECT_EQ(Line(155), c.line155);
  }
}

// Insulation falls with length, so it is multiplied where the loop resistance is divided: 500 MΩ
// over 2 km gives 1.00 GΩkm. The bounds scale as well, so that this result is still in range
// although the limit passed in is 1 GΩ.
TEST_F(ResultValuesTest, InsulationsMultiplyByTheLengthAndNameTheKind) {
  struct Case {
    int kind;
    float iso, aE, length;
    bool answer;
    const char* line142;
    const char* line155;
  };
  const Case cases[] = {
      {1, 5e8f, 5e8f, NO_VALUE, true, "Riso|=|500MΩ", "Ra(RaE)|=|500MΩ"},
      {2, 5e8f, 5e8f, NO_VALUE, true, "Riso|=|500MΩ", "RAE|=|500MΩ"},
      {2, 2e9f, NO_VALUE, NO_VALUE, false, "Riso|>|1.00GΩ", ""},
      {1, 5e8f, NO_VALUE, 2000.0f, true, "Riso|=|1.00GΩkm", ""},
      // 8000 ohm over 2 km is 16 kohm km, below the scaled bound of 20 kohm km.
      {1, 8000.0f, NO_VALUE, 2000.0f, false, "Riso|<|20.0kΩkm", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line142);
    ClearScreen();
    r.SetRisoAB(c.iso);
    r.SetRisoAE(c.aE);
    r.SetLength(c.length);
    // The upper bound comes from the caller, here 1e9 ohm; the 2e9 case is cut to ">" and 1.00GΩ.
    EXPECT_EQ(ShowInsulations(c.kind, 1e9f), c.answer);
    EXPECT_EQ(Line(142), c.line142);
    EXPECT_EQ(Line(155), c.line155);
  }
}

// Ry is the wire's resistance less Rx, held at zero: 100 - 40 gives 60, while 100 - 120 gives 0.
// With the three-point type and flag 1 wire b is taken, 90 - 40 = 50. Without a value for the wire
// in use the Ry line is left out.
TEST_F(ResultValuesTest, FaultResistancesRyIsTheRestOfTheFaultyWire) {
  struct Case {
    MeasType type;
    uint16_t wireFlag;
    float resX, resA, resB;
    const char* ry;
  };
  const Case cases[] = {
      {kMeasMurray, 0, 40.0f, 100.0f, 90.0f, "Ry|=|60.00 Ω"},
      {kMeasMurray, 0, 120.0f, 100.0f, 90.0f, "Ry|=|0.000Ω"},  // the fault beyond wire a
      {kMeasMurray, 1, 40.0f, 100.0f, 90.0f, "Ry|=|60.00 Ω"},  // only 3-point takes wire b
      {kMeasThreePoint, 1, 40.0f, 100.0f, 90.0f, "Ry|=|50.00 Ω"},
      {kMeasThreePoint, 0, 40.0f, NO_VALUE, 90.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " flag " << c.wireFlag << " Rx " << c.resX);
    ClearScreen();
    r.SetType(c.type);
    r.SetWireFlag(c.wireFlag);
    r.SetResX(c.resX);
    r.SetResA(c.resA);
    r.SetResB(c.resB);
    // Above the 100 MΩ bound in every case, yet the list still answers true.
    r.SetFaultResAE(2e8f);
    EXPECT_TRUE(ShowFaultResistances());
    EXPECT_EQ(Line(166), c.ry);
    // Knows just the two Rx values of the table, 40 and 120; a case with another one needs this
    // expectation extended.
    EXPECT_EQ(Line(154), "Rx|=|" + std::string(c.resX == 40.0f ? "40.00" : "120.0") + " Ω");
    EXPECT_EQ(Line(202), "FaE|>|100MΩ");
    EXPECT_EQ(Line(142), "");
  }
}

TEST_F(ResultValuesTest, CapacitancesWithLossFactorsSubtitlesAndPerKm) {
  r.SetType(kMeasCapacitance2WireGnd);
  r.SetCapM(1.015e-7f);
  r.SetTanDeltaM(0.001f);
  r.SetCapAE(3e-10f);  // below the window of CaE: "<" and no loss factor
  r.SetTanDeltaAE(0.002f);
  r.SetCapBE(1.344e-7f);
  r.SetTanDeltaBE(12000.0f);  // outside -9999..9999
  EXPECT_TRUE(ShowCapacitances(2));
  EXPECT_EQ(Line(22), "2 POLE CAPACITANCES");
  EXPECT_EQ(Line(142), "Cm|=|101.5nF");
  EXPECT_EQ(Line(154), "tan δ|=|0.0010");
  EXPECT_EQ(Line(166), "CAE|<|500.0pF");
  EXPECT_EQ(Line(178), "tan δ|=|---");
  EXPECT_EQ(Line(190), "CBE|=|134.4nF");
  EXPECT_EQ(Line(202), "tan δ|=|---");

  // Cm, CBE and the loss factors stay in the record from the first part. Only CAE is removed and a
  // length added, so Cm becomes 101.5 / 2 = 50.75 nF/km.
  ClearScreen();
  r.SetCapAE(NO_VALUE);
  r.SetLength(2000.0f);
  EXPECT_TRUE(ShowCapacitances(3));
  EXPECT_EQ(Line(22), "PHYSICAL CAPACITANCES");
  EXPECT_EQ(Line(142), "Ca-b|=|50.75nF/km");
  EXPECT_EQ(Line(154), "tan δ|=|0.0010") << "the window is judged on the capacitance itself";
  EXPECT_EQ(Line(166), "");
  EXPECT_EQ(Line(178), "") << "no loss factor line without its capacitance";

  ClearScreen();
  r.SetType(kMeasMutualCapacitance);
  // 30 µF over the 2000 m still set is 15 µF/km, above the printed bound.
  r.SetCapM(3e-5f);
  EXPECT_FALSE(ShowCapacitances(1));
  EXPECT_EQ(Line(22), "") << "the mutual capacitance page has no subtitle";
  EXPECT_EQ(Line(142), "Cm|>|10.00µF/km");
}

// 0.3 V is printed as 0.0V but 0.7 V as it is, so the cut lies between them. Negative readings
// keep their sign.
TEST_F(ResultValuesTest, VoltageListsPrintSmallReadingsAsZeroAndSkipEmptyBlocks) {
  r.SetUdcAB(0.3f);
  r.SetUdcAE(-2.0f);
  r.SetUdcBE(600.0f);
  ShowVoltageLists();
  EXPECT_EQ(Line(143), "DC|Vab|=|0.0V");
  EXPECT_EQ(Line(155), "VaE|=|-2.0V");
  EXPECT_EQ(Line(167), "VbE|>|500V");
  EXPECT_EQ(Line(185), "") << "no AC values: no AC block";
  ClearScreen();
  r.SetUdcAB(NO_VALUE);
  r.SetUdcAE(NO_VALUE);
  r.SetUdcBE(NO_VALUE);
  r.SetUacBE(0.7f);
  ShowVoltageLists();
  EXPECT_EQ(Line(143), "");
  // The heading comes with any value of its block, and VbE keeps its own line at 209 instead of
  // moving up into the place of the absent ones.
  EXPECT_EQ(Line(185), "AC");
  EXPECT_EQ(Line(209), "VbE|=|0.7V");
}

// The page shows a fraction, ΔR six pixels above the line and Rl six below, with the factor 2 in
// front: 2 * 2.0459 / 1365.7 is 0.2996 per cent, printed as 0.3%. Without a loop resistance there
// is nothing to divide by and dashes appear.
TEST_F(ResultValuesTest, ResistanceDifferenceInPerCentOfTheLoop) {
  r.SetLoopRes(1365.7f);
  ShowResDiffPercent(222, 200, 2.0459f);
  EXPECT_EQ(Line(200), "2|=|0.3%");
  EXPECT_EQ(Line(194), "ΔR");
  EXPECT_EQ(Line(206), "Rl");
  ClearScreen();
  r.SetLoopRes(NO_VALUE);
  ShowResDiffPercent(222, 200, 2.0459f);
  EXPECT_EQ(Line(200), "2|=|---");
}

}  // namespace
