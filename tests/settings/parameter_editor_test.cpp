// The parameter editor: the field editor of each type, the choice pop-up, and the list's
// rows, band, paging, buttons and modes, driven by keys on virtual time.
#include "settings/parameter_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gfx/charset.h"
#include "gfx/language.h"
#include "gfx/text_table.h"
#include "kernel/clock.h"
#include "kernel/key_map.h"
#include "kernel/param_memory.h"
#include "settings/settings_screens.h"
#include "support/headless_fixture.h"

namespace {

constexpr ParamId kParamSave = 293;

// A text as the trace shows it: decoded to UTF-8 from the current language's code page.
std::string Shown(int32_t id) {
  char out[256] = {};
  size_t n = 0;
  for (const char* c = TextOf(id); *c; ++c)
    n = AppendDecodedByte(out, n, sizeof out, static_cast<unsigned char>(*c),
                          CurrentLanguage() == kLanguageRussian);
  return out;
}

class ParameterEditorTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
  }
  uint32_t Field(ParamId id, int32_t key, std::initializer_list<const char*> keys = {}) {
    PressKeys(keys);
    uint32_t result = 0xFFFF;
    EXPECT_TRUE(RunScreen([&] { result = EditParameterField(FindParameter(id), 170, 35, key); }));
    return result;
  }
  uint32_t List(IdList list, uint32_t mode, std::initializer_list<const char*> keys) {
    PressKeys(keys);
    uint32_t result = 0xFFFF;
    EXPECT_TRUE(RunScreen([&] { result = EditParameterList(233, list, mode); }));
    return result;
  }
  // The entry drawn at (x, y), "" when none.
  const TextEntry* EntryAt(int x, int y) const {
    for (const TextEntry& e : trace_.Entries())
      if (e.x == x && e.y == y) return &e;
    return nullptr;
  }
};

struct ChoiceStep {
  uint32_t from;
  int32_t key;
  uint32_t want;
  uint32_t result;
};

TEST_F(ParameterEditorTest, ChoiceStepsWithoutWrapping) {
  constexpr ChoiceStep kSteps[] = {
      {252, kKeyLeft, 252, 0},  {252, kKeyRight, 253, kEditEntered},
      {255, kKeyRight, 255, 0}, {254, kKeyLeft, 253, kEditEntered},
      {253, kKeyDown, 253, 0},  // keys other than LEFT, RIGHT and ENTER change nothing
  };
  for (const ChoiceStep& step : kSteps) {
    SetParameter(kParamLanguage, step.from);
    EXPECT_EQ(Field(kParamLanguage, step.key), step.result) << step.from << " " << step.key;
    EXPECT_EQ(GetParameter(kParamLanguage), step.want) << step.from << " " << step.key;
  }
}

TEST_F(ParameterEditorTest, SwitchTogglesOnEnterOnly) {
  EXPECT_EQ(Field(239, kKeyEnter), kEditEntered);
  EXPECT_EQ(GetParameter(239), 0u);
  EXPECT_EQ(Field(239, kKeyEnter), kEditEntered);
  EXPECT_EQ(GetParameter(239), 1u);
  // LEFT changes nothing and prints the value again in place.
  EXPECT_EQ(Field(239, kKeyLeft), 0u);
  EXPECT_EQ(TextAt(170, 35), "[*]");
}

// "[ ]" is as wide as "[*]": drawn over it, it leaves no star and the bracket stays put.
TEST_F(ParameterEditorTest, SwitchValuesAreEquallyWide) {
  const int32_t index = FindParameter(239);
  SetParameter(239, 1);
  PrintParameterValue(index, 170, 35);
  const int32_t onEnd = CursorX();
  SetParameter(239, 0);
  PrintParameterValue(index, 170, 35);
  EXPECT_EQ(CursorX(), onEnd);
  EXPECT_EQ(TextAt(170, 35), "[ ]");
  const int32_t inside = 170 + CharWidth('[');
  for (int32_t y = 35; y < 46; ++y)
    for (int32_t x = inside; x < onEnd - CharWidth(']'); ++x)
      ASSERT_EQ(GetPixel(x, y), 15) << x << "," << y;
}

TEST_F(ParameterEditorTest, TextIsTakenOnEnterAndKeptOnEsc) {
  SetParameterText(kParamOperatorName, "OLD");
  EXPECT_EQ(Field(kParamOperatorName, kKeyRight), 0u);
  EXPECT_EQ(Field(kParamOperatorName, kKeyEnter, {"DEL", "DEL", "DEL", "2", "ENTER"}),
            kEditEntered);
  EXPECT_STREQ(ParameterText(kParamOperatorName), "A");
  EXPECT_EQ(Field(kParamOperatorName, kKeyEnter, {"3", "ESC"}), kEditRedraw);
  EXPECT_STREQ(ParameterText(kParamOperatorName), "A");
  // At most 15 characters go into the 16-byte name.
  PressKeys({"DEL"});
  uint64_t at = host_->Now() + 150;
  for (int i = 0; i < 16; ++i) host_->Schedule(at += 800, [] { PutKey(KeyReportCode(1, 1)); });
  host_->Schedule(at + 800, [] { PutKey(KeyReportCode(FrontPanelKeyByName("ENTER"), 1)); });
  RunScreen([] { EditParameterField(FindParameter(kParamOperatorName), 170, 35, kKeyEnter); });
  EXPECT_STREQ(ParameterText(kParamOperatorName), "111111111111111");
}

TEST_F(ParameterEditorTest, Fixed16TakesNoValueOnlyWhereAllowed) {
  // WIRE DIAMETER may not be empty: ENTER without typing changes nothing.
  EXPECT_EQ(Field(kParamWireDiameter, kKeyEnter, {"ENTER"}), kEditRedraw);
  EXPECT_EQ(GetParameterFixed16(kParamWireDiameter), 40);
  EXPECT_EQ(Field(kParamWireDiameter, kKeyEnter, {"6", "5", "ENTER"}), kEditEntered);
  EXPECT_EQ(GetParameterFixed16(kParamWireDiameter), 65);
  // Entering the old value again is no change.
  EXPECT_EQ(Field(kParamWireDiameter, kKeyEnter, {"6", "5", "ENTER"}), kEditRedraw);
  // CABLE LENGTH may be left without a value.
  EXPECT_EQ(Field(kParamCableLength, kKeyEnter, {"ENTER"}), kEditEntered);
  EXPECT_EQ(GetParameterFixed16(kParamCableLength), -32768);
  EXPECT_EQ(Field(kParamCableLength, kKeyLeft), 0u);
}

TEST_F(ParameterEditorTest, Fixed32AndWholeNumbers) {
  EXPECT_EQ(Field(kParamCableResistance20, kKeyEnter, {"1", "2", "3", "ENTER"}), kEditEntered);
  EXPECT_EQ(GetParameter(kParamCableResistance20), 123u);
  EXPECT_EQ(Field(kParamCableResistance20, kKeyEnter, {"ESC"}), kEditRedraw);
  EXPECT_EQ(GetParameter(kParamCableResistance20), 123u);
  // No row of the table is a whole number; one is made from a text row's slot for the test.
  ParamDesc* row = ParameterRow(FindParameter(kParamSetupName));
  *row = {kParamSetupName,
          0,
          42,
          0,
          999999,
          0,
          ParamAttributes(ParamType::IntRange, AccessLevel::Editable)};
  EXPECT_EQ(Field(kParamSetupName, kKeyLeft), 0u);
  EXPECT_EQ(TextAt(170, 35), "42");
  EXPECT_EQ(Field(kParamSetupName, kKeyEnter, {"DEL", "DEL", "7", "7", "7", "ENTER"}),
            kEditEntered);
  EXPECT_EQ(GetParameter(kParamSetupName), 777u);
  // Validation brings an entry back into the range.
  EXPECT_EQ(Field(kParamSetupName, kKeyEnter,
                  {"DEL", "DEL", "DEL", "9", "9", "9", "9", "9", "9", "9", "ENTER"}),
            kEditEntered);
  EXPECT_EQ(GetParameter(kParamSetupName), 999999u);
  // A stored value longer than the 8 cells (set without validation) survives ENTER whole.
  row->max = 999999999;
  SetParameter(kParamSetupName, 123456789);
  EXPECT_EQ(Field(kParamSetupName, kKeyEnter, {"ENTER"}), kEditEntered);
  EXPECT_EQ(GetParameter(kParamSetupName), 123456789u);
}

// Ten digits of an Int32 row beyond 32 bits read as the largest value, not as what is left
// after the cut (9999999999 would become 1410065407).
TEST_F(ParameterEditorTest, Int32EntriesAreRangeChecked) {
  ParamDesc* row = ParameterRow(FindParameter(kParamSetupName));
  *row = {kParamSetupName, 0, 0, 0, 0, 0, ParamAttributes(ParamType::Int32, AccessLevel::Editable)};
  struct Case {
    std::initializer_list<const char*> keys;
    uint32_t want;
  };
  const Case cases[] = {
      {{"DEL", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "ENTER"}, 4294967295u},
      {{"DEL", "4", "2", "9", "4", "9", "6", "7", "2", "9", "6", "ENTER"}, 4294967295u},
      {{"DEL", "4", "2", "9", "4", "9", "6", "7", "2", "9", "5", "ENTER"}, 4294967295u},
      {{"DEL", "4", "2", "9", "4", "9", "6", "7", "2", "9", "4", "ENTER"}, 4294967294u},
      {{"DEL", "1", "2", "ENTER"}, 12u},
  };
  for (const Case& c : cases) {
    SetParameter(kParamSetupName, 0);
    EXPECT_EQ(Field(kParamSetupName, kKeyEnter, c.keys), kEditEntered);
    EXPECT_EQ(GetParameter(kParamSetupName), c.want) << c.want;
  }
}

// A choice value stored without validation names no text: its row prints nothing.
TEST_F(ParameterEditorTest, AChoiceValueOutsideTheTextTablePrintsNothing) {
  SetParameter(241, 5000);
  PrintParameterValue(FindParameter(241), 170, 35);
  EXPECT_EQ(TextAt(170, 35), "");
  SetParameter(241, 136);
  PrintParameterValue(FindParameter(241), 170, 50);
  EXPECT_EQ(TextAt(170, 50), "OFF");
}

TEST_F(ParameterEditorTest, ClockRowSetsTheClockAndPlainDateTimeStoresItsValue) {
  // Day 02, the other fields kept by ENTER.
  const CalendarFields before = ReadClock();
  EXPECT_EQ(
      Field(kParamDateTime, kKeyEnter, {"0", "2", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER"}),
      kEditEntered);
  EXPECT_EQ(ReadClock().day, 2);
  EXPECT_EQ(ReadClock().month, before.month);
  EXPECT_EQ(ReadClock().year, before.year);
  SetParameter(kParamSetupTime, 0);
  EXPECT_EQ(
      Field(kParamSetupTime, kKeyEnter, {"1", "5", "ENTER", "ENTER", "ENTER", "ENTER", "ENTER"}),
      kEditEntered);
  EXPECT_EQ(GetParameter(kParamSetupTime), 14u * 86400);
  EXPECT_EQ(Field(kParamSetupTime, kKeyEnter, {"ESC"}), kEditRedraw);
  EXPECT_EQ(GetParameter(kParamSetupTime), 14u * 86400);
}

TEST_F(ParameterEditorTest, ChoiceListOfNineteenGrowsUpwardsAndScrolls) {
  // MEASURING MODE opened at y = 200: 17 lines from y = 35, 8 pixels wider for the arrows, a
  // down arrow; DOWN past the last line scrolls by one choice.
  const IdList modes = GetChoiceList(kParamMeasuringMode);
  const int32_t index = FindParameter(kParamMeasuringMode);
  int widest = 0;
  for (int i = 0; i < 19; ++i) widest = std::max(widest, TextIdWidth(modes[i]));
  bool placed = true;
  std::string arrow;
  host_->Schedule(75, [&] {
    for (int i = 0; i < 17; ++i) placed &= TextAt(20, 35 + 11 * i) == Shown(modes[i]);
    arrow = TextAt(20 + widest + 1 + 8 - 7, 35 + 176);
  });
  PressKeys({"DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN",
             "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "ENTER"});
  uint32_t result = 0;
  RunScreen([&] { result = ChooseFromList(index, 20, 200); });
  EXPECT_TRUE(placed);
  EXPECT_EQ(arrow, "↓");
  EXPECT_EQ(result, kEditEntered);
  EXPECT_EQ(GetParameter(kParamMeasuringMode), 837u);  // the last of the 19
  EXPECT_EQ(TextAt(20, 35), Shown(modes[2]));          // scrolled by two
  EXPECT_EQ(TextAt(20 + widest + 1 + 8 - 7, 35), "↑");
  // Reopened on the last choice it starts scrolled; ESC keeps the value.
  PressKeys({"UP", "ESC"});
  RunScreen([&] { result = ChooseFromList(index, 20, 200); });
  EXPECT_EQ(result, kEditRedraw);
  EXPECT_EQ(GetParameter(kParamMeasuringMode), 837u);
}

// A choice pop-up opened in GENERAL SETTINGS leaves nothing of the other rows' values beside
// or just above and below its frame: POWER OFF TIME covers part of "ENGLISH", LANGUAGE's
// frame reaches into the "[*]" of SAVE WARNING. Looked at in every offered language.
TEST_F(ParameterEditorTest, ChoicePopUpClearsWhatItPartlyCovers) {
  struct Case {
    ParamId id;
    int row;
    std::initializer_list<const char*> keys;
  };
  const Case kCases[] = {
      {241, 2, {"DOWN", "DOWN", "ENTER", "ESC", "ESC"}},
      {kParamLanguage, 5, {"DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "ENTER", "ESC", "ESC"}},
  };
  for (uint32_t language : {252u, 253u, 254u, 255u}) {
    for (const Case& c : kCases) {
      SetParameter(kParamLanguage, language);
      const IdList choices = GetChoiceList(c.id);
      int widest = 0, n = 0;
      for (; choices[n] != 0; ++n) widest = std::max(widest, TextIdWidth(choices[n]));
      const int32_t x = 170, y = 35 + 11 * c.row, width = widest + 1, height = 11 * n;
      int stray = -1;
      // Looked at between ENTER and the first ESC.
      host_->Schedule(host_->Now() + 150 * (c.keys.size() - 2) + 75, [&] {
        stray = 0;
        for (int32_t j = y - 11; j < y + height + 11; ++j)
          for (int32_t i = x - 3; i < 312; ++i) {
            bool popUp = i < x + width + 3 && j >= y - 3 && j < y + height + 3;
            if (!popUp && GetPixel(i, j) != 15) ++stray;
          }
      });
      PressKeys(c.keys);
      ASSERT_TRUE(RunScreen([] { EditParameterList(233, GeneralSettingsList, 0); }));
      EXPECT_EQ(stray, 0) << "row " << c.id << " language " << language;
      EXPECT_EQ(GetParameter(kParamLanguage), language);
    }
  }
}

TEST_F(ParameterEditorTest, GeneralSettingsShowsSixRowsAndStopsAtLanguage) {
  // DOWN past LANGUAGE stays there: RIGHT then switches the language.
  uint32_t result = List(GeneralSettingsList, 0,
                         {"DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "RIGHT", "ESC"});
  EXPECT_EQ(result, kEditChanged);  // the redraw bit is cleared by the redraw
  EXPECT_EQ(GetParameter(kParamLanguage), 253u);
  int rows = 0;
  for (const TextEntry& e : trace_.Entries()) rows += e.x == 10;
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(TextAt(10, 35 + 11 * 5), Shown(250));
}

TEST_F(ParameterEditorTest, EnterOnKeyBeepTogglesInTheList) {
  EXPECT_EQ(List(GeneralSettingsList, 0, {"DOWN", "DOWN", "DOWN", "ENTER", "ESC"}), kEditChanged);
  EXPECT_EQ(TextAt(170, 35 + 33), "[ ]");
  EXPECT_EQ(GetParameter(239), 0u);
}

TEST_F(ParameterEditorTest, ReadOnlyRowsAreGreyAndSkipped) {
  // TIME of a result (read-only) between two switches.
  constexpr uint32_t kList[] = {239, kParamResultTime, 240, 0};
  EXPECT_EQ(List(kList, 0, {"DOWN", "ENTER", "UP", "ENTER", "ESC"}), kEditChanged);
  EXPECT_EQ(GetParameter(239), 0u);
  EXPECT_EQ(GetParameter(240), 0u);
  ASSERT_NE(EntryAt(10, 46), nullptr);
  EXPECT_EQ(EntryAt(10, 46)->foreground, 7);
  EXPECT_EQ(EntryAt(10, 35)->foreground, 0);
}

TEST_F(ParameterEditorTest, ViewOnlyShowsNoBandAndEditsNothing) {
  constexpr uint32_t kList[] = {239, kParamLanguage, kParamSave, 0};
  uint32_t result = List(kList, kViewOnly, {"ENTER", "RIGHT", "DOWN", "RIGHT", "F1", "ESC"});
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(GetParameter(239), 1u);
  EXPECT_EQ(GetParameter(kParamLanguage), 252u);
  // The SAVE button is an action without the view flag: not drawn in this mode.
  EXPECT_FALSE(trace_.Contains(Shown(kParamSave)));
}

TEST_F(ParameterEditorTest, SaveButtonEndsTheListWithItsFlag) {
  constexpr uint32_t kList[] = {239, kParamSave, 0};
  EXPECT_EQ(List(kList, 0, {"ENTER", "F1"}), kEditSaved | kEditChanged);
  constexpr uint32_t kNoEscapeList[] = {239, kParamSave, 0};
  // With NoEscape only the button leaves.
  EXPECT_EQ(List(kNoEscapeList, kNoEscape, {"ESC", "ESC", "F1"}), kEditSaved);
}

TEST_F(ParameterEditorTest, PowerKeyLeavesWithNothing) {
  EXPECT_EQ(List(GeneralSettingsList, kNoEscape, {"DOWN", "DOWN", "DOWN", "ENTER", "POWER"}), 0u);
}

TEST_F(ParameterEditorTest, TwentyRowsPageByOneRowAtTheBottom) {
  constexpr uint32_t kTwenty[] = {267, 268, 238, 236, 257, 241, 242, 239, 240, 247, 250,
                                  2,   127, 148, 151, 153, 155, 156, 157, 159, 0};
  // Sixteen DOWNs reach row 16, the last on the page; the next scrolls the page by one.
  std::string firstBefore, downArrow, upBefore;
  host_->Schedule(16 * 150 + 75, [&] {
    firstBefore = TextAt(10, 35);
    downArrow = TextAt(312, 211);
    upBefore = TextAt(312, 35);
  });
  PressKeys({"DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN",
             "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "ESC"});
  EXPECT_TRUE(RunScreen([&] { EditParameterList(233, kTwenty, 0); }));
  EXPECT_EQ(firstBefore, Shown(267));
  EXPECT_EQ(downArrow, "↓");
  EXPECT_EQ(upBefore, "");
  EXPECT_EQ(TextAt(10, 35), Shown(268));
  EXPECT_EQ(TextAt(10, 35 + 16 * 11), Shown(156));
  EXPECT_EQ(TextAt(312, 35), "↑");
  // Back up: sixteen UPs stay on the page, the next one scrolls it back to row 0.
  bool stillScrolled = false;
  host_->Schedule(host_->Now() + 17 * 150 + 16 * 150 + 75,
                  [&] { stillScrolled = TextAt(10, 35) == Shown(268); });
  PressKeys({"DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN",
             "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "DOWN",  // row 17
             "UP",   "UP",   "UP",   "UP",   "UP",   "UP",   "UP",   "UP",   "UP",
             "UP",   "UP",   "UP",   "UP",   "UP",   "UP",   "UP",   "UP",   "ESC"});
  EXPECT_TRUE(RunScreen([&] { EditParameterList(233, kTwenty, 0); }));
  EXPECT_TRUE(stillScrolled);
  EXPECT_EQ(TextAt(10, 35), Shown(267));
  EXPECT_EQ(TextAt(312, 35), "");
}

TEST_F(ParameterEditorTest, MeasurementSettingsViewIsTitledWithTheModeAndScrollsWithoutBand) {
  SetParameter(kParamMeasuringMode, 23);  // MURRAY
  std::string firstPage;
  host_->Schedule(75, [&] { firstPage = trace_.Format(); });
  PressKeys({"DOWN", "ESC"});
  EXPECT_TRUE(RunScreen([] { EXPECT_EQ(EditMeasurementSettings(kViewOnly), 0u); }));
  EXPECT_NE(firstPage.find("\t9\t2\t0\t15\t" + Shown(23) + "\n"), std::string::npos) << firstPage;
  // The blank row 33 keeps its line: OPERATOR'S NAME is row 16, NOTES the first off the page.
  EXPECT_NE(firstPage.find("10\t211\t2\t0\t15\t" + Shown(238)), std::string::npos) << firstPage;
  EXPECT_EQ(firstPage.find(Shown(1131)), std::string::npos);
  // Nothing is selectable in this view, so DOWN scrolls the page at once.
  EXPECT_EQ(TextAt(10, 211), Shown(1131));
}

// LANGUAGE has its help page, "Select language", like DATE-TIME has its own.
TEST_F(ParameterEditorTest, LanguageRowHasItsHelpPage) {
  for (uint32_t language : {252u, 253u}) {
    SetParameter(kParamLanguage, language);
    bool shown = false;
    host_->Schedule(host_->Now() + 150 * 6 + 75, [&] { shown = trace_.Contains(Shown(251)); });
    PressKeys({"DOWN", "DOWN", "DOWN", "DOWN", "DOWN", "HELP", "ESC", "ESC"});
    EXPECT_TRUE(RunScreen([] { EditParameterList(233, GeneralSettingsList, 0); }));
    EXPECT_TRUE(shown) << language;
  }
}

TEST_F(ParameterEditorTest, HelpShowsTheRowsHelpUnderItsLabel) {
  bool shown = false;
  host_->Schedule(400,
                  [&] { shown = trace_.Contains(Shown(236)) && !trace_.Contains(Shown(238)); });
  PressKeys({"DOWN", "HELP", "ESC", "ESC"});
  EXPECT_TRUE(RunScreen([] { EditParameterList(233, GeneralSettingsList, 0); }));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(trace_.Contains(Shown(238)));  // the list drawn again
}

}  // namespace
