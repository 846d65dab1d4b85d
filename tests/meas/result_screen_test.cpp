// result_screen_test.cpp: the result screen: soft keys by type and mode, the leaving rules
// under SAVE WARNING, the length entry, the warnings, the registry's actions, the demo pages.
#include "meas/result_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/language.h"
#include "gfx/number_format.h"
#include "kernel/param_memory.h"
#include "meas/cable_data.h"
#include "meas/calibration_block.h"
#include "meas/demo_results.h"
#include "meas/meas_help.h"
#include "meas/meas_record.h"
#include "memory/result_store.h"
#include "support/headless_fixture.h"
#include "support/page_checks.h"

namespace {

// Every text drawn during the test, across ClearScreen.
class RecordingTrace : public TextTrace {
 public:
  // The page's text has to be saved before the base class handles the clear, otherwise the tests
  // could count only what the last page shows.
  void OnClearScreen() override {
    all_ += Format();
    TextTrace::OnClearScreen();
  }
  std::string Everything() const { return all_ + Format(); }

 private:
  std::string all_;
};

int Count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  // The search resumes one character after each hit, so overlapping matches count too. The needle
  // must not be empty.
  for (size_t p = haystack.find(needle); p != std::string::npos;
       p = haystack.find(needle, p + 1)) {
    ++n;
  }
  return n;
}

class ResultScreenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SetTextTraceSink(&recording_);
    LoadParameters(true);
  }
  // Runs ShowResult with the keys pressed; the answer, or -1 when it never returned.
  int32_t Show(int32_t mode, std::initializer_list<const char*> keys) {
    PressKeys(keys, 300);
    int32_t answer = -1;
    RunScreen([&] { answer = ShowResult(mode); });
    return answer;
  }
  std::string Line(int y) const {
    std::vector<TextEntry> row;
    for (const TextEntry& e : recording_.Entries()) {
      if (e.y == y) row.push_back(e);
    }
    std::sort(row.begin(), row.end(), [](auto& a, auto& b) { return a.x < b.x; });
    std::string s;
    for (const TextEntry& e : row) s += (s.empty() ? "" : "|") + e.text;
    return s;
  }
  RecordingTrace recording_;
  MeasRecord& r = CurrentMeasRecord();
};

// Each offered key adds its name and a space in a fixed order, so expected strings end in a space
// and no keys at all give "".
std::string Keys(const ResultSoftKeys& k) {
  std::string s;
  if (k.save) s += "SAVE ";
  if (k.setup) s += "SETUP ";
  if (k.temperature) s += "TEMP ";
  if (k.length) s += "LENGTH ";
  if (k.library) s += "LIBR ";
  return s;
}

TEST_F(ResultScreenTest, SoftKeysByTypeAndMode) {
  struct Case {
    MeasType type;
    int32_t mode;
    float length;
    uint16_t snapshotKind;
    int32_t model;
    const char* keys;
  };
  const Case cases[] = {
      {105, kResultNew, NO_VALUE, 0, 0, "SAVE TEMP LENGTH LIBR "},
      {105, kResultNew, 1200.0f, 0, 0, "SAVE LENGTH LIBR "},  // a length: no temperature
      {112, kResultNew, NO_VALUE, 0, 1, "SAVE TEMP LIBR "},   // a multi-section cable
      {110, kResultNew, NO_VALUE, 0, 2, "SAVE TEMP LIBR "},   // a loaded cable
      {106, kResultNew, NO_VALUE, 0, 0, "SAVE LENGTH "},
      {108, kResultNew, NO_VALUE, 0, 0, "SAVE LENGTH "},
      {109, kResultNew, NO_VALUE, 0, 0, "SAVE LENGTH LIBR "},
      {117, kResultNew, NO_VALUE, 0, 0, "SAVE LENGTH LIBR "},
      {107, kResultNew, NO_VALUE, 0, 0, "SAVE "},
      {111, kResultNew, NO_VALUE, 0, 0, "SAVE "},
      {104, kResultNew, NO_VALUE, 0, 0, "SAVE "},
      {121, kResultNew, NO_VALUE, 0, 0, "SAVE "},
      {105, kResultStored, NO_VALUE, 0, 0, "SETUP "},
      {104, kResultStored, NO_VALUE, 0, 0, ""},  // the test leads keep no setup
      {112, kResultStored, NO_VALUE, 1, 0, "SETUP LIBR "},
      {113, kResultStored, NO_VALUE, 2, 0, "SETUP LIBR "},
      {105, kResultDrawOnly, NO_VALUE, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " mode " << c.mode);
    r.SetType(c.type);
    ResetMeasRecord();
    r.SetLength(c.length);
    CurrentCableSnapshot().SetKind(c.snapshotKind);
    SetMeasuredCableModel(c.model);
    EXPECT_EQ(Keys(ResultSoftKeysFor(c.mode)), c.keys);
  }
}

TEST_F(ResultScreenTest, StoredRecordsWithoutSnapshotOrSetupShowNeitherKey) {
  r.SetType(104);
  ResetMeasRecord();
  EXPECT_EQ(Show(kResultStored, {"F1", "ESC"}), 1);
  EXPECT_EQ(Count(recording_.Everything(), "SETUP"), 0);
  EXPECT_EQ(Count(recording_.Everything(), "OPERATOR'S NAME"), 0);

  r.SetType(112);
  ResetMeasRecord();
  CurrentCableSnapshot().SetVersion(1);  // a survey-era record: no snapshot
  CurrentCableSnapshot().SetKind(2);
  EXPECT_EQ(Show(kResultStored, {"F4", "F1", "ESC", "ESC"}), 1);
  EXPECT_EQ(CurrentCableSnapshot().Kind(), 0);
  EXPECT_EQ(Count(recording_.Everything(), "OPERATOR'S NAME"), 1)
      << "F1 opened the stored setup view, ESC left it";
  EXPECT_EQ(Count(recording_.Everything(), "C.LIBR."), 0);
}

TEST_F(ResultScreenTest, LeavingUnderSaveWarning) {
  struct Case {
    const char* name;
    bool warning;
    bool saveFirst;
    bool saveWorks;
    const char* key;
    const char* answer;  // the key that answers a question, or nullptr when none is expected
    int32_t result;
  };
  const Case cases[] = {
      {"warning off: START at once", false, false, true, "START", nullptr, 27},
      {"warning off: ESC at once", false, false, true, "ESC", nullptr, 1},
      {"warning on: START asks, YES", true, false, true, "START", "F3", 27},
      {"warning on: ESC asks, YES", true, false, true, "ESC", "F3", 1},
      {"after a save: no question", true, true, true, "ESC", nullptr, 1},
      {"after a save: START at once", true, true, true, "START", nullptr, 27},
      {"a failed save still asks", true, true, false, "ESC", "F3", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearResultStore(false);
    FillDemoRecord(105);
    SetParameter(240, c.warning ? 1 : 0);
    std::vector<const char*> keys;
    // The SAVE RESULT dialog: ENTER keeps the name and saves, ESC saves nothing.
    if (c.saveFirst) keys.insert(keys.end(), {"F1", c.saveWorks ? "ENTER" : "ESC"});
    keys.push_back(c.key);
    if (c.answer != nullptr) keys.push_back(c.answer);
    recording_.OnClearScreen();
    const std::string before = recording_.Everything();
    PressKeys({}, 0);
    uint64_t t = host_->Now();
    for (const char* name : keys) {
      t += 300;
      const int key = FrontPanelKeyByName(name);
      host_->Schedule(t, [key] { PutKey(KeyReportCode(key, 1)); });
    }
    int32_t answer = -1;
    RunScreen([&] { answer = ShowResult(kResultNew); });
    EXPECT_EQ(answer, c.result);
    const std::string seen = recording_.Everything().substr(before.size());
    EXPECT_EQ(Count(seen, "Unsaved results will be lost."), c.answer ? 1 : 0);
    EXPECT_EQ(StoredResultCount(), c.saveFirst && c.saveWorks ? 1 : 0);
  }
}

TEST_F(ResultScreenTest, NoOnTheQuestionRedrawsTheResult) {
  FillDemoRecord(105);
  // F4 answers NO to the first question and returns to the page; START then asks again and F3
  // answers YES. The result is 27, from the second leaving key, not 1 from the abandoned ESC.
  EXPECT_EQ(Show(kResultNew, {"ESC", "F4", "START", "F3"}), 27);
  // The title appears twice: at the first drawing and again after NO.
  EXPECT_EQ(Count(recording_.Everything(), "RESISTANCE 2 WIRE"), 2);
  EXPECT_EQ(Count(recording_.Everything(), "Unsaved results will be lost."), 2);
}

TEST_F(ResultScreenTest, PowerKeyEndsTheScreenAndTheQuestion) {
  FillDemoRecord(105);
  // POWER ends the question without a YES and returns the same 1 as ESC. On the page itself it
  // leaves a new result without needing an answer.
  EXPECT_EQ(Show(kResultNew, {"ESC", "POWER"}), 1);
  EXPECT_EQ(Show(kResultNew, {"POWER"}), 1);
  EXPECT_EQ(Show(kResultStored, {"POWER"}), 1);
}

TEST_F(ResultScreenTest, LengthEntryRefusesZeroAndClearsOnEmpty) {
  // With the warning off, the final ESC of each key list leaves at once and needs no answer.
  SetParameter(240, 0);
  FillDemoRecord(105);
  // 0 alone is not a length: the entry's minimum 1 takes its place.
  EXPECT_EQ(Show(kResultNew, {"F3", "DOWN", "ENTER", "ESC"}), 1);
  // The 1 is stored as a real length, not as a mark for a missing one, which is NO_VALUE.
  EXPECT_EQ(r.Length(), 1.0f);
  // 1500 m: the values per km, TEMP. no longer offered.
  recording_.OnClearScreen();
  // Inside the entry the keys are digits: F1 is 1, UP is 5 and DOWN is 0, which gives 1500. The F2
  // after ENTER is the TEMP. key again and must do nothing while a length is set.
  EXPECT_EQ(Show(kResultNew, {"F3", "F1", "UP", "DOWN", "DOWN", "ENTER", "F2", "ESC"}), 1);
  EXPECT_EQ(r.Length(), 1500.0f);
  // 135.7 Ω over 1.5 km is 90.467 Ω/km, which the page shows as 90.46.
  EXPECT_EQ(Line(142), "Rl|=|90.46 Ω/km");
  EXPECT_EQ(Line(228).find("TEMP."), std::string::npos);
  // An empty entry clears it, and TEMP. is back.
  EXPECT_EQ(Show(kResultNew, {"F3", "ENTER", "ESC"}), 1);
  EXPECT_EQ(r.Length(), NO_VALUE);
  EXPECT_NE(Line(228).find("TEMP."), std::string::npos);
  EXPECT_EQ(Line(142), "Rl|=|135.7 Ω");
  // ESC in the entry cancels it: no length either.
  r.SetLength(800.0f);
  // The old 800 m is not restored: cancelling drops the stored length together with the digit
  // already typed.
  EXPECT_EQ(Show(kResultNew, {"F3", "F1", "ESC", "ESC"}), 1);
  EXPECT_EQ(r.Length(), NO_VALUE);
}

TEST_F(ResultScreenTest, TemperatureEntryWritesTheCableTemperature) {
  SetParameter(240, 0);
  FillDemoRecord(105);
  // The first F2 opens the entry. The second F2 and the F1 are its digits 2 and 1, read as 2.1 and
  // stored in tenths as 21.
  EXPECT_EQ(Show(kResultNew, {"F2", "F2", "F1", "ENTER", "ESC"}), 1);
  EXPECT_EQ(GetParameterFixed16(kParamCableTemperature), 21);  // 2.1 degrees: one decimal
}

// The LENGTH entry takes the place of all the distance lines, however wide their labels are
// in the language, and leaves the faulty-wire line beside them whole; the TEMP entry leaves
// nothing of the old temperature and its unit beside its field.
TEST_F(ResultScreenTest, LengthAndTemperatureEntriesLeaveNothingOfTheLinesTheyReplace) {
  SetParameter(240, 0);
  for (int language : {kLanguageEnglish, kLanguageRussian, kLanguageGerman, kLanguageItalian}) {
    SCOPED_TRACE(testing::Message() << "language " << language);
    SetParameter(kParamLanguage, static_cast<uint32_t>(language));
    // The interruption: cable line, DTS and DTF beside the faulty wire at y 150.
    FillDemoRecord(kMeasInterruption);
    auto faultyWire = [] {
      std::vector<int32_t> pixels;
      for (int y = 150; y < 161; ++y)
        for (int x = 180; x < 320; ++x) pixels.push_back(GetPixel(x, y));
      return pixels;
    };
    std::vector<int32_t> wireBefore, wireDuring;
    std::string left = "not looked at", lines = "not looked at";
    uint64_t now = host_->Now();
    Probe(now + 200, [&] { wireBefore = faultyWire(); });
    Key(now + 300, "F3");
    Probe(now + 700, [&] {
      wireDuring = faultyWire();
      // Left of "LENGTH=" and the field, and every line below them.
      left = PixelsOtherThan(15, 40, 143, 80, 24);
      lines = PixelsOtherThan(15, 40, 167, 170, 60);
    });
    Key(now + 900, "ESC");
    Key(now + 1200, "ESC");
    ASSERT_TRUE(RunScreen([] { ShowResult(kResultNew); }));
    EXPECT_EQ(left, "");
    EXPECT_EQ(lines, "");
    EXPECT_FALSE(wireBefore.empty());
    EXPECT_TRUE(wireDuring == wireBefore) << "the faulty-wire line was cut";

    // The resistance 2 wire: TEMP. 8.0 degrees, its field at (150, 167).
    FillDemoRecord(kMeasResistance2Wire);
    std::string field = "not looked at", beside = "not looked at";
    now = host_->Now();
    Key(now + 300, "F2");
    Probe(now + 700, [&] {
      field = EmptyNumberFieldFlaws(150, 167, FieldWidthForRange(-999, 999));
      beside = PixelsOtherThan(15, 150 + FieldWidthForRange(-999, 999) * CharWidth('0') + 1,
                               167, 30, 11);
    });
    Key(now + 900, "ESC");
    Key(now + 1200, "ESC");
    ASSERT_TRUE(RunScreen([] { ShowResult(kResultNew); }));
    EXPECT_EQ(field, "");
    EXPECT_EQ(beside, "");
  }
}

// An interruption page without both capacitances has no distance lines: its LENGTH entry
// clears none, also after a page that had them, and the voltage lists beside stay whole.
TEST_F(ResultScreenTest, LengthEntryWithoutDistanceLinesClearsNothingElse) {
  SetParameter(240, 0);
  SetParameter(kParamLanguage, static_cast<uint32_t>(kLanguageRussian));
  FillDemoRecord(kMeasResistance2Wire);
  ASSERT_EQ(Show(kResultNew, {"ESC"}), 1);  // a page with the lines, left
  FillDemoRecord(kMeasInterruption);
  r.SetCapBE(NO_VALUE);
  r.SetUdcAE(12.0f);  // the voltage lists are shown from 5 V on
  auto lists = [] {
    std::vector<int32_t> pixels;
    for (int y = 143; y < 227; ++y)
      for (int x = 0; x < 120; ++x) pixels.push_back(GetPixel(x, y));
    return pixels;
  };
  std::vector<int32_t> before, during;
  const uint64_t now = host_->Now();
  Probe(now + 200, [&] { before = lists(); });
  Key(now + 300, "F3");
  Probe(now + 700, [&] { during = lists(); });
  Key(now + 900, "ESC");
  Key(now + 1200, "ESC");
  ASSERT_TRUE(RunScreen([] { ShowResult(kResultNew); }));
  EXPECT_NE(std::count(before.begin(), before.end(), 0), 0) << "no voltage lists drawn";
  EXPECT_TRUE(during == before);
}

TEST_F(ResultScreenTest, DisturbingVoltageBoxOncePerCall) {
  SetParameter(240, 0);
  FillDemoRecord(105);
  // Flag value 1 marks the record as overdriven, which brings up both the box and the mark on the
  // page.
  r.SetFlags(1);
  r.SetUdcAB(1.0f);
  const uint64_t start = host_->Now();
  // HELP opens the help page, the first ESC returns to the result and the second leaves it. The
  // return redraws the mark but must not show the box again.
  EXPECT_EQ(Show(kResultNew, {"HELP", "ESC", "ESC"}), 1);
  // The box holds the screen for at least 2000 ticks of the host clock, so a key sequence for such
  // a record takes longer than its key spacing suggests.
  EXPECT_GE(host_->Now() - start, 2000u);
  const std::string seen = recording_.Everything();
  EXPECT_EQ(Count(seen, "DISTURBING VOLTAGE ON THE LINE"), 1);
  EXPECT_EQ(Count(seen, "OVERDRIVEN"), 2) << "on the page before and after the help page";
  EXPECT_EQ(Line(143), "DC|Vab|=|1.0V|CABLE|:")
      << "the voltage lists come with the overdrive mark, beside the cable line";
  // A new call warns again; type 11 and the test grids never do.
  EXPECT_EQ(Show(kResultStored, {"ESC"}), 1);
  // The recording is not emptied between calls, so this count includes the box of the first call.
  // The same total after the type 102 call means that no box was added.
  EXPECT_EQ(Count(recording_.Everything(), "DISTURBING VOLTAGE ON THE LINE"), 2);
  r.SetType(102);
  EXPECT_EQ(Show(kResultStored, {"ESC"}), 1);
  EXPECT_EQ(Count(recording_.Everything(), "DISTURBING VOLTAGE ON THE LINE"), 2);
}

TEST_F(ResultScreenTest, SourceVoltagesAbove150VAreDroppedForVariant0) {
  FillDemoRecord(106);
  // The limit applies to the magnitude and includes 150 itself: -151 is dropped and 150 stays. The
  // screen writes NO_VALUE into the record, so the value is lost for later readers as well, not
  // merely hidden.
  r.SetFaultEmfA(-151.0f);
  r.SetFaultEmfB(150.0f);
  EXPECT_EQ(Show(kResultStored, {"ESC"}), 1);
  EXPECT_EQ(r.FaultEmfA(), NO_VALUE);
  EXPECT_EQ(r.FaultEmfB(), 150.0f);
  EXPECT_EQ(Line(202), "");
  EXPECT_EQ(Line(214).substr(0, 14), "Vb-E|=|150V");
  r.SetVariant(1);
  // The value has to be set again because the first call erased it.
  r.SetFaultEmfA(-151.0f);
  EXPECT_EQ(Show(kResultStored, {"ESC"}), 1);
  EXPECT_EQ(r.FaultEmfA(), -151.0f) << "other variants keep their values";
}

TEST_F(ResultScreenTest, TypesOutside11To126ShowError) {
  // 10 and 127 lie just outside the accepted range. The call draws ERROR and returns 0 without
  // waiting, so no keys are queued, not even for the modes that normally wait for ESC.
  for (int16_t type : {int16_t{10}, int16_t{127}, int16_t{-3}, int16_t{599}}) {
    for (int32_t mode : {kResultStored, kResultNew, kResultDrawOnly}) {
      SCOPED_TRACE(testing::Message() << type << " mode " << mode);
      r.SetType(type);
      EXPECT_EQ(Show(mode, {}), 0);
      EXPECT_EQ(Line(9), "ERROR");
    }
  }
}

TEST_F(ResultScreenTest, ReturnValuesOfTheModes) {
  FillDemoRecord(109);
  // Drawing alone returns without a key: 1 for type 109, but 0 for type 102 and for a voltage
  // record. A voltage record also returns 0 at once as a new result and waits for ESC only when
  // stored.
  EXPECT_EQ(Show(kResultDrawOnly, {}), 1);
  r.SetType(102);
  EXPECT_EQ(Show(kResultDrawOnly, {}), 0);
  FillDemoRecord(kMeasVoltage);
  EXPECT_EQ(Show(kResultNew, {}), 0);
  EXPECT_EQ(Show(kResultDrawOnly, {}), 0);
  EXPECT_EQ(Show(kResultStored, {"START", "ESC"}), 1) << "START/STOP is for new results";
}

TEST_F(ResultScreenTest, CorrectionsAndCableModelByModeAndType) {
  SetParameter(240, 0);
  SetTestLeadResistances({0.15f, 0.15f, 0.15f});
  FillDemoRecord(105);
  const float loop = r.LoopRes();
  SetMeasuredCableModel(kMultiSectionCable);
  Show(kResultStored, {"ESC"});
  EXPECT_EQ(MeasuredCableModel(), kMultiSectionCable) << "a stored result keeps the model";
  Show(kResultDrawOnly, {});
  EXPECT_EQ(MeasuredCableModel(), kPlainCable) << "a bridge result is on the plain cable";
  EXPECT_EQ(r.LoopRes(), loop) << "only a new result is corrected";
  SetMeasuredCableModel(kMultiSectionCable);
  Show(kResultNew, {"ESC"});
  EXPECT_EQ(MeasuredCableModel(), kPlainCable);
  EXPECT_LT(r.LoopRes(), loop) << "the test leads are taken off a new result";
  // A fault-location result keeps the model and copies it into its snapshot; C.LIBR. opens
  // the result's cable menu.
  FillDemoRecord(kMeasMurray);
  SetMeasuredCableModel(kMultiSectionCable);
  CurrentCableSnapshot().SetKind(CableSnapshot::kKindNone);
  Show(kResultNew, {"F4", "ESC", "ESC"});
  EXPECT_EQ(MeasuredCableModel(), kMultiSectionCable);
  EXPECT_EQ(CurrentCableSnapshot().Kind(), CableSnapshot::kKindMultiSection);
  EXPECT_EQ(Count(recording_.Everything(), "CABLE LIBRARY"), 1);
}

TEST_F(ResultScreenTest, HelpPagesByType) {
  // The second argument is the page within the help: type 108 has two, with consecutive text
  // numbers. An answer of 0 means that the type has no help text.
  EXPECT_EQ(MeasHelpTextId(108, 0), 1014);
  EXPECT_EQ(MeasHelpTextId(108, 1), 1015);
  EXPECT_EQ(MeasHelpTextId(11, 0), 1022);
  EXPECT_EQ(MeasHelpTextId(120, 0), 1023);
  EXPECT_EQ(MeasHelpTextId(104, 0), 0);
  EXPECT_EQ(MeasHelpTextId(115, 0), 0);
  FillDemoRecord(111);
  EXPECT_EQ(Show(kResultStored, {"HELP", "ESC", "ESC"}), 1);
  EXPECT_EQ(Count(recording_.Everything(), "CAPACITIVE BALANCE"), 3)
      << "the page, the help heading, the page again";
}

// The demo readings of each bridge measurement, read off its result page.
TEST_F(ResultScreenTest, DemoPagesShowTheDemoResults) {
  struct Case {
    MeasType type;
    std::vector<std::pair<int, std::string>> lines;
  };
  // Several lines depend on one another. For type 107, ΔR is 683.873 - 681.827 = 2.046 Ω, about
  // 0.3% of either wire. For type 111, ΔC is 310 - 305 = 5 nF, or 1.6%. A changed demo value
  // therefore needs its derived lines changed too.
  const Case cases[] = {
      {104, {{168, "Ra|=|100.0mΩ"}, {180, "Rb|=|200.0mΩ"}, {192, "Re|=|300.0mΩ"}}},
      // Half the loop over the default 131.492 Ohm/km at 8.0 degrees: 516.0 m.
      {105, {{142, "Rl|=|135.7 Ω"}, {155, "        ⌀0.40 |Ra|=|67.85 Ω"},
             {167, "TEMP.|=|  8.0°C|Rb|=|67.85 Ω"}, {191, "DTS|=|516.0 m"}}},
      {106, {{142, "Rl|=|1.366kΩ"}, {155, "Ra|=|683.8 Ω"}, {167, "Rb|=|681.8 Ω"},
             {179, "RE|=|1.316kΩ"}}},
      {107, {{142, "Rl|=|1.366kΩ"}, {179, "ΔR|=|2.046 Ω"}, {200, "2|=|0.3%"}}},
      {108, {{142, "Riso|=|500MΩ"}, {155, "RAE|=|500MΩ"}, {167, "RBE|=|500MΩ"},
             {143, "DC|Vab|=|0.5V"}}},
      {109, {{142, "Cm|=|101.5nF"}, {154, "tan δ|=|0.0010"}}},
      {110, {{22, "2 POLE CAPACITANCES"}, {142, "Cm|=|101.5nF"}, {166, "CAE|=|133.5nF"},
             {190, "CBE|=|134.4nF"}, {202, "tan δ|=|0.0010"}}},
      {111, {{155, "Ca-E|>|Cb-E"}, {167, "Ca-E|=|310.0nF"}, {179, "Cb-E|=|305.0nF"},
             {191, "ΔC|=|5.000nF"}, {203, "ΔC|=|1.6%"}}},
      {117, {{167, "Ca-E|=|160.0nF"}, {179, "Cb-E|=|120.0nF"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    FillDemoRecord(c.type);
    // The stored mode is used because a new result would pass through the corrections and ask
    // before leaving.
    EXPECT_EQ(Show(kResultStored, {"ESC"}), 1);
    for (const auto& [y, text] : c.lines) EXPECT_EQ(Line(y), text) << "line " << y;
  }
}

// The slave device's name sits inside its picture, right-aligned where the picture's box
// places it, so the box stands at the far end of the pair on every page that has one.
TEST_F(ResultScreenTest, SlaveBoxSitsAtTheFarEndOfEachPage) {
  struct Case {
    MeasType type;
    int right, y;  // where the name ends and its line
  };
  const Case cases[] = {
      {105, 304, 59}, {106, 302, 59}, {107, 294, 59}, {108, 317, 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    FillDemoRecord(c.type);
    r.SetSlaveCode(1);
    EXPECT_EQ(Show(kResultStored, {"ESC"}), 1);
    // Without this flag a page that never draws the name would pass, since the checks in the loop
    // run only for matching entries.
    bool found = false;
    for (const TextEntry& e : recording_.Entries()) {
      if (e.text != "QDR45") continue;
      found = true;
      EXPECT_EQ(e.y, c.y);
      EXPECT_LT(e.x, c.right);
      // The x of an entry is where the text starts, so a right-aligned name is checked by a
      // window. For type 105 it must start between 265 and 303.
      EXPECT_GT(e.x, c.right - 40);
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(ResultScreenTest, EqualBalanceCapacitancesNameCaEFirst) {
  FillDemoRecord(111);
  // Equal values still need one fixed order, so a tie is shown as if Ca-E were the larger.
  r.SetCapBE(r.CapAE());
  EXPECT_EQ(Show(kResultStored, {"ESC"}), 1);
  EXPECT_EQ(Line(155), "Ca-E|>|Cb-E");
  // 320 nF against 310 nF swaps the names, so the larger capacitance stands on the left.
  r.SetCapBE(3.2e-7f);
  EXPECT_EQ(Show(kResultStored, {"ESC"}), 1);
  EXPECT_EQ(Line(155), "Cb-E|>|Ca-E");
  // 400 pF is below the 500 pF limit. The reading becomes a bound, and the comparison and ΔC are
  // left blank because they would rest on a value that is not shown.
  r.SetCapAE(4e-10f);
  EXPECT_EQ(Show(kResultStored, {"ESC"}), 1);
  EXPECT_EQ(Line(155), "") << "no comparison below 500 pF";
  EXPECT_EQ(Line(167), "Ca-E|<|500pF");
  EXPECT_EQ(Line(191), "");
}

}  // namespace
