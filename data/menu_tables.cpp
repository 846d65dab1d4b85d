// menu_tables.cpp: every menu of the instrument as a constant table, with the small actions
// that open one menu from another. Leans on menu_engine and the screens the items open.
#include "ui/menu_tables.h"

#include "fault/cable_menus.h"
#include "fault/kupfmuller_screen.h"
#include "fault/loaded_cable_editor.h"
#include "fault/multi_section_editor.h"
#include "fault/murray_screen.h"
#include "fault/repeated_kupfmuller.h"
#include "fault/three_point_screen.h"
#include "meas/bridge_measurements.h"
#include "meas/manual_tests.h"
#include "meas/pair_survey.h"
#include "meas/temperature_measurement.h"
#include "memory/stored_items_browser.h"
#include "sequences/quality_test.h"
#include "sequences/quick_test.h"
#include "settings/device_info.h"
#include "settings/self_calibration.h"
#include "settings/settings_screens.h"
#include "settings/wlan_screen.h"
#include "ui/data_transfer_menu.h"
#include "ui/menu_engine.h"
#include "gfx/text_ids.h"

namespace {

int OpenCableParameterTests(int32_t) {
  return RunMenu(kCableParameterTestsMenu, 0);
}
int OpenCableFaultLocation(int32_t) {
  return RunMenu(kCableFaultLocationMenu, 0);
}
int OpenTestSequences(int32_t) {
  return RunMenu(kTestSequencesMenu, 0);
}
int OpenDmmTests(int32_t) {
  return RunMenu(kDmmTestsMenu, 0);
}
int OpenCalibration(int32_t) {
  return RunMenu(kCalibrationMenu, 0);
}
int OpenSelfCalibration(int32_t) {
  return SelfCalibration();
}
int OpenHelpMenu(int32_t) {
  return RunMenu(kHelpMenu, 0);
}
int OpenHelpCableParameterTests(int32_t) {
  return RunMenu(kHelpCableParameterTests, 0);
}
int OpenHelpCableFaultLocation(int32_t) {
  return RunMenu(kHelpCableFaultLocation, 0);
}
int OpenHelpTestSequences(int32_t) {
  return RunMenu(kHelpTestSequences, 0);
}
int OpenHelpDmmTests(int32_t) {
  return RunMenu(kHelpDmmTests, 0);
}
int OpenCableLibrary(int32_t) {
  return RunMenu(kCableLibraryMenu, 0);
}

constexpr MenuItem kMainMenuItems[] = {
    {90, 50, 989, nullptr, OpenCableParameterTests},  // CABLE PARAMETER TESTS
    {90, -1, 990, nullptr, OpenCableFaultLocation},   // CABLE FAULT LOCATION
    {90, -1, 1191, nullptr, OpenTestSequences},       // TEST SEQUENCES
    {90, -1, 1190, nullptr, OpenDmmTests},            // DMM TESTS
    {90, 120, 1197, nullptr, OpenHelpMenu},           // HELP MENU
    {90, -1, 1132, nullptr, OpenDataTransfer},        // USB STICK
    {90, -1, 1121, nullptr, OpenWlan},                // WLAN
    {90, -1, 1216, nullptr, OpenMainMenuScreen},      // STORED RESULTS
    {90, -1, 1215, nullptr, OpenCableLibrary},        // CABLE LIBRARY
    {90, -1, 1198, nullptr, OpenMainMenuScreen},      // SETTINGS
    {90, -1, 1221, nullptr, OpenMainMenuScreen},      // DEVICE STATUS
    {},
};

constexpr MenuItem kCableParameterTestsItems[] = {
    {140, 50, 615, nullptr, VoltageMeasurement, 0, 1022},  // AC-DC MEASUREMENT
    {140, 86, 632, nullptr, MeasureResistance2Wire, 0, 1011},   // 2 WIRE (resistance)
    {140, -1, 634, nullptr, MeasureResistance2WireGnd, 0, 1012},   // 2 WIRE & GND
    {140, -1, 619, nullptr, MeasureResistanceDifference, 0, 1013},   // RESISTANCE DIFFERENCE
    {140, -1, 621, nullptr, MeasureInsulation, 0, 1015},   // INSULATION RESISTANCE
    {140, 158, 632, nullptr, MeasureMutualCapacitance, 0, 1018},  // 2 WIRE (mutual capacitance)
    {140, -1, 634, nullptr, MeasureCapacitance2WireGnd, 0, 1019},   // 2 WIRE & GND
    {140, -1, 638, nullptr, MeasureCapacitiveBalance, 0, 1020},   // CAPACITIVE BALANCE
    {},
};

constexpr MenuItem kCableFaultLocationItems[] = {
    {140, 70, 641, nullptr, MurrayScreen, 0, 1016},    // MURRAY METHOD
    {140, -1, 791, nullptr, ThreePointScreen, 0, 1023},    // 3 POINT METHOD
    {140, -1, 645, nullptr, KupfmullerScreen, 0, 1017},    // KÜPFMÜLLER METHOD
    {140, -1, 1026, nullptr, RepeatedDcKupfmuller, 0, 1031},  // REPEATED KÜPFMÜLLER (DC)
    {140, 142, 1010, nullptr, MeasureInterruption, 0, 1021},  // INTERRUPTION
    {140, -1, 1026, nullptr, RepeatedAcKupfmuller, 0, 1032},  // REPEATED KÜPFMÜLLER (AC)
    {},
};

constexpr MenuItem kTestSequencesItems[] = {
    {110, 60, 601, nullptr, QuickTest, 0, 998},      // QUICK TEST
    {110, -1, 602, nullptr, QualityTest, 0, 999},    // QUALITY TEST
    {110, -1, 838, nullptr, PairSurvey, 0, 1000},    // PAIR CONDITION
    {},
};

constexpr MenuItem kDmmTestsItems[] = {
    {110, 60, 616, nullptr, ManualVoltage, 0, 993},            // AC-DC VOLTAGE
    {110, -1, 1067, nullptr, ManualCurrent, 0, 1193},          // AC-DC CURRENT
    {110, -1, 617, nullptr, ManualLoopResistance, 0, 994},     // LOOP RESISTANCE
    {110, -1, 621, nullptr, ManualInsulation, 0, 995},         // INSULATION RESISTANCE
    {110, -1, 1069, nullptr, ManualCapacitance, 0, 1194},      // CAPACITANCE
    {110, -1, 1158, nullptr, TemperatureMeasurement, 0, 1195},  // CABLE TEMPERATURE
    {},
};

constexpr MenuItem kCalibrationItems[] = {
    {40, 60, 670, nullptr, CalibrateTestLeads},  // CAL OF TEST LEADS
    {40, 72, 657, nullptr, OpenSelfCalibration},  // SELF CALIBRATION
    {},
};

constexpr MenuItem kHelpMenuItems[] = {
    {90, 50, 989, nullptr, OpenHelpCableParameterTests},  // CABLE PARAMETER TESTS
    {90, -1, 990, nullptr, OpenHelpCableFaultLocation},   // CABLE FAULT LOCATION
    {90, -1, 1191, nullptr, OpenHelpTestSequences},       // TEST SEQUENCES
    {90, -1, 1190, nullptr, OpenHelpDmmTests},            // DMM TESTS
    {90, -1, 234, nullptr, ShowHelpTopic},                // UPGRADE
    {},
};

// The help lists repeat the measurement menus; a caption that stands twice there has its own
// TextId here, so that each caption leads to its own page.
constexpr MenuItem kHelpCableParameterTestsItems[] = {
    {140, 50, 615, nullptr, ShowHelpTopic},    // AC-DC MEASUREMENT
    {140, 86, 1001, nullptr, ShowHelpTopic},   // 2 WIRE
    {140, -1, 1002, nullptr, ShowHelpTopic},   // 2 WIRE & GND
    {140, -1, 1003, nullptr, ShowHelpTopic},   // RESISTANCE DIFFERENCE
    {140, -1, 1004, nullptr, ShowHelpTopic},   // INSULATION RESISTANCE
    {140, 158, 1007, nullptr, ShowHelpTopic},  // 2 WIRE
    {140, -1, 1008, nullptr, ShowHelpTopic},   // 2 WIRE & GND
    {140, -1, 1009, nullptr, ShowHelpTopic},   // CAPACITIVE BALANCE
    {},
};

constexpr MenuItem kHelpCableFaultLocationItems[] = {
    {140, 70, 1005, nullptr, ShowHelpTopic},   // MURRAY METHOD
    {140, -1, 791, nullptr, ShowHelpTopic},    // 3 POINT METHOD
    {140, -1, 1006, nullptr, ShowHelpTopic},   // KÜPFMÜLLER METHOD
    {140, -1, 1029, nullptr, ShowHelpTopic},   // REPEATED KÜPFMÜLLER (DC)
    {140, 142, 1010, nullptr, ShowHelpTopic},  // INTERRUPTION
    {140, -1, 1030, nullptr, ShowHelpTopic},   // REPEATED KÜPFMÜLLER (AC)
    {},
};

constexpr MenuItem kHelpTestSequencesItems[] = {
    {110, 60, 601, nullptr, ShowHelpTopic},  // QUICK TEST
    {110, -1, 602, nullptr, ShowHelpTopic},  // QUALITY TEST
    {110, -1, 838, nullptr, ShowHelpTopic},  // PAIR CONDITION
    {},
};

constexpr MenuItem kHelpDmmTestsItems[] = {
    {110, 60, 616, nullptr, ShowHelpTopic},   // AC-DC VOLTAGE
    {110, -1, 1067, nullptr, ShowHelpTopic},  // AC-DC CURRENT
    {110, -1, 617, nullptr, ShowHelpTopic},   // LOOP RESISTANCE
    {110, -1, 621, nullptr, ShowHelpTopic},   // INSULATION RESISTANCE
    {110, -1, 1069, nullptr, ShowHelpTopic},  // CAPACITANCE
    {110, -1, 1158, nullptr, ShowHelpTopic},  // CABLE TEMPERATURE
    {},
};

constexpr MenuItem kDataTransferItems[] = {
    {100, 70, 1136, TransferFormatHook, NoTransfer},  // FROM TRELAN TO USB STICK (results)
    {100, -4, 1138, TransferFormatHook, NoTransfer},  // FROM TRELAN TO USB STICK (parameters)
    {100, -1, 1137, TransferFormatHook, NoTransfer},  // FROM USB STICK TO TRELAN
    {},
};

// The cable library: the first form for a fault-location result, the second from the main
// menu, the third for other results.
constexpr MenuItem kCableLibraryItems[] = {
    {60, 60, 1180, AppliedCableFocus, OpenMeasuredCableModel},      // APPLIED CABLE
    {60, 110, 1072, AppliedCableFocus, StandardCableWithRestore},  // STANDARD CABLES
    {60, -1, 1073, AppliedCableFocus, UserCableWithRestore},       // USER DEFINED CABLES
    {60, -1, 1175, AppliedCableFocus, ChooseMultiSectionCable},    // MULTI SECTION CABLE
    {60, -1, 586, AppliedCableFocus, ChooseLoadedCable},           // LOADED CABLE
    {},
};

constexpr MenuItem kCableLibrarySelectItems[] = {
    {60, 60, 1180, AppliedCableFocus, OpenMeasuredCableModel},         // APPLIED CABLE
    {60, 110, 1072, AppliedCableFocus, StandardCableWithoutRestore},  // STANDARD CABLES
    {60, -1, 1073, AppliedCableFocus, UserCableDirect},               // USER DEFINED CABLES
    {},
};

constexpr MenuItem kCableLibraryMeasuredItems[] = {
    {60, 50, 1179, MeasuredCableFocus, OpenMeasuredCableModel},    // MEASURED CABLE
    {60, 100, 1180, MeasuredCableFocus, ApplyCableData},           // APPLIED CABLE
    {60, -2, 1072, MeasuredCableFocus, StandardCableWithRestore},  // STANDARD CABLES
    {60, -1, 1073, MeasuredCableFocus, UserCableWithRestore},      // USER DEFINED CABLES
    {60, -1, 1175, MeasuredCableFocus, ChooseMultiSectionCable},   // MULTI SECTION CABLE
    {60, -1, 586, MeasuredCableFocus, ChooseLoadedCable},          // LOADED CABLE
    {},
};

}  // namespace

int OpenMainMenuScreen(int32_t label) {
  switch (label) {
    case 1216:  // STORED RESULTS
      BrowseStoredResults();
      break;
    case 1198:  // SETTINGS
      EditGeneralSettings();
      break;
    case 1221:  // DEVICE STATUS
      AboutScreen();
      break;
    default:
      break;
  }
  return kMenuStay;
}

// Each table: title, background, soft keys 1..4, items.
constexpr MenuTable kMainMenu = {232, 0, {{}, {}, {}, {txt::kCal, OpenCalibration}}, kMainMenuItems};
constexpr MenuTable kCableParameterTestsMenu = {
    989, 991, {{}, {}, {}, {txt::kCal, OpenCalibration}}, kCableParameterTestsItems};
constexpr MenuTable kCableFaultLocationMenu = {
    990, 992, {{}, {}, {}, {txt::kCal, OpenCalibration}}, kCableFaultLocationItems};
constexpr MenuTable kTestSequencesMenu = {
    1191, 0, {{}, {}, {}, {txt::kCal, OpenCalibration}}, kTestSequencesItems};
constexpr MenuTable kDmmTestsMenu = {
    1190, 0, {{}, {}, {}, {txt::kCal, OpenCalibration}}, kDmmTestsItems};
constexpr MenuTable kCalibrationMenu = {656, 0, {}, kCalibrationItems};
constexpr MenuTable kHelpMenu = {1197, 0, {}, kHelpMenuItems};
constexpr MenuTable kHelpCableParameterTests = {989, 991, {}, kHelpCableParameterTestsItems};
constexpr MenuTable kHelpCableFaultLocation = {990, 992, {}, kHelpCableFaultLocationItems};
constexpr MenuTable kHelpTestSequences = {1191, 0, {}, kHelpTestSequencesItems};
constexpr MenuTable kHelpDmmTests = {1190, 0, {}, kHelpDmmTestsItems};
constexpr MenuTable kDataTransferMenu = {1133,
                                         1134,
                                         {{},
                                          {txt::kPdf, ToggleTransferFormat},
                                          {txt::kHtml, ToggleTransferFormat},
                                          {txt::kCsv, ToggleTransferFormat}},
                                         kDataTransferItems};
constexpr MenuTable kCableLibraryMenu = {1215, 0, {}, kCableLibraryItems};
constexpr MenuTable kCableLibrarySelectMenu = {1215, 0, {}, kCableLibrarySelectItems};
constexpr MenuTable kCableLibraryMeasuredMenu = {1215, 0, {}, kCableLibraryMeasuredItems};

// label -> help page
constexpr HelpTopic kHelpTopics[] = {
    {615, 1022},  {1001, 1011}, {1002, 1012}, {1003, 1013}, {1004, 1015},
    {1007, 1018}, {1008, 1019}, {1009, 1020}, {1005, 1016}, {791, 1023},
    {1006, 1017}, {1029, 1031}, {1010, 1021}, {1030, 1032}, {601, 998},
    {602, 999},   {838, 1000},  {616, 993},   {1067, 1193}, {617, 994},
    {621, 995},   {1069, 1194}, {1158, 1195}, {234, 1139},  {},
};
