// param_table.cpp: the constant parameter table in the order of the flat image, its choice
// lists and the instrument-wide parameters. Leans on param_memory.h for the row layout.
#include "fault/cable_library_screen.h"
#include "kernel/param_memory.h"
#include "meas/cable_data.h"

namespace {

constexpr AccessLevel E = AccessLevel::Editable;
constexpr AccessLevel R = AccessLevel::ReadOnly;
constexpr AccessLevel B = AccessLevel::Blank;
constexpr AccessLevel H = AccessLevel::Hidden;

constexpr uint32_t Signed16(int32_t v) {
  return static_cast<uint32_t>(v);
}

constexpr ParamDesc TextRow(uint32_t id, uint32_t size, AccessLevel level, uint32_t box = 0) {
  return {id, 0, 0, 0, size, box, ParamAttributes(ParamType::Text, level)};
}
constexpr ParamDesc DateTimeRow(uint32_t id, AccessLevel level, uint32_t format = 0,
                                uint32_t help = 0) {
  return {id, help, 0, 0, 0, 0, ParamAttributes(ParamType::DateTime, level, format)};
}
constexpr ParamDesc ChoiceRow(uint32_t id, IdList choices, AccessLevel level, uint32_t value = 0,
                              uint32_t help = 0) {
  return {id, help, value, 0, 0, 0, ParamAttributes(ParamType::Choice, level), choices};
}
constexpr ParamDesc SwitchRow(uint32_t id, uint32_t value, AccessLevel level) {
  return {id, 0, value, 0, 0, 0, ParamAttributes(ParamType::Switch, level)};
}
constexpr ParamDesc ButtonRow(uint32_t id, uint32_t argument, ParamAction action) {
  return {id,      0,     0, argument, 0, 0, ParamAttributes(ParamType::Action, E, kFormatButton),
          nullptr, action};
}
constexpr ParamDesc PlaceholderRow(uint32_t id, uint32_t format) {
  return {id, 0, 0, 0, 0, 0, ParamAttributes(ParamType::Placeholder, B, format)};
}
constexpr ParamDesc Fixed16Row(uint32_t id, uint32_t decimals, int32_t min, int32_t max,
                               int32_t value, uint32_t unit, bool noneAllowed = false) {
  return {id,
          0,
          Signed16(value),
          Signed16(min),
          Signed16(max),
          unit,
          ParamAttributes(ParamType::Fixed16, E, decimals, noneAllowed)};
}
constexpr ParamDesc Fixed32Row(uint32_t id, uint32_t decimals, uint32_t digits, uint32_t value,
                               uint32_t unit) {
  return {id, 0, value, digits, 0, unit, ParamAttributes(ParamType::Fixed32, E, decimals)};
}

// SAVE and APPLY end the parameter editor with their argument.
uint32_t ReturnArgument(uint32_t argument) {
  return argument;
}

constexpr uint32_t kOffTimes[] = {243, 244, 245, 246, 0};
constexpr uint32_t kLanguages[] = {252, 253, 254, 255, 0};
constexpr uint32_t kMeasuringModes[] = {4,  13, 14, 15, 16,   17,   18, 19,  20,  21,
                                        22, 23, 24, 25, 1024, 1025, 28, 792, 837, 0};
constexpr uint32_t kSetupTypes[] = {124, 126, 0};
constexpr uint32_t kWireMaterials[] = {161, 162, 0};
constexpr uint32_t kInputModes[] = {812, 813, 0};
constexpr uint32_t kMethods[] = {815, 816, 817, 818, 819, 0};
constexpr uint32_t kVoltages[] = {821, 822, 823, 0};
constexpr uint32_t kPolarities[] = {825, 826, 0};
constexpr uint32_t kRanges[] = {828, 829, 0};
constexpr uint32_t kAcDc[] = {870, 871, 0};
constexpr uint32_t kSlaveTypes[] = {1188, 0};

constexpr uint32_t kNotesBox = 32 | (4 << 8);  // 32 columns, 4 rows

}  // namespace

constexpr ParamDesc kParamTable[kParamTableRows + 1] = {
    TextRow(267, 16, E),                            // RESULT NAME
    TextRow(268, 16, E),                            // SETUP NAME
    TextRow(238, 16, E),                            // OPERATOR'S NAME
    DateTimeRow(236, E, kFormatClock, 314),         // DATE-TIME
    DateTimeRow(257, E),                            // TIME of a stored setup
    DateTimeRow(297, R),                            // TIME of a stored result
    ChoiceRow(241, kOffTimes, E, 245),              // POWER OFF TIME
    ChoiceRow(242, kOffTimes, E, 244),              // LIGHT OFF TIME
    SwitchRow(239, 1, E),                           // KEY BEEP
    SwitchRow(240, 1, E),                           // SAVE WARNING
    SwitchRow(247, 1, E),                           // LOW BATT BEEP
    ChoiceRow(250, kLanguages, E, 252, 251),        // LANGUAGE, help "Select language"
    TextRow(375, 16, R),                            // Serial number
    TextRow(376, 16, R),                            // Software version
    ButtonRow(293, 4097, ReturnArgument),           // SAVE
    ButtonRow(1181, 4097, ReturnArgument),          // APPLY
    ChoiceRow(2, kMeasuringModes, E),               // MEASURING MODE
    PlaceholderRow(32, kFormatButton),              // empty soft key
    PlaceholderRow(33, 0),                          // empty row
    ChoiceRow(123, kSetupTypes, H),                 // SETUP TYPE
    TextRow(127, 16, E),                            // CABLE TYPE
    Fixed16Row(148, 2, 1, 30000, 40, 150),          // WIRE DIAMETER, mm
    Fixed32Row(151, 3, 6, 1000, 152),               // WIRE RESISTANCE (Rl/2), Ohm/km
    Fixed16Row(153, 1, -999, 999, 80, 154),         // CABLE TEMPERATURE, C
    Fixed16Row(155, 0, 1, 32000, 1000, 345, true),  // CABLE LENGTH, m, may be not given
    Fixed16Row(156, 1, 1, 30000, 490, 158),         // MUTUAL CAPACITANCE, nF/km
    Fixed16Row(157, 1, 1, 30000, 480, 158),         // WIRE TO GND CAPAC, nF/km
    Fixed32Row(159, 3, 6, 138000, 152),             // CABLE RESISTANCE 20C, Ohm/km
    ChoiceRow(160, kWireMaterials, E),              // WIRE MATERIAL
    ButtonRow(185, 0, EditCableData),               // EDIT
    ButtonRow(186, 0, ChooseUserCable),             // USER
    ButtonRow(187, 0, ChooseStandardCable),         // STD
    ChoiceRow(811, kInputModes, E),                 // INPUT MODE
    ChoiceRow(814, kMethods, E),                    // METHOD
    ChoiceRow(820, kVoltages, E),                   // VOLTAGE
    ChoiceRow(824, kPolarities, E),                 // POLARITY
    ChoiceRow(827, kRanges, E),                     // RANGE
    ChoiceRow(1192, kAcDc, E),                      // AC/DC
    SwitchRow(1188, 0, E),                          // QDR45 remote slave in use
    ChoiceRow(809, kSlaveTypes, E),                 // SLAVE TYPE
    TextRow(1131, 129, E, kNotesBox),               // NOTES
    {},
};

constexpr uint32_t kGlobalParamList[] = {238, 236, 241, 242, 250, 239, 240, 247,  267,  297, 375,
                                         376, 809, 811, 814, 820, 824, 827, 1188, 1131, 0};
