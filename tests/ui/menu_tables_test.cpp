// The help lists against the measurement menus they repeat: same title, background and
// positions, the same wording in every language, and each caption opening the page that HELP
// shows on the measurement menu's item.
#include "ui/menu_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "app/program_state.h"
#include "gfx/language.h"
#include "gfx/text_table.h"
#include "kernel/param_memory.h"

namespace {

struct HelpListCase {
  const char* name;
  const MenuTable* helpList;
  const MenuTable* menu;
};

const HelpListCase kHelpLists[] = {
    {"cable parameter tests", &kHelpCableParameterTests, &kCableParameterTestsMenu},
    {"cable fault location", &kHelpCableFaultLocation, &kCableFaultLocationMenu},
    {"test sequences", &kHelpTestSequences, &kTestSequencesMenu},
    {"dmm tests", &kHelpDmmTests, &kDmmTestsMenu},
};

constexpr int kLanguages[] = {kLanguageEnglish, kLanguageRussian, kLanguageGerman,
                              kLanguageItalian};

TEST(MenuTables, HelpListsRepeatTheMeasurementMenusAndOpenTheirPages) {
  ResetProgramState();
  LoadParameters(true);
  for (const HelpListCase& c : kHelpLists) {
    SCOPED_TRACE(c.name);
    const MenuTable& help = *c.helpList;
    const MenuTable& menu = *c.menu;
    EXPECT_EQ(help.title, menu.title);
    EXPECT_EQ(help.background, menu.background);
    for (const MenuSoftKey& key : help.softKeys) EXPECT_EQ(key.label, 0);
    ASSERT_EQ(MenuItemCount(help), MenuItemCount(menu));
    for (int i = 0; i < MenuItemCount(menu); ++i) {
      SCOPED_TRACE(i);
      const MenuItem& h = help.items[i];
      const MenuItem& m = menu.items[i];
      EXPECT_EQ(h.x, m.x);
      EXPECT_EQ(h.y, m.y);
      EXPECT_EQ(h.action, &ShowHelpTopic);
      EXPECT_EQ(h.helpBody, 0);
      EXPECT_NE(m.helpBody, 0);
      EXPECT_EQ(HelpTopicBody(h.label), m.helpBody);
      for (int language : kLanguages) {
        SetParameter(kParamLanguage, static_cast<uint32_t>(language));
        EXPECT_EQ(std::string(TextOf(h.label)), TextOf(m.label)) << language;
      }
      SetParameter(kParamLanguage, kLanguageEnglish);
    }
  }
  EXPECT_EQ(HelpTopicBody(234), 1139);  // UPGRADE in the HELP MENU
  EXPECT_EQ(HelpTopicBody(632), 0);     // a caption that stands twice has no page of its own
}

// ENTER runs the item's action: a row without one would call nothing.
TEST(MenuTables, EveryItemHasAnAction) {
  const MenuTable* const tables[] = {
      &kMainMenu,         &kCableParameterTestsMenu, &kCableFaultLocationMenu,
      &kTestSequencesMenu, &kDmmTestsMenu,           &kCalibrationMenu,
      &kHelpMenu,         &kHelpCableParameterTests, &kHelpCableFaultLocation,
      &kHelpTestSequences, &kHelpDmmTests,           &kDataTransferMenu,
      &kCableLibraryMenu, &kCableLibrarySelectMenu,  &kCableLibraryMeasuredMenu,
  };
  for (const MenuTable* table : tables) {
    SCOPED_TRACE(table->title);
    ASSERT_GT(MenuItemCount(*table), 0);
    for (int i = 0; i < MenuItemCount(*table); ++i) {
      EXPECT_NE(table->items[i].action, nullptr) << "item " << i;
    }
  }
}

}  // namespace
