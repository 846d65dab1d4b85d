// menu_tables.h: the instrument's menus (defined in data/menu_tables.cpp) and the actions that
// open them. Find a menu by the TextId of its title; follow an item's action to its screen.
#pragma once

#include <cstdint>

#include "ui/menu_engine.h"

extern const MenuTable kMainMenu;                  // 232 MAIN MENU
extern const MenuTable kCableParameterTestsMenu;   // 989 CABLE PARAMETER TESTS
extern const MenuTable kCableFaultLocationMenu;    // 990 CABLE FAULT LOCATION
extern const MenuTable kTestSequencesMenu;         // 1191 TEST SEQUENCES
extern const MenuTable kDmmTestsMenu;              // 1190 DMM TESTS
extern const MenuTable kCalibrationMenu;           // 656 CALIBRATION
extern const MenuTable kHelpMenu;                  // 1197 HELP MENU
extern const MenuTable kHelpCableParameterTests;   // 989, every item a help topic
extern const MenuTable kHelpCableFaultLocation;    // 990
extern const MenuTable kHelpTestSequences;         // 1191
extern const MenuTable kHelpDmmTests;              // 1190
extern const MenuTable kDataTransferMenu;          // 1133 DATA TRANSFER
extern const MenuTable kCableLibraryMenu;          // 1215 CABLE LIBRARY, short form
extern const MenuTable kCableLibrarySelectMenu;    // 1215, three-item selection form
extern const MenuTable kCableLibraryMeasuredMenu;  // 1215, with 1179 MEASURED CABLE

// A help-topic label and the markup text of its page.
struct HelpTopic {
  uint16_t label = 0;
  uint16_t body = 0;
};
extern const HelpTopic kHelpTopics[];  // ended by a zero row

// Shows the help page of the item's label (no title) and stays in the menu.
int ShowHelpTopic(int32_t label);
// The help body for a label, 0 when the label has none.
int32_t HelpTopicBody(int32_t label);

// The main menu's items that open a screen of their own: STORED RESULTS, SETTINGS and
// DEVICE STATUS share one action, which dispatches on the label.
int OpenMainMenuScreen(int32_t label);
