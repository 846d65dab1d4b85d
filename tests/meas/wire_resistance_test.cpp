// Wire resistance: the temperature model forward and back, its limits, the frozen flag and
// the read-only view of the cable data.
#include "meas/wire_resistance.h"

#include <gtest/gtest.h>

#include "app/program_state.h"
#include "kernel/param_memory.h"

namespace {

// Checks a linear temperature model that converts a cable's resistance between 20 C and the cable
// temperature, in both directions. Inputs and results pass through the parameter memory:
// SetCable() stores the data, UpdateWireResistance() derives the value at temperature and
// DeriveCableResistance20() goes back. Parameters hold thousandths of an ohm and tenths of a
// degree. The frozen flag and the view mode are set apart from the parameters, and the tests call
// UpdateWireResistance() after changing them before they look at the effect.
class WireResistanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    LoadParameters(false);
  }
  static void SetCable(uint32_t r20, int32_t temperature, uint32_t material) {
    SetParameter(kParamCableResistance20, r20);
    // Parameters are unsigned words, so a negative temperature such as -999 travels as its two's
    // complement pattern.
    SetParameter(kParamCableTemperature, static_cast<uint32_t>(temperature));
    SetParameter(kParamWireMaterial, material);
  }
};

struct ForwardCase {
  uint32_t r20;
  int32_t temperature;
  uint32_t material;
  uint32_t want;
};
// First row: 8.0 C is 12 degrees below 20, so 138000 * (1 - 0.00393 * 12) = 131491.9, rounded to
// 131492. Tenths count in this direction: 99.9 C uses 79.9 degrees. Results are held within 1 to
// 999999.
constexpr ForwardCase kForward[] = {
    {138000, 80, kMaterialCopper, 131492},
    {138000, 80, kMaterialAluminium, 131359},
    {138000, 200, kMaterialCopper, 138000},
    {138000, 200, kMaterialAluminium, 138000},
    {61500, 999, kMaterialCopper, 80811},
    {185000, -999, kMaterialCopper, 97827},
    {999999, 999, kMaterialCopper, 999999},
    {0, 80, kMaterialCopper, 1},
    {138000, 80, 0, 131492},  // anything but aluminium counts as copper
};

TEST_F(WireResistanceTest, DerivesTheResistanceAtTheCableTemperature) {
  for (const ForwardCase& c : kForward) {
    SetCable(c.r20, c.temperature, c.material);
    UpdateWireResistance();
    EXPECT_EQ(GetParameter(kParamWireResistance), c.want)
        << c.r20 << " at " << c.temperature << " material " << c.material;
  }
}

// At 30.0 C the way back divides: 150000 / (1 + 0.00393 * 10) = 144328. A typed zero ends as 1,
// the same lower limit as in the forward direction.
TEST_F(WireResistanceTest, SavingAnEditedCableDerivesTheResistanceAt20) {
  SetCable(138000, 300, kMaterialCopper);
  SetParameter(kParamWireResistance, 150000);
  DeriveCableResistance20();
  EXPECT_EQ(GetParameter(kParamCableResistance20), 144328u);
  SetParameter(kParamWireResistance, 0);
  DeriveCableResistance20();
  EXPECT_EQ(GetParameter(kParamCableResistance20), 1u);
}

TEST_F(WireResistanceTest, FrozenLeavesTheTypedResistanceAlone) {
  SetCable(138000, 80, kMaterialCopper);
  SetParameter(kParamWireResistance, 150000);
  SetWireResistanceFrozen(true);
  // Would overwrite the typed 150000 with 131492 if the flag were not set.
  UpdateWireResistance();
  EXPECT_EQ(GetParameter(kParamWireResistance), 150000u);
  SetWireResistanceFrozen(false);
  UpdateWireResistance();
  EXPECT_EQ(GetParameter(kParamWireResistance), 131492u);
}

TEST_F(WireResistanceTest, ViewModeShowsTheCableDataReadOnly) {
  constexpr ParamId kShown[] = {127, 160, 148, 151, 156, 157};
  // Hidden before the mode is switched on, to show that viewing does not raise a hidden parameter
  // to read-only.
  SetParameterLevel(156, static_cast<uint32_t>(AccessLevel::Hidden));
  SetCableDataViewMode(true);
  UpdateWireResistance();
  for (ParamId id : {127u, 160u, 148u, 151u, 157u}) {
    EXPECT_EQ(GetParameterLevel(id), AccessLevel::ReadOnly) << id;
  }
  EXPECT_EQ(GetParameterLevel(156), AccessLevel::Hidden) << "only editable ones turn";
  EXPECT_EQ(GetParameterLevel(153), AccessLevel::Editable) << "the temperature stays editable";
  EXPECT_EQ(GetParameterLevel(155), AccessLevel::Editable);

  SetCableDataViewMode(false);
  UpdateWireResistance();
  for (ParamId id : kShown) {
    // Leaving the view mode gives back Editable to those it had changed, while 156 stays hidden
    // until the parameters are loaded again.
    EXPECT_EQ(GetParameterLevel(id), id == 156 ? AccessLevel::Hidden : AccessLevel::Editable) << id;
  }
  LoadParameters(false);
  EXPECT_EQ(GetParameterLevel(156), AccessLevel::Editable);
}

// Needs no fixture, since everything is passed in. ResistanceAtTemperature() takes ohms and true
// for aluminium; ResistanceAt20() takes thousandths of an ohm and the material code, and returns
// ohms.
TEST(ResistanceConversions, UseTheMaterialAndTheTemperature) {
  EXPECT_FLOAT_EQ(ResistanceAtTemperature(138.0f, 80, false), 138.0f * (1 - 0.00393f * 12));
  EXPECT_FLOAT_EQ(ResistanceAtTemperature(138.0f, 80, true), 138.0f * (1 - 0.00401f * 12));
  EXPECT_FLOAT_EQ(ResistanceAtTemperature(61.5f, 200, false), 61.5f);
  // Back to 20 C counts whole degrees, truncated toward zero.
  EXPECT_FLOAT_EQ(ResistanceAt20(150000, 237, kMaterialCopper), 150.0f / (1 + 0.00393f * 3));
  // 23.9 C gives the same 3 degrees as 23.7 C above.
  EXPECT_FLOAT_EQ(ResistanceAt20(150000, 239, kMaterialCopper), 150.0f / (1 + 0.00393f * 3));
  EXPECT_FLOAT_EQ(ResistanceAt20(150000, -5, kMaterialCopper), 150.0f / (1 - 0.00393f * 20));
  EXPECT_FLOAT_EQ(ResistanceAt20(150000, -55, kMaterialAluminium), 150.0f / (1 - 0.00401f * 25));
}

}  // namespace
