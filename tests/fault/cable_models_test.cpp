// Loaded and multi-section cables: the location arithmetic, the stored copies in the
// calibration block and their start-up check, the snapshot copy, both editors with their
// keys and ESC rules, and the DTS and DTF lines of a result computed on either cable.
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fault/distance_display.h"
#include "fault/loaded_cable_editor.h"
#include "fault/loaded_cable_location.h"
#include "fault/multi_section_editor.h"
#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "gfx/language.h"
#include "host/device_services.h"
#include "kernel/param_memory.h"
#include "meas/cable_data.h"
#include "meas/cable_models.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "support/headless_fixture.h"
#include "support/page_checks.h"

namespace {

// Cable temperatures are passed in tenths of a degree, so 200 is 20.0 C; at that temperature the
// section resistances apply unscaled.
constexpr int16_t kAt20C = 200;

// Builds a section from length in metres and resistance in ohm/km at 20 C. The diameter is fixed
// at 40, the value the stored-copy test later looks for, and the name is left for the caller to
// set.
CableSection Section(int16_t length, float r20, bool aluminium = false) {
  CableSection s;
  s.SetLength(length);
  s.SetResistance20(r20);
  s.SetAluminium(aluminium ? 1 : 0);
  s.SetDiameter(40);
  return s;
}

// 1000 m at 100 ohm/km, 500 m at 50 ohm/km, then empty.
SectionTable TwoSections() {
  // The two sections give 100 ohm and 25 ohm at 20 C, 125 ohm in all. The expected sections and
  // distances of the tests that use this table follow from these sums.
  SectionTable t;
  t[0] = Section(1000, 100.0f);
  t[1] = Section(500, 50.0f);
  return t;
}

// Inputs are the resistance to the located point (rx), the number of coils, the resistance of one
// coil (rc) and the wire resistance between two coils (s). Expected are the number of coils
// passed, the wire resistance after the last of them, and the total without the coils.
struct LoadedCase {
  const char* what;
  float rx;
  int16_t coils;
  float rc, s;
  int16_t coil;
  float remainder, distance;  // distance in units of 1 / r
};
// r = 0.001 ohm/m, so a distance of x / r is 1000 x metres.
constexpr float kR = 0.001f;
// The first coil lies half a section in. With s = 20 and rc = 5, coil 1 ends at 10 + 5 = 15 ohm
// and coil 2 at 15 + 20 + 5 = 40 ohm. So 50 ohm lies 10 ohm past coil 2, and its wire alone is 50
// - 2 x 5 = 40 ohm. With two coils, 99 ohm exceeds 10 + 2 x 25 = 60 ohm: the coil number becomes N
// + 1 = 3 and only the 39 ohm left over count as distance.
constexpr LoadedCase kLoadedCases[] = {
    {"before the first coil", 5.0f, 4, 5.0f, 20.0f, 0, 5.0f, 5.0f},
    {"between the second and third coil", 50.0f, 4, 5.0f, 20.0f, 2, 10.0f, 40.0f},
    {"just after the first coil", 16.0f, 4, 5.0f, 20.0f, 1, 1.0f, 11.0f},
    {"beyond the line: the remainder alone", 99.0f, 2, 5.0f, 20.0f, 3, 39.0f, 39.0f},
    {"DTS: the whole line ends in section N + 1", 100.0f, 4, 5.0f, 20.0f, 4, 10.0f, 80.0f},
};

TEST(LoadedCableLocation, Cases) {
  // The coils come off the line resistance first and the rest is shared by N: (100 - 4 x 5) / 4 =
  // 20 ohm.
  EXPECT_FLOAT_EQ(LoadedSectionResistance(100.0f, 4, 5.0f), 20.0f);
  for (const LoadedCase& c : kLoadedCases) {
    const LoadedFaultPosition p = LocateOnLoadedCable(c.rx, c.s, c.coils, c.rc, kR);
    EXPECT_EQ(p.coil, c.coil) << c.what;
    EXPECT_NEAR(p.remainder, c.remainder, 1e-4) << c.what;
    EXPECT_NEAR(p.distance, c.distance / kR, 0.05) << c.what;
  }
}

TEST(LoadedCableLocation, NoCoilsPutEverythingBeforeTheFirstCoil) {
  // Dividing by zero coils gives an infinite section. Any finite resistance then falls short of
  // the first coil, so the whole 80 ohm count as wire: 80 / 0.001 = 80000 m.
  const float s = LoadedSectionResistance(80.0f, 0, 5.0f);
  EXPECT_TRUE(std::isinf(s));
  const LoadedFaultPosition p = LocateOnLoadedCable(80.0f, s, 0, 5.0f, kR);
  EXPECT_EQ(p.coil, 0);
  EXPECT_NEAR(p.distance, 80000.0f, 0.1);
  // (10 - 4 x 5) / 4 = -2.5 ohm: a result of zero or less marks coils that do not fit the line,
  // which the distance lines report as OVERLENGTH.
  EXPECT_LE(LoadedSectionResistance(10.0f, 4, 5.0f), 0.0f) << "coils alone exceed the line";
}

TEST(LoadedCableLocation, DtsEndsInSectionNPlusOneAtNTimesS) {
  for (int16_t n : {1, 3, 7}) {
    const float rc = 2.5f, s = 12.0f;
    // A line of N coils has N - 1 full sections and a half one at each end, so N x s of wire. For
    // N = 3 that is 3 x (2.5 + 12) = 43.5 ohm in all, of which 36 ohm are wire, or 36000 m.
    const float r = n * (rc + s);
    const LoadedFaultPosition p = LocateOnLoadedCable(r, LoadedSectionResistance(r, n, rc), n,
                                                      rc, kR);
    EXPECT_EQ(p.coil + 1, n + 1) << n;
    EXPECT_NEAR(p.distance, n * s / kR, 0.05) << n;
  }
}

// The resistance is in ohms from the near end, sections count from 1, and the metres are the
// distance from the near end across all sections passed.
struct SectionCase {
  const char* what;
  float r;
  int section;
  float metres;
};
// For 120 ohm, section 1 takes 100 and the other 20 ohm at 0.05 ohm/m add 400 m to its 1000 m. A
// resistance equal to a section's sum still belongs to that section. Past the end, the last filled
// section is extended at its own ohm/km: 150 ohm leaves 50 ohm, or 1000 m, after section 1.
constexpr SectionCase kSectionCases[] = {
    {"inside the first section", 50.0f, 1, 500.0f},
    {"on the boundary: the far end of section 1", 100.0f, 1, 1000.0f},
    {"inside the last section", 120.0f, 2, 1400.0f},
    {"at the far end", 125.0f, 2, 1500.0f},
    {"beyond the end", 150.0f, 2, 2000.0f},
};

TEST(SectionLookup, Cases) {
  const SectionTable t = TwoSections();
  for (const SectionCase& c : kSectionCases) {
    EXPECT_EQ(SectionOfResistance(t, kAt20C, c.r), c.section) << c.what;
    EXPECT_NEAR(DistanceOnSections(t, kAt20C, c.r), c.metres, 0.01) << c.what;
  }
}

TEST(SectionLookup, TenSectionsAndTheCableTemperature) {
  SectionTable t;
  // Each section has 10 ohm, so 95 ohm ends halfway through the tenth. With the table full no
  // empty section marks the end, and 120 ohm must still stop at section 10: 90 ohm come before it
  // and the other 30 ohm make 300 m.
  for (int i = 0; i < kSectionCount; ++i) t[i] = Section(100, 100.0f);
  EXPECT_EQ(SectionOfResistance(t, kAt20C, 95.0f), 10);
  EXPECT_NEAR(DistanceOnSections(t, kAt20C, 95.0f), 950.0f, 0.1);
  EXPECT_EQ(SectionOfResistance(t, kAt20C, 120.0f), 10) << "the tenth takes the rest";
  EXPECT_NEAR(DistanceOnSections(t, kAt20C, 120.0f), 1200.0f, 0.1);
  // At 30.0 C copper has 1.0393 times its 20 C resistance.
  const SectionTable two = TwoSections();
  // Section 1 grows from 100 to 103.93 ohm at 30.0 C, so this is exactly its far end.
  EXPECT_NEAR(DistanceOnSections(two, 300, 103.93f), 1000.0f, 0.1);
  // At 20 C, 103 ohm would already lie in section 2; it stays in section 1 only because the
  // temperature is applied before the sections are compared.
  EXPECT_EQ(SectionOfResistance(two, 300, 103.0f), 1);
}

// Base for the tests that work with the cable definitions in their separate places: the working
// copy the editors change, the stored copy that SAVE writes, and the snapshot that belongs to a
// result. Many tests change one and check that another did or did not follow.
class CableModelsTest : public HeadlessTest {
 protected:
  // The base set-up comes first because the loads need its device. The cable type is set before
  // the calibration data are loaded, so the name is in place when the default loaded cable is
  // made; later tests expect A2YFg in it.
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
    SetParameterText(kParamCableType, "A2YFg");
    LoadCalibrationData();
  }
  // The keys are queued before the screen runs, since the screen takes over until it returns. The
  // sequence therefore has to end with a key that leaves the screen. An empty list serves tests
  // that schedule their own keys.
  void Run(std::initializer_list<const char*> keys, const std::function<void()>& screen) {
    PressKeys(keys);
    EXPECT_TRUE(RunScreen(screen));
  }
  // Setting the stored sections alone is not enough for a start-up test: the block has to be
  // written out as well, so that the next LoadCalibrationData reads this table.
  static void PutBlockSections(const SectionTable& t) {
    SetStoredSections(t);
    StoreCalibrationData();
  }
  // Joins the texts drawn at one y, each followed by a bar. The bars let a test look for a whole
  // entry, as "|4|" does, and not for a digit inside another text.
  std::string TextOn(int y) const {
    std::string line;
    for (const TextEntry& e : trace_.Entries())
      if (e.y == y) line += e.text + "|";
    return line;
  }
};

TEST_F(CableModelsTest, StoredCopiesLieAtTheirWords) {
  SectionTable t = TwoSections();
  t[1].SetName("SECOND");
  SetStoredSections(t);
  // Starts from the stored default and changes only N, so the checks below can expect the default
  // RC, name, diameter and material next to the new 7.
  LoadedCableData d = StoredLoadedCable();
  d.SetCoilCount(7);
  SetStoredLoadedCable(d);
  StoreCalibrationData();
  const uint16_t* nv = NvWordsData();
  // The table starts at word 284 and a section takes 13 words. Ten sections take 130, which puts
  // the loaded cable at 284 + 130 = 414. Moving or resizing a field shifts these words and would
  // misread blocks already stored.
  EXPECT_EQ(nv[284], 1000) << "section 1 length";
  EXPECT_EQ(nv[284 + 13], 500) << "section 2 length";
  // Names are packed two characters to a word, the first in the low byte.
  EXPECT_EQ(nv[284 + 13 + 1], 'S' | ('E' << 8)) << "section 2 name";
  EXPECT_EQ(nv[284 + 13 + 9], 40) << "section 2 diameter";
  // A float spans two words, the low half first; comparing the bits checks that it is stored
  // unchanged.
  EXPECT_EQ(nv[284 + 13 + 11] | (nv[284 + 13 + 12] << 16), std::bit_cast<uint32_t>(50.0f));
  EXPECT_EQ(nv[414], 7) << "N";
  EXPECT_EQ(nv[415] | (nv[416] << 16), std::bit_cast<uint32_t>(5.0f)) << "RC";
  EXPECT_EQ(nv[417], 'A' | ('2' << 8)) << "the cable's name";
  EXPECT_EQ(nv[427], 40);
  EXPECT_EQ(nv[428], 161);
}

TEST_F(CableModelsTest, StartUpEmptiesTheFirstBadSectionAndAllAfterIt) {
  struct Case {
    const char* what;
    int16_t lengths[4];
    int16_t want[4];
  };
  // 10000 m is the longest length accepted and 10001 the first refused. The good sections after a
  // bad one are emptied too, because the table may have no gap before a filled section.
  const Case cases[] = {
      {"all good", {10, 10000, 1, 0}, {10, 10000, 1, 0}},
      {"too long", {10, 10001, 5, 6}, {10, 0, 0, 0}},
      {"negative first", {-1, 10, 5, 6}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SectionTable t;
    for (int i = 0; i < 4; ++i) t[i] = Section(c.lengths[i], 90.0f);
    // In the negative case the tenth section is filled as well, which shows that the emptying runs
    // to the end of the table and not just over the next few sections.
    t[9] = Section(c.lengths[0] < 0 ? 20 : 0, 90.0f);
    PutBlockSections(t);
    LoadCalibrationData();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(WorkingSections()[i].Length(), c.want[i]) << c.what << " " << i;
      // The correction reaches the stored copy too, not only the working one.
      EXPECT_EQ(StoredSections()[i].Length(), c.want[i]) << c.what << " " << i;
      EXPECT_EQ(WorkingSections()[i].Resistance20(), 90.0f) << "only the length changes";
    }
    EXPECT_EQ(WorkingSections()[9].Length(), 0) << c.what;
  }
}

TEST_F(CableModelsTest, ARebuiltBlockGetsTheDefaultLoadedCableAndAValidOneKeepsIts) {
  LoadedCableData d = WorkingLoadedCable();
  EXPECT_EQ(d.CoilCount(), 4);
  EXPECT_EQ(d.CoilResistance(), 5.0f);
  EXPECT_STREQ(reinterpret_cast<const char*>(d.bytes + LoadedCableData::kName), "A2YFg");
  EXPECT_EQ(d.Diameter(), 40);
  EXPECT_EQ(d.Material(), 161);

  // Nine differs from the default of 4, so the reload below shows whether the block was kept or
  // rebuilt.
  d.SetCoilCount(9);
  SetStoredLoadedCable(d);
  StoreCalibrationData();
  LoadCalibrationData();
  EXPECT_EQ(WorkingLoadedCable().CoilCount(), 9) << "valid mark: kept";

  // Only the mark word is overwritten; the stored cable with its 9 coils is still in place behind
  // it. The mark alone decides, and a wrong one discards the whole definition for the default.
  const uint16_t bad = 21929;
  WriteNvWords(kCalibrationOffset, &bad, 1);
  LoadCalibrationData();
  EXPECT_EQ(WorkingLoadedCable().CoilCount(), 4) << "bad mark: the default again";
}

TEST_F(CableModelsTest, ShortCableNameIsEightCharacters) {
  struct Case {
    const char* name;
    const char* want;
  };
  // Up to eight characters are padded with spaces to eight. A longer name keeps its first seven
  // and ends in a full stop, so ABCDEFGHI becomes ABCDEFG. with the stop as eighth character.
  const Case cases[] = {{"A2YFg", "A2YFg   "}, {"", "        "}, {"ABCDEFGH", "ABCDEFGH"},
                        {"ABCDEFGHI", "ABCDEFG."}, {"ABCDEFGHIJKLMNO", "ABCDEFG."}};
  for (const Case& c : cases) {
    SetParameterText(kParamCableType, c.name);
    char buffer[kCableNameBytes];
    // Filled with x so that the zeros expected from byte 8 on can only come from the call, which
    // has to write the buffer to its end.
    std::memset(buffer, 'x', sizeof buffer);
    ShortCableName(buffer);
    EXPECT_STREQ(buffer, c.want) << c.name;
    for (int i = 8; i < kCableNameBytes; ++i) EXPECT_EQ(buffer[i], 0) << c.name;
  }
}

TEST_F(CableModelsTest, SnapshotTakesTheModelInUse) {
  CableSnapshot& snapshot = CurrentCableSnapshot();
  WorkingSections() = TwoSections();
  WorkingSections()[0].SetName("FIRST");
  // The model in use selects what the copy takes and sets the kind: 0 plain, 1 multi-section, 2
  // loaded.
  SetMeasuredCableModel(kMultiSectionCable);
  CopyCableModelToSnapshot();
  EXPECT_EQ(snapshot.Kind(), 1);
  EXPECT_EQ(SnapshotSections()[1].Length(), 500);
  EXPECT_STREQ(SnapshotSections()[0].Name(), "FIRST");

  // Dirties the reserved bytes so that the zeros found below are shown to be written by the
  // loaded-cable copy.
  std::memset(snapshot.bytes + CableSnapshot::kTailReserved, 0xEE,
              CableSnapshot::kTailReservedBytes);
  SetMeasuredCableModel(kLoadedCable);
  CopyCableModelToSnapshot();
  EXPECT_EQ(snapshot.Kind(), 2);
  EXPECT_EQ(snapshot.CoilCount(), 4);
  EXPECT_EQ(snapshot.CoilResistance(), 5.0f);
  for (int i = 0; i < CableSnapshot::kTailReservedBytes; ++i)
    EXPECT_EQ(snapshot.bytes[CableSnapshot::kTailReserved + i], 0);

  SetMeasuredCableModel(kPlainCable);
  CopyCableModelToSnapshot();
  EXPECT_EQ(snapshot.Kind(), 0);
}

TEST_F(CableModelsTest, LengthEntryRules) {
  // Section 1 empty: ESC in the entry makes a 1 m section of the current cable.
  Run({"F1", "F3", "ESC", "ESC"}, [] { MultiSectionEditor(kMultiSectionShow); });
  CableSection& s1 = WorkingSections()[0];
  // The first ESC ends the length entry and the second leaves the editor. The new section exists
  // only in the working copy, as SAVE was not pressed.
  EXPECT_EQ(s1.Length(), 1);
  EXPECT_STREQ(s1.Name(), "A2YFg   ");
  EXPECT_EQ(s1.Diameter(), 40);
  EXPECT_EQ(s1.Aluminium(), 0);
  // 131.492 ohm/km at 8 C taken back to whole-degree 20 C.
  EXPECT_NEAR(s1.Resistance20(), 138.0f, 0.01f);
  EXPECT_EQ(StoredSections()[0].Length(), 0) << "ESC from the editor stores nothing";

  // Typed lengths are kept (and limited), SAVE stores them; ESC keeps the length.
  Run({"F1", "F3", "2", "5", "0", "ENTER", "F1", "ESC"},
      [] { MultiSectionEditor(kMultiSectionShow); });
  // F1 has two meanings here: the first press opens editing, and once editing it is SAVE. Without
  // the second press the stored table would not change.
  EXPECT_EQ(StoredSections()[0].Length(), 250);
  Run({"F1", "F3", "7", "ESC", "F1", "ESC"}, [] { MultiSectionEditor(kMultiSectionShow); });
  // The 7 already typed is dropped, because only ENTER takes over the digits.
  EXPECT_EQ(StoredSections()[0].Length(), 250) << "ESC leaves the length";
  Run({"F1", "F3", "9", "9", "9", "9", "9", "ENTER", "F1", "ESC"},
      [] { MultiSectionEditor(kMultiSectionShow); });
  // 99999 is not refused but limited to the longest section.
  EXPECT_EQ(StoredSections()[0].Length(), 10000);
  // ENTER without digits empties the section.
  Run({"F1", "F3", "ENTER", "F1", "ESC"}, [] { MultiSectionEditor(kMultiSectionShow); });
  EXPECT_EQ(StoredSections()[0].Length(), 0);
}

// While a value is typed its field is the one inverted thing on its line: blanked over its
// whole width, whatever value and unit it covers, and not inside the row highlight of the
// multi-section table (the two would invert each other).
TEST_F(CableModelsTest, EntryFieldsOfTheEditorsStandAloneOnTheirLines) {
  // The editor to open, the key that starts the entry, and the place of its field. The lo and hi
  // limits give the field its width. RC is entered in hundredths of an ohm, so 100 to 9900 means
  // 1.00 to 99.00 ohm.
  struct Case {
    const char* name;
    bool loaded;
    bool sectionFilled;
    const char* key;
    int32_t x, y, lo, hi;
  };
  const Case kCases[] = {
      {"section length, empty section", false, false, "F3", 45, 105, 1, 10000},
      {"section length, filled section", false, true, "F3", 45, 105, 1, 10000},
      {"coil resistance RC", true, false, "F3", 185, 155, 100, 9900},
      {"number of coils N", true, false, "F2", 185, 140, 0, 99},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SectionTable t;
    if (c.sectionFilled) t[0] = Section(1000, 100.0f);
    SetStoredSections(t);
    // An empty string means no flaw was found, so the start value must not be empty: if the
    // scheduled look never ran, the checks would otherwise pass.
    std::string field = "not looked at", rowEdge = "not looked at";
    // The look at 600 ms falls between the key that opens the entry at 300 and the ESC that closes
    // it at 800; the ESC at 950 leaves the editor. Moving one of these times can put the look
    // outside the entry.
    const uint64_t now = host_->Now();
    Key(now + 150, "F1");
    Key(now + 300, c.key);
    host_->Schedule(now + 600, [&] {
      field = EmptyNumberFieldFlaws(c.x, c.y, FieldWidthForRange(c.lo, c.hi));
      // The table's row highlight starts at x = 9, left of the section number.
      rowEdge = PixelsOtherThan(15, 9, c.y, 1, 11);
    });
    Key(now + 800, "ESC");
    Key(now + 950, "ESC");
    // No keys are passed, since those above are already scheduled at their own times.
    Run({}, [&] {
      if (c.loaded) {
        LoadedCableEditor(kLoadedCableShow);
      } else {
        MultiSectionEditor(kMultiSectionShow);
      }
    });
    EXPECT_EQ(field, "");
    // Only the multi-section table highlights a row, so the row edge is not judged for the loaded
    // cable.
    if (!c.loaded) {
      EXPECT_EQ(rowEdge, "");
    }
  }
}

TEST_F(CableModelsTest, DeletingSectionThreeOfFiveMovesTheRestUp) {
  SectionTable t;
  for (int i = 0; i < 5; ++i) t[i] = Section(static_cast<int16_t>(100 * (i + 1)), 50.0f);
  SetStoredSections(t);
  // Two DOWN presses reach section 3, F2 deletes it and F1 saves.
  Run({"F1", "DOWN", "DOWN", "F2", "F1", "ESC"}, [] { MultiSectionEditor(kMultiSectionShow); });
  const SectionTable after = StoredSections();
  // The 300 m section is gone, the 400 and 500 m ones each move up one place, and the places
  // behind them are empty.
  const int16_t want[] = {100, 200, 400, 500, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < kSectionCount; ++i) EXPECT_EQ(after[i].Length(), want[i]) << i;
}

TEST_F(CableModelsTest, DownStopsAtTheFirstEmptySectionAndApplyNeedsASection) {
  SectionTable t;
  t[0] = Section(100, 50.0f);
  SetStoredSections(t);
  // DOWN, DOWN, DOWN reaches only section 2 (the empty one after the cable); its length
  // entry fills it.
  Run({"F1", "DOWN", "DOWN", "DOWN", "F3", "3", "ENTER", "F1", "ESC"},
      [] { MultiSectionEditor(kMultiSectionShow); });
  EXPECT_EQ(StoredSections()[1].Length(), 3);
  EXPECT_EQ(StoredSections()[2].Length(), 0);

  SetStoredSections(SectionTable{});
  // F4 has no effect here, so the ESC is needed to end the screen. With a first section defined,
  // as below, F4 applies the model and leaves by itself.
  Run({"F4", "ESC"}, [] { MultiSectionEditor(kMultiSectionChoose); });
  EXPECT_EQ(MeasuredCableModel(), kPlainCable) << "no APPLY without a first section";

  SetStoredSections(TwoSections());
  Run({"F4"}, [] { MultiSectionEditor(kMultiSectionChoose); });
  EXPECT_EQ(MeasuredCableModel(), kMultiSectionCable);
}

TEST_F(CableModelsTest, LoadedEditorKeysSaveApplyAndTheSnapshot) {
  // F2 N, F3 RC, SAVE; ESC.
  Run({"F1", "F2", "6", "ENTER", "F3", "1", "2", "5", "0", "ENTER", "F1", "ESC"},
      [] { LoadedCableEditor(kLoadedCableShow); });
  EXPECT_EQ(StoredLoadedCable().CoilCount(), 6);
  // RC is typed in hundredths of an ohm: 1250 is 12.50 ohm.
  EXPECT_FLOAT_EQ(StoredLoadedCable().CoilResistance(), 12.5f);
  EXPECT_EQ(CurrentCableSnapshot().CoilCount(), 6) << "leaving hands N to the snapshot";
  EXPECT_FLOAT_EQ(CurrentCableSnapshot().CoilResistance(), 12.5f);
  EXPECT_EQ(MeasuredCableModel(), kPlainCable) << "show mode offers no APPLY";

  // Changes left with ESC stay in the working copy and reach the snapshot, not the store;
  // entries confirmed without digits keep the value.
  Run({"F1", "F2", "3", "ENTER", "F3", "ENTER", "ESC"},
      [] { LoadedCableEditor(kLoadedCableShow); });
  EXPECT_EQ(StoredLoadedCable().CoilCount(), 6);
  EXPECT_EQ(WorkingLoadedCable().CoilCount(), 3);
  EXPECT_EQ(CurrentCableSnapshot().CoilCount(), 3);
  EXPECT_FLOAT_EQ(CurrentCableSnapshot().CoilResistance(), 12.5f);

  // Choose mode offers APPLY on F4, which makes the loaded cable the measured model and leaves the
  // editor. It does not need a SAVE, and the stored N stays at 6.
  Run({"F4"}, [] { LoadedCableEditor(kLoadedCableChoose); });
  EXPECT_EQ(MeasuredCableModel(), kLoadedCable);
  EXPECT_EQ(StoredLoadedCable().CoilCount(), 6);
}

// A stored result keeps its cable model: its view shows the result's own coils, whatever the
// definitions say today, and the keys that edit elsewhere change nothing there.
TEST_F(CableModelsTest, LoadedViewOfAStoredResultShowsAndKeepsItsCoils) {
  // Today's definition (2 coils of 7.5 ohm) and the result's snapshot (4 coils of 5 ohm) differ in
  // both values, so the text on the screen tells which of them the view reads.
  LoadedCableData today = StoredLoadedCable();
  today.SetCoilCount(2);
  today.SetCoilResistance(7.5f);
  SetStoredLoadedCable(today);
  WorkingLoadedCable() = today;
  CableSnapshot& snapshot = CurrentCableSnapshot();
  snapshot.SetKind(CableSnapshot::kKindLoaded);
  snapshot.SetCoilCount(4);
  snapshot.SetCoilResistance(5.0f);
  std::string coils, resistance;
  PressKeys({"F2", "3", "ENTER", "F3", "9", "ENTER"});  // 150 ms apart
  // Six keys at 150 ms take 900 ms, so the look at 1000 comes after the last of them and before
  // the ESC at 1100 closes the view. Adding keys means moving both times.
  Probe(host_->Now() + 1000, [&] {
    coils = TextOn(140);
    resistance = TextOn(155);
  });
  Key(host_->Now() + 1100, "ESC");
  EXPECT_TRUE(RunScreen([] { ShowCableSnapshotView(CableSnapshot::kKindLoaded); }));
  EXPECT_NE(coils.find("|4|"), std::string::npos) << coils;
  EXPECT_NE(resistance.find("5.00"), std::string::npos) << resistance;
  EXPECT_EQ(snapshot.CoilCount(), 4);
  EXPECT_FLOAT_EQ(snapshot.CoilResistance(), 5.0f);
  EXPECT_EQ(WorkingLoadedCable().CoilCount(), 2);
  EXPECT_EQ(StoredLoadedCable().CoilCount(), 2);
  EXPECT_FLOAT_EQ(StoredLoadedCable().CoilResistance(), 7.5f);
}

// Adds the drawing of a result's distance lines to the cable set-up, so that the tests can read
// them back by their y position.
class CableDistancesTest : public CableModelsTest {
 protected:
  // A Murray result after the evaluation: R = LoopRes / 2, ResX.
  void Show(uint16_t kind, float loopRes, float resX, bool compact) {
    MeasRecord& r = CurrentMeasRecord();
    r.SetType(kMeasMurray);
    // The measured values are set after the reset, which would otherwise be free to clear them.
    ResetMeasRecord();
    r.SetLoopRes(loopRes);
    r.SetResX(resX);
    r.SetLxRatio(0.1f);
    // A fault EMF value switches to the compact layout: label and distance share one line, at 179
    // and 191. Spread, each distance has its own line below its label, at 191 and 214.
    if (compact) r.SetFaultEmfA(1.0f);
    CurrentCableSnapshot().SetKind(kind);
    // Clears what an earlier call drew; the tests call this repeatedly and one counts the entries
    // on a line.
    ClearScreen();
    ShowDistances(kDistanceResistance, true);
  }
};

TEST_F(CableDistancesTest, MultiSectionLinesNameTheSection) {
  // 20.0 C in tenths, so the sections count with their 20 C resistance and the distances come out
  // in round numbers.
  SetParameter(kParamCableTemperature, 200);
  WorkingSections() = TwoSections();
  SetMeasuredCableModel(kMultiSectionCable);
  CopyCableModelToSnapshot();
  // DTS uses R: 100 ohm for section 1 and 20 ohm in section 2 give 1400 m. DTF uses ResX: 50 ohm
  // at 0.1 ohm/m are 500 m in section 1.
  Show(1, 240.0f, 50.0f, false);  // R = 120 ohm
  EXPECT_NE(TextOn(155).find("MS CABLE"), std::string::npos);
  EXPECT_NE(TextOn(179).find("DTS (S2) ="), std::string::npos) << TextOn(179);
  EXPECT_NE(TextOn(191).find("1.400k"), std::string::npos) << TextOn(191);
  EXPECT_NE(TextOn(202).find("DTF (S1) ="), std::string::npos) << TextOn(202);
  EXPECT_NE(TextOn(214).find("500"), std::string::npos) << TextOn(214);

  Show(1, 300.0f, 0.5f, true);  // R = 150 ohm, a fault resistance of 1 ohm or less
  EXPECT_NE(TextOn(179).find("DTS/S2="), std::string::npos) << TextOn(179);
  EXPECT_NE(TextOn(179).find("2.000k"), std::string::npos) << TextOn(179);
  EXPECT_NE(TextOn(191).find("DTF/S1="), std::string::npos) << TextOn(191);
  EXPECT_EQ(TextOn(191).find("0.5"), std::string::npos) << "a dash, no distance";
}

TEST_F(CableDistancesTest, LoadedLinesAndOverlength) {
  // r = 131.492 mohm/m at 8 C; N = 4, RC = 5: R = 100 gives S = 20 ohm.
  CableSnapshot& snapshot = CurrentCableSnapshot();
  // The coils are set in the snapshot itself, without an editor, since the lines of a result are
  // computed from its snapshot.
  snapshot.SetCoilCount(4);
  snapshot.SetCoilResistance(5.0f);
  Show(2, 200.0f, 50.0f, false);
  EXPECT_NE(TextOn(155).find("LD CABLE"), std::string::npos);
  // The far end lies past the fourth coil and so in section 5. ResX = 50 ohm lies past the second
  // coil, hence S3 below with 50 - 2 x 5 = 40 ohm of wire.
  EXPECT_NE(TextOn(179).find("DTS (S5) ="), std::string::npos) << TextOn(179);
  EXPECT_NE(TextOn(191).find("608"), std::string::npos) << "80 / 0.131492" << TextOn(191);
  EXPECT_NE(TextOn(202).find("DTF (S3) ="), std::string::npos) << TextOn(202);
  EXPECT_NE(TextOn(214).find("304"), std::string::npos) << "40 / 0.131492" << TextOn(214);

  // 5 ohm is less than the 10 ohm of the first half section, so no coil is passed and no coil
  // resistance comes off.
  Show(2, 200.0f, 5.0f, true);
  EXPECT_NE(TextOn(191).find("DTF/S1="), std::string::npos) << TextOn(191);
  EXPECT_NE(TextOn(191).find("38.0"), std::string::npos) << "5 / 0.131492" << TextOn(191);

  snapshot.SetCoilResistance(30.0f);  // 4 x 30 ohm of coils on a 100 ohm wire
  // S = (100 - 120) / 4 = -5 ohm. No section can be named for such a cable, so both lines show the
  // word in place of a section and distance.
  Show(2, 200.0f, 50.0f, false);
  for (int y : {179, 202}) {
    EXPECT_NE(TextOn(y).find(y == 179 ? "DTS" : "DTF"), std::string::npos) << TextOn(y);
    EXPECT_NE(TextOn(y).find("OVERLENGTH"), std::string::npos) << TextOn(y);
    EXPECT_EQ(TextOn(y).find("("), std::string::npos) << "no section " << TextOn(y);
  }
}

// In every language the OVERLENGTH word stands apart from its label and ends before the labels
// of the result values on the right (the widest, FaE, starts at 222) with room to spare, compact
// and spread.
TEST_F(CableDistancesTest, OverlengthStandsApartFromItsLabelAndTheRightColumn) {
  CableSnapshot& snapshot = CurrentCableSnapshot();
  snapshot.SetCoilCount(4);
  snapshot.SetCoilResistance(30.0f);
  for (int language : {kLanguageEnglish, kLanguageRussian, kLanguageGerman, kLanguageItalian}) {
    SetParameter(kParamLanguage, static_cast<uint32_t>(language));
    for (bool compact : {false, true}) {
      SCOPED_TRACE(testing::Message() << "language " << language << (compact ? " compact" : ""));
      Show(2, 200.0f, 50.0f, compact);
      // The DTS line is at 179 in both layouts, while the DTF line moves from 202 to 191 when
      // compact.
      for (int y : {179, compact ? 191 : 202}) {
        std::vector<TextEntry> line;
        for (const TextEntry& e : trace_.Entries()) {
          if (e.y == y) line.push_back(e);
        }
        // Exactly two entries are expected, label and word; ASSERT stops here because the next
        // checks index both.
        ASSERT_EQ(line.size(), 2u) << TextOn(y);
        // At least 3 pixels must separate label and word, and the word must end by 218, 4 pixels
        // short of the right column at 222.
        EXPECT_GE(line[1].x, line[0].endX + 3) << TextOn(y);
        EXPECT_LE(line[1].endX, 218) << TextOn(y);
      }
    }
  }
}

}  // namespace

// Both definitions survive a power cycle: the runner's dump of the non-volatile words holds
// them at their words of the calibration block.
TEST(CableModelsDump, APowerCycleKeepsBothModels) {
  // The process id keeps test processes running at the same time from sharing one dump file.
  const std::string dump = ::testing::TempDir() + "cable_models_nv_" +
                           std::to_string(::getpid()) + ".bin";
  // Removes a leftover file, so that a run which writes no dump cannot pass on old data.
  std::remove(dump.c_str());
  // Defines both cables through the menus, saving each with F1, then switches the device off, on
  // and off again before the dump. The words have thus gone through a power-down and a start-up
  // with its section check.
  const std::string script =
      "key POWER\nwait 1500\nkey UP UP UP ENTER\n"
      "key DOWN DOWN DOWN ENTER F1 F3 1 0 0 0 ENTER DOWN F3 5 0 0 ENTER F1 F4\n"
      "key DOWN ENTER F1 F2 6 ENTER F3 1 2 5 0 ENTER F1 F4 ESC\n"
      "key POWER\nwait 3000\nkey POWER\nwait 1500\nkey POWER\nwait 3000\nnvdump " +
      dump + "\n";
  std::string errors;
  ASSERT_EQ(RunScript(script, &errors), 0) << errors;
  std::ifstream in(dump, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(dump.c_str());
  // Two bytes per word; the size is asserted before the lambda below indexes into the dump without
  // a range check.
  ASSERT_EQ(bytes.size(), 2u * kNvWordCount);
  // The low byte comes first. The casts to unsigned char keep bytes of 0x80 and above from being
  // sign-extended into the high half.
  auto word = [&bytes](int w) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * w]) |
                                 (static_cast<unsigned char>(bytes[2 * w + 1]) << 8));
  };
  EXPECT_EQ(word(256), kCalibrationValid);
  EXPECT_EQ(word(284), 1000) << "section 1";
  EXPECT_EQ(word(284 + 13), 500) << "section 2";
  EXPECT_EQ(word(284 + 26), 0) << "section 3 empty";
  EXPECT_EQ(word(414), 6) << "N";
  EXPECT_EQ(word(415) | (word(416) << 16), std::bit_cast<uint32_t>(12.5f)) << "RC";
}

// The runner script of the fault-location cables ends its power cycle with a dump: the
// calibration block holds the sections (1000 m at 100 ohm/km, 500 m at 50 ohm/km) and the
// loaded cable (4 coils of 5 ohm) it defined.
TEST(CableModelsDump, TheFaultLocationScriptLeavesBothModelsInTheBlock) {
  std::ifstream file(std::string(TRELAN_SOURCE_DIR) + "/tests/e2e/fault_cable_models.script");
  std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The script names a fixed dump file; its command is rewritten to the temporary path so the test
  // does not write into the working directory.
  const std::string named = "nvdump fault_cable_models.nv";
  const size_t at = script.find(named);
  // If the script's dump command is ever renamed the test stops here, since replacing at npos
  // would throw.
  ASSERT_NE(at, std::string::npos);
  const std::string dump = ::testing::TempDir() + "fault_cable_models_nv_" +
                           std::to_string(::getpid()) + ".bin";
  std::remove(dump.c_str());
  script.replace(at, named.size(), "nvdump " + dump);
  std::string errors;
  ASSERT_EQ(RunScript(script, &errors), 0) << errors;
  std::ifstream in(dump, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(dump.c_str());
  ASSERT_EQ(bytes.size(), 2u * kNvWordCount);
  auto word = [&bytes](int w) {
    // Widened to 32 bits here, so that the high half of a float can be shifted up by 16 without
    // reaching the sign bit of an int.
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * w]) |
                                 (static_cast<unsigned char>(bytes[2 * w + 1]) << 8));
  };
  auto real = [&word](int w) { return std::bit_cast<float>(word(w) | (word(w + 1) << 16)); };
  EXPECT_EQ(word(256), kCalibrationValid);
  EXPECT_EQ(word(284), 1000u) << "section 1";
  // The resistance sits 11 words into a section, after length, name and the fields behind it;
  // section 2 has it 13 words further on.
  EXPECT_NEAR(real(284 + 11), 100.0f, 1e-4f) << "section 1, ohm/km at 20 C";
  EXPECT_EQ(word(284 + 13), 500u) << "section 2";
  EXPECT_NEAR(real(284 + 13 + 11), 50.0f, 1e-4f) << "section 2, ohm/km at 20 C";
  EXPECT_EQ(word(284 + 26), 0u) << "section 3 empty";
  EXPECT_EQ(word(414), 4u) << "N";
  EXPECT_EQ(real(415), 5.0f) << "RC";
}
