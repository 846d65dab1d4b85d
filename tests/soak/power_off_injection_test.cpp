// Power pulled after every single write of the non-volatile words that an operation makes,
// then a start-up from the words the cut left: what was complete before the operation is
// still there, the new state is whole or absent, and the words pass the start-up checks.
// Leans on the device services' write limit, the headless host and nv_checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "app/program_state.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/headless/headless_host.h"
#include "kernel/param_memory.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "memory/result_store.h"
#include "memory/setup_store.h"
#include "soak/nv_checks.h"

namespace {

using Action = std::function<void()>;
struct Step {
  uint64_t at;  // virtual ms from program start
  Action run;
};

// Runs the program on virtual time with steps at their times, starting from the words given
// (empty: program start); the run ends after the last step. Returns the words it left.
std::vector<uint16_t> RunProgram(const std::vector<uint16_t>& words, const std::vector<Step>& steps) {
  ResetProgramState();
  if (!words.empty()) WriteNvWords(0, words.data(), kNvWordCount);
  auto host = std::make_unique<HeadlessHost>(LocalTime{}, 9);
  HeadlessHost* h = host.get();
  for (const Step& s : steps) h->Schedule(s.at, s.run);
  h->Schedule(steps.empty() ? 0 : steps.back().at, [h] { h->Finish(0); });
  try {
    StartProgram(*host);
  } catch (const HeadlessQuit&) {
  }
  SetHost(nullptr);
  return std::vector<uint16_t>(NvWordsData(), NvWordsData() + kNvWordCount);
}

void PowerKey() {
  ReportFrontPanelKey(0, 1);
}

// What the operations change, and how to tell the old state from the new.
struct Settings {
  LeadResistances leads;
  uint32_t language;
  const char* operatorName;
  int32_t cableTemperature;
};
constexpr Settings kOld{{0.1f, 0.2f, 0.3f}, 254, "OLD OPERATOR", 123};
constexpr Settings kNew{{0.4f, 0.5f, 0.6f}, 255, "NEW NAME", -45};

void Apply(const Settings& s) {
  SetTestLeadResistances(s.leads);
  SetParameter(kParamLanguage, s.language);
  std::strcpy(ParameterText(kParamOperatorName), s.operatorName);
  SetParameter(kParamCableTemperature, static_cast<uint32_t>(s.cableTemperature));
}

bool LeadsAre(const LeadResistances& a, const LeadResistances& b) {
  return a.a == b.a && a.b == b.b && a.e == b.e;
}

// Each setting of the instrument after a start-up is the old one or the new one; the
// calibration block, written at once, is wholly one or the other.
std::string CheckOldOrNew() {
  std::string wrong;
  LeadResistances leads = TestLeadResistances();
  if (!LeadsAre(leads, kOld.leads) && !LeadsAre(leads, kNew.leads)) wrong += " leads";
  uint32_t language = GetParameter(kParamLanguage);
  if (language != kOld.language && language != kNew.language) wrong += " language";
  std::string name = ParameterText(kParamOperatorName);
  if (name != kOld.operatorName && name != kNew.operatorName) wrong += " operator '" + name + "'";
  int32_t t = GetParameterFixed16(kParamCableTemperature);
  if (t != kOld.cableTemperature && t != kNew.cableTemperature)
    wrong += " temperature " + std::to_string(t);
  return wrong;
}

// The operation under test: from the words `before` (the old state stored), the program
// switched on, the new settings made, and then the operation's writes with the power
// pulled after `limit` of them (negative: none pulled). Returns the words the cut left and
// the number of writes the operation asked for.
struct Cut {
  std::vector<uint16_t> words;
  int32_t writes = 0;
};

Cut PowerOffStoreWith(const std::vector<uint16_t>& before, int32_t limit) {
  Cut cut;
  cut.words = RunProgram(before, {
      {0, PowerKey},
      {3000, [] { Apply(kNew); }},
      // The power-off stores the working setup and the calibration block.
      {4000, [limit] {
         SetNvWriteLimit(limit);
         PowerKey();
       }},
      {8000, [&cut] {
         cut.writes = NvWriteCount();
         SetNvWriteLimit(-1);
       }},
  });
  return cut;
}

// The old state stored by a whole power cycle from program start.
std::vector<uint16_t> OldState() {
  return RunProgram({}, {{0, PowerKey}, {3000, [] { Apply(kOld); }}, {4000, PowerKey},
                         {8000, [] {}}});
}

TEST(PowerOffInjection, CalibrationAndWorkingSetupWritesCutAfterEveryWrite) {
  const std::vector<uint16_t> before = OldState();
  const Cut whole = PowerOffStoreWith(before, -1);
  ASSERT_GT(whole.writes, 2);
  int rows = 0;
  for (int32_t limit = 0; limit <= whole.writes; ++limit) {
    Cut cut = PowerOffStoreWith(before, limit);
    ASSERT_EQ(cut.writes, whole.writes) << "limit " << limit;
    // The instrument's RAM is gone with the power: a start-up from the words alone.
    std::string wrong, findings;
    RunProgram(cut.words, {
        {0, PowerKey},
        {3000, [&wrong] { wrong = CheckOldOrNew(); }},
        {4000, PowerKey},
        {8000, [&findings] { findings = NvWordsFindings(); }},
    });
    EXPECT_EQ(wrong, "") << "power pulled after write " << limit << " of " << whole.writes;
    EXPECT_EQ(findings, "") << "power pulled after write " << limit << " of " << whole.writes;
    ++rows;
  }
  // No write at all keeps the old state whole; every write gives the new one.
  RunProgram(PowerOffStoreWith(before, 0).words,
             {{0, PowerKey}, {3000, [] { EXPECT_TRUE(LeadsAre(TestLeadResistances(), kOld.leads)); }}});
  RunProgram(whole.words,
             {{0, PowerKey}, {3000, [] { EXPECT_TRUE(LeadsAre(TestLeadResistances(), kNew.leads)); }}});
  RecordProperty("cuts", rows);
  std::printf("power-off store: %d writes, %d cuts\n", whole.writes, rows);
}

}  // namespace

// --- The result store: deleting each result and emptying the store, cut after every write.

namespace {

// One listed result: its words from its start to the next.
using Listed = std::vector<std::vector<uint16_t>>;

Listed ListedResults() {
  Listed listed;
  const ResultStoreHeader& h = ResultHeader();
  for (int32_t i = 0; i < h.count; ++i)
    listed.emplace_back(NvWordsData() + h.start[i], NvWordsData() + h.start[i + 1]);
  return listed;
}

// Three results saved through the SAVE RESULT dialog (ENTER keeps the name), then powered off.
std::vector<uint16_t> ThreeResults() {
  std::vector<Step> steps = {{0, PowerKey}};
  for (int r = 0; r < 3; ++r) {
    uint64_t at = 3000 + 5000 * static_cast<uint64_t>(r);
    steps.push_back({at, [r] {
                       MeasRecord& m = CurrentMeasRecord();
                       m.SetType(kMeasVoltage);
                       ResetMeasRecord();
                       m.SetLoopRes(1.0f + static_cast<float>(r));  // tells the results apart
                     }});
    steps.push_back({at + 100, [] {
                       // SaveResult waits for the name inside this step: its ENTER comes from
                       // the queue, put here first.
                       PutKey(12);
                       EXPECT_EQ(SaveResult(0), 2);
                     }});
  }
  steps.push_back({20000, PowerKey});
  steps.push_back({24000, [] {}});
  return RunProgram({}, steps);
}

struct StoreOperation {
  const char* name;
  void (*run)();
  // The results listed after a cut: the ones before, or the ones after the whole operation.
  int32_t removes;  // -1: all, else the index deleted
};

void DeleteFirst() { SetCurrentResult(0), DeleteResult(false); }
void DeleteMiddle() { SetCurrentResult(1), DeleteResult(false); }
void DeleteLast() { SetCurrentResult(2), DeleteResult(false); }
void Empty() { ClearResultStore(false); }

constexpr StoreOperation kStoreOperations[] = {
    {"delete the first result", DeleteFirst, 0},
    {"delete the middle result", DeleteMiddle, 1},
    {"delete the last result", DeleteLast, 2},
    {"empty the store", Empty, -1},
};

}  // namespace

TEST(PowerOffInjection, ResultStoreOperationsCutAfterEveryWrite) {
  const std::vector<uint16_t> before = ThreeResults();
  Listed old;
  RunProgram(before, {{0, PowerKey}, {3000, [&old] { old = ListedResults(); }}});
  ASSERT_EQ(old.size(), 3u);
  int rows = 0;
  for (const StoreOperation& op : kStoreOperations) {
    Listed after = old;
    if (op.removes < 0)
      after.clear();
    else
      after.erase(after.begin() + op.removes);
    int32_t writes = 0;
    RunProgram(before, {{0, PowerKey},
                        {3000, [&] {
                           SetNvWriteLimit(-1);
                           op.run();
                           writes = NvWriteCount();
                         }}});
    ASSERT_GT(writes, 0) << op.name;
    for (int32_t limit = 0; limit <= writes; ++limit) {
      std::vector<uint16_t> cut = RunProgram(before, {{0, PowerKey},
                                                      {3000, [&] {
                                                         SetNvWriteLimit(limit);
                                                         op.run();
                                                         SetNvWriteLimit(-1);
                                                       }}});
      Listed listed;
      std::string findings;
      RunProgram(cut, {{0, PowerKey},
                       {3000, [&] { listed = ListedResults(); }},
                       {3500, PowerKey},
                       {8000, [&] { findings = NvWordsFindings(); }}});
      EXPECT_TRUE(listed == old || listed == after)
          << op.name << ": power pulled after write " << limit << " of " << writes << ", "
          << listed.size() << " listed";
      EXPECT_EQ(findings, "") << op.name << ": power pulled after write " << limit;
      ++rows;
    }
  }
  std::printf("result store operations: %d cuts\n", rows);
}

// --- The setup store: saving a new setup into the free slot, cut after every write.

namespace {

// The words of every counted setup, slot by slot.
using Slots = std::vector<std::vector<uint16_t>>;

Slots CountedSetups() {
  Slots slots;
  const int32_t words = SetupImageWords();
  for (int32_t i = 0; i < GetSetupCount(); ++i)
    slots.emplace_back(NvWordsData() + SlotOffset(i), NvWordsData() + SlotOffset(i) + words);
  return slots;
}

// SAVE SETUP under `name` with the wire diameter `diameter` (ENTER keeps the name as set).
void SaveNamedSetup(const char* name, uint32_t diameter) {
  std::strcpy(ParameterText(kParamSetupName), name);
  SetParameter(kParamWireDiameter, diameter);
  // SaveSetup waits for the name inside this step: its ENTER comes from the queue.
  PutKey(12);
  SaveSetup(0);
}

// Two setups saved through the dialog, then powered off.
std::vector<uint16_t> TwoSetups() {
  return RunProgram({}, {{0, PowerKey},
                         {3000, [] { SaveNamedSetup("FIRST", 11); }},
                         {4000, [] { SaveNamedSetup("SECOND", 22); }},
                         {5000, PowerKey},
                         {9000, [] {}}});
}

// From the words `before`, switched on, a third setup saved with the power pulled after
// `limit` writes (negative: none pulled). Returns the words left and the writes asked for.
Cut SaveNewSetupWith(const std::vector<uint16_t>& before, int32_t limit) {
  Cut cut;
  cut.words = RunProgram(before, {{0, PowerKey},
                                  {3000, [&cut, limit] {
                                     SetNvWriteLimit(limit);
                                     SaveNamedSetup("THIRD", 33);
                                     cut.writes = NvWriteCount();
                                     SetNvWriteLimit(-1);
                                   }},
                                  {4000, [] {}}});
  return cut;
}

}  // namespace

TEST(PowerOffInjection, SavingANewSetupCutAfterEveryWrite) {
  const std::vector<uint16_t> before = TwoSetups();
  Slots old, after;
  RunProgram(before, {{0, PowerKey}, {3000, [&old] { old = CountedSetups(); }}});
  ASSERT_EQ(old.size(), 2u);
  const Cut whole = SaveNewSetupWith(before, -1);
  RunProgram(whole.words, {{0, PowerKey}, {3000, [&after] { after = CountedSetups(); }}});
  ASSERT_EQ(after.size(), 3u);
  ASSERT_TRUE(std::equal(old.begin(), old.end(), after.begin()));
  ASSERT_GT(whole.writes, 1);
  int rows = 0;
  for (int32_t limit = 0; limit <= whole.writes; ++limit) {
    const Cut cut = SaveNewSetupWith(before, limit);
    ASSERT_EQ(cut.writes, whole.writes) << "limit " << limit;
    // A start-up from the words alone: the two setups before whole, the third counted only
    // when every word of it is in its slot.
    Slots listed;
    std::string findings;
    RunProgram(cut.words, {{0, PowerKey},
                           {3000, [&listed] { listed = CountedSetups(); }},
                           {3500, PowerKey},
                           {8000, [&findings] { findings = NvWordsFindings(); }}});
    EXPECT_TRUE(listed == old || listed == after)
        << "power pulled after write " << limit << " of " << whole.writes << ", "
        << listed.size() << " counted";
    EXPECT_EQ(findings, "") << "power pulled after write " << limit << " of " << whole.writes;
    // No write keeps the two setups; every write gives the three.
    if (limit == 0) {
      EXPECT_TRUE(listed == old);
    }
    if (limit == whole.writes) {
      EXPECT_TRUE(listed == after);
    }
    ++rows;
  }
  std::printf("saving a new setup: %d writes, %d cuts\n", whole.writes, rows);
}
