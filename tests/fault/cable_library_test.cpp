// Cable library: the standard table, the library's paging and choice, the cable summary, the
// save slots, CABLE DATA with EDIT and APPLY, the user-cable seam and the menus' choice loops.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fault/cable_library_screen.h"
#include "fault/cable_menus.h"
#include "fault/standard_cables.h"
#include "kernel/key_map.h"
#include "kernel/param_memory.h"
#include "meas/cable_data.h"
#include "meas/no_value.h"
#include "meas/user_cable_store.h"
#include "meas/wire_resistance.h"
#include "settings/parameter_editor.h"
#include "support/headless_fixture.h"

namespace {

class CableLibraryTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
  }
  template <typename F>
  auto Run(std::initializer_list<const char*> keys, F screen) {
    PressKeys(keys);
    decltype(screen()) result{};
    EXPECT_TRUE(RunScreen([&] { result = screen(); }));
    return result;
  }
  static std::string Name() { return ParameterText(kParamCableType); }
  static void SetName(const char* name) {
    SetParameterText(kParamCableType, name);
  }
  // The text last drawn at (x, y): the library redraws its rows without clearing the screen.
  std::string LastAt(int x, int y) const {
    std::string text;
    for (const TextEntry& e : trace_.Entries())
      if (e.x == x && e.y == y) text = e.text;
    return text;
  }
};

TEST(StandardCableTable, OneGroupOfEighteenCopperRows) {
  ASSERT_EQ(CableGroupCount(), 1);
  const CableGroup& group = kStandardCableTable[0];
  EXPECT_EQ(group.titleId, 1072);
  ASSERT_EQ(CableRowCount(group), 18);
  int sum = 0;
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(group.rows[i].material, 161) << i;
    EXPECT_EQ(group.rows[i].cg, 480) << i;
    sum += group.rows[i].diameter;
  }
  EXPECT_EQ(sum, 35 * 2 + 40 * 5 + 50 * 2 + 60 * 5 + 80 * 2 + 90 + 120);
  EXPECT_STREQ(group.rows[17].name, "APWE");
  EXPECT_EQ(group.rows[17].r20, 20000);
}

struct CursorCase {
  const char* what;
  CableListCursor from;
  int32_t key;
  CableListCursor want;
};

TEST(CableListCursorTest, PagesThroughEighteenRows) {
  constexpr CursorCase kCases[] = {
      {"down inside the page", {18, 0, 3}, kKeyDown, {18, 0, 4}},
      {"down from line 15 scrolls by one", {18, 0, 14}, kKeyDown, {18, 1, 15}},
      {"held down as down", {18, 0, 14}, kKeyDownHeld, {18, 1, 15}},
      {"down on the last row", {18, 3, 17}, kKeyDown, {18, 3, 17}},
      {"up inside the page", {18, 2, 5}, kKeyUp, {18, 2, 4}},
      {"up on the top line scrolls", {18, 2, 2}, kKeyUpHeld, {18, 1, 1}},
      {"up on the first row", {18, 0, 0}, kKeyUp, {18, 0, 0}},
      {"page down keeps the line", {18, 0, 0}, kKeyPageDown, {18, 15, 15}},
      {"page down past the last row", {18, 0, 5}, kKeyPageDown, {18, 15, 17}},
      {"page down on the last page", {18, 15, 15}, kKeyPageDown, {18, 15, 17}},
      {"page down on the last row", {18, 15, 17}, kKeyPageDown, {18, 15, 17}},
      {"page down in a short group", {10, 0, 2}, kKeyPageDown, {10, 0, 9}},
      {"page up keeps the line", {18, 15, 16}, kKeyPageUp, {18, 0, 1}},
      {"page up not above the first row", {18, 3, 10}, kKeyPageUp, {18, 0, 7}},
      {"page up on the first page", {18, 0, 9}, kKeyPageUp, {18, 0, 0}},
      {"page up on the first row", {18, 0, 0}, kKeyPageUp, {18, 0, 0}},
      {"other keys", {18, 0, 3}, kKeyLeft, {18, 0, 3}},
  };
  for (const CursorCase& c : kCases) {
    CableListCursor cursor = c.from;
    MoveCableListCursor(cursor, c.key);
    EXPECT_EQ(cursor.top, c.want.top) << c.what;
    EXPECT_EQ(cursor.selected, c.want.selected) << c.what;
  }
}

TEST_F(CableLibraryTest, RowTwoSetsEveryCableParameter) {
  EXPECT_TRUE(Run({"DOWN", "ENTER"}, [] { return CableLibraryScreen(); }));
  EXPECT_EQ(Name(), "A2Y");
  EXPECT_EQ(GetParameterFixed16(kParamWireDiameter), 35);
  EXPECT_EQ(GetParameter(kParamCableResistance20), 185000u);
  EXPECT_EQ(GetParameterFixed16(kParamMutualCapacitance), 440);
  EXPECT_EQ(GetParameterFixed16(kParamWireToGroundCapacitance), 480);
  EXPECT_EQ(GetParameter(kParamWireMaterial), 161u);
  // The wire resistance follows at the cable temperature (8.0 C).
  EXPECT_EQ(GetParameter(kParamWireResistance), 176275u);
}

TEST_F(CableLibraryTest, ARowWithoutCapacitancesGetsTheLeast) {
  ApplyStandardCable({"X", 50, 90000, 0, 0, 162});
  EXPECT_EQ(GetParameterFixed16(kParamMutualCapacitance), 1);
  EXPECT_EQ(GetParameterFixed16(kParamWireToGroundCapacitance), 1);
  EXPECT_EQ(GetParameter(kParamWireMaterial), 162u);
}

TEST_F(CableLibraryTest, ShowsFifteenRowsWithScrollMarksAndLeavesOnEsc) {
  SetName("KEEP");
  EXPECT_FALSE(Run({"PGDN", "ESC"}, [] { return CableLibraryScreen(); }));
  EXPECT_EQ(Name(), "KEEP");
  EXPECT_TRUE(trace_.Contains("CABLE LIBRARY"));
  EXPECT_TRUE(trace_.Contains("STANDARD CABLES"));
  // The last page: rows 16..18 from the top line, the up mark, the down mark only while
  // the selection is not on the last row.
  EXPECT_EQ(LastAt(10, 55), "APWE");
  EXPECT_EQ(LastAt(80, 55), "0.80");
  EXPECT_EQ(LastAt(80, 77), "1.20");
  EXPECT_EQ(LastAt(308, 55), "↑");
  EXPECT_EQ(LastAt(308, 209), "↓");
  Run({"PGDN", "PGDN", "ESC"}, [] { return CableLibraryScreen(); });
  EXPECT_EQ(LastAt(308, 209), " ");
  // The first page: fifteen rows, no up mark on the first row.
  Run({"ESC"}, [] { return CableLibraryScreen(); });
  EXPECT_EQ(LastAt(10, 55), "A2YFg");
  EXPECT_EQ(LastAt(80, 55 + 11 * 14), "0.80");
  EXPECT_EQ(LastAt(308, 55), " ");
}

TEST_F(CableLibraryTest, SummaryCutsTheNameForTheDiameter) {
  char line[16];
  SetName("A2YFg");
  FormatCableSummary(line);
  EXPECT_STREQ(line, "A2YFg   \x84" "0.40  ");
  SetName("ABCDEFGHIJKL");
  FormatCableSummary(line);
  EXPECT_STREQ(line, "ABCDEFGH\x84" "0.40  ");
  SetParameter(kParamWireDiameter, static_cast<uint32_t>(kNoValue16));
  FormatCableSummary(line);
  EXPECT_STREQ(line, "ABCDEFGHIJKL   ");
  SetName("ABCDEFGHIJKLMNO");
  SetParameter(kParamWireDiameter, 30000);
  FormatCableSummary(line);
  EXPECT_STREQ(line, "ABCDEFGH\x84" "300.00");
}

TEST_F(CableLibraryTest, SlotsRestoreOnlyWhatWasSaved) {
  SetName("FIRST");
  RestoreCableParams(kCableSlotA);  // empty: nothing happens
  EXPECT_EQ(Name(), "FIRST");
  SaveCableParams(kCableSlotA);
  ApplyStandardCable(kStandardCableTable[0].rows[17]);
  SetParameter(kParamCableTemperature, 250);
  RestoreCableParams(kCableSlotA);
  EXPECT_EQ(Name(), "FIRST");
  EXPECT_EQ(GetParameter(kParamCableResistance20), 138000u);
  EXPECT_EQ(GetParameterFixed16(kParamCableTemperature), 80);
  EXPECT_EQ(GetParameter(kParamWireResistance), 131492u);
  // The slot is empty again; slot B is independent.
  SetName("SECOND");
  RestoreCableParams(kCableSlotA);
  RestoreCableParams(kCableSlotB);
  EXPECT_EQ(Name(), "SECOND");
}

TEST_F(CableLibraryTest, CableDataChangesOnlyTheTemperature) {
  EXPECT_EQ(Run({"ESC"}, [] { return CableDataScreen(); }), 0u);
  EXPECT_TRUE(trace_.Contains("CABLE DATA"));
  EXPECT_TRUE(trace_.Contains("EDIT"));
  EXPECT_TRUE(trace_.Contains("APPLY"));
  // DOWN finds no other row to select: ENTER opens the temperature again.
  uint32_t result = Run({"ENTER", "3", "0", "0", "ENTER", "DOWN", "ENTER", "ESC", "ESC"},
                        [] { return CableDataScreen(); });
  EXPECT_EQ(result & kEditChanged, kEditChanged);
  EXPECT_EQ(GetParameterFixed16(kParamCableTemperature), 300);
  EXPECT_EQ(GetParameter(kParamWireResistance), 143423u);
  EXPECT_EQ(Run({"F4"}, [] { return CableDataScreen(); }) & kEditSaved, kEditSaved);
  EXPECT_FALSE(CableDataViewMode());
  EXPECT_EQ(GetParameterLevel(kParamCableType), AccessLevel::Editable);
}

TEST_F(CableLibraryTest, EditSavesTheTypedResistanceAsItsTwentyDegreeValue) {
  // EDIT; temperature 30.0 C; down to the wire resistance; 150.000 Ohm/km; SAVE; leave.
  // EDIT itself answers 0, so CABLE DATA left with ESC afterwards answers 0 too. SAVE opens
  // the SAVE SETUP dialog, left here with ESC in its name entry.
  uint32_t result = Run({"F1", "ENTER", "3", "0", "0", "ENTER", "DOWN", "DOWN", "DOWN", "DOWN",
                         "ENTER", "1", "5", "0", "0", "0", "0", "ENTER", "F1", "ESC", "ESC"},
                        [] { return CableDataScreen(); });
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(GetParameter(kParamCableResistance20), 144328u);
  EXPECT_EQ(GetParameter(kParamSetupType), 126u);
  EXPECT_EQ(GetParameter(kParamWireResistance), 150000u);
  EXPECT_FALSE(WireResistanceFrozen());
}

TEST_F(CableLibraryTest, EscInEditDiscardsEveryChange) {
  Run({"F1", "ENTER", "3", "0", "0", "ENTER", "DOWN", "DOWN", "DOWN", "DOWN", "ENTER", "1", "5",
       "0", "0", "0", "0", "ENTER", "ESC", "ESC"},
      [] { return CableDataScreen(); });
  EXPECT_EQ(GetParameterFixed16(kParamCableTemperature), 80);
  EXPECT_EQ(GetParameter(kParamCableResistance20), 138000u);
  EXPECT_EQ(GetParameter(kParamWireResistance), 131492u);
  EXPECT_EQ(GetParameter(kParamSetupType), 124u);
}

// A setup store with one cable at index 5.
struct FakeStore {
  static inline uint32_t answer = 0;
  static inline int32_t recalled = -1;
  static inline std::string params;
  static uint32_t Pick() { return answer; }
  static void Recall(int32_t index, IdList list) {
    recalled = index;
    params.clear();
    for (int i = 0; list[i]; ++i) params += std::to_string(list[i]) + " ";
    SetParameter(kParamCableResistance20, 61500);
    LoadParameters(false);
  }
};

TEST_F(CableLibraryTest, UserCableRecallsTheCableButNotTheTemperature) {
  static const UserCableStore store{FakeStore::Pick, FakeStore::Recall, nullptr};
  SetUserCableStore(&store);
  FakeStore::answer = 0;
  EXPECT_EQ(ChooseUserCable(), 0u);
  EXPECT_EQ(FakeStore::recalled, -1);
  FakeStore::answer = 4096 + 5;
  EXPECT_EQ(ChooseUserCable(), 4101u);
  EXPECT_EQ(FakeStore::recalled, 5);
  EXPECT_EQ(FakeStore::params, "127 148 156 157 159 160 ");
  EXPECT_EQ(GetParameter(kParamWireResistance), 58600u);  // 61.5 Ohm/km at 8.0 C
  EXPECT_TRUE(CableDataViewMode());
}

TEST_F(CableLibraryTest, StandardChoiceWithRestoreLoops) {
  SetName("BEFORE");
  // ESC in the library: the cable as it was.
  Run({"DOWN", "ENTER", "ESC", "ESC"}, [] { return StandardCableWithRestore(1072); });
  EXPECT_EQ(Name(), "BEFORE");
  EXPECT_EQ(GetParameter(kParamCableResistance20), 138000u);
  // A cable taken and APPLY in CABLE DATA: it stays.
  Run({"DOWN", "ENTER", "F4"}, [] { return StandardCableWithRestore(1072); });
  EXPECT_EQ(Name(), "A2Y");
  // A changed temperature and ESC counts as accepted too.
  SetName("BEFORE");
  Run({"PGDN", "ENTER", "ENTER", "2", "0", "0", "ENTER", "ESC"},
      [] { return StandardCableWithRestore(1072); });
  EXPECT_EQ(Name(), "APWE");
  EXPECT_EQ(GetParameter(kParamCableResistance20), 33000u);
  EXPECT_EQ(GetParameter(kParamWireResistance), 33000u);
}
}  // namespace
