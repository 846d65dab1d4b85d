// The monkey soak: streams drawn the same from the same seed, their scripts read back and
// replayed by the runner to the same words and page, the checks after power-off catching
// damaged words, and a short soak from a fixed seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/device_host.h"
#include "host/headless/script_runner.h"
#include "kernel/nv_map.h"
#include "kernel/param_memory.h"
#include "meas/calibration_block.h"
#include "memory/result_store.h"
#include "soak/nv_checks.h"
#include "soak/soak_run.h"
#include "soak/soak_stream.h"

namespace {

bool SameEvents(const std::vector<SoakEvent>& a, const std::vector<SoakEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || a[i].holdMs != b[i].holdMs || a[i].gapMs != b[i].gapMs)
      return false;
  }
  return true;
}

TEST(SoakStream, SameSeedSameEventsOtherChunkOthers) {
  std::vector<SoakEvent> a = MakeSoakStream(42, 3, 5000);
  EXPECT_TRUE(SameEvents(a, MakeSoakStream(42, 3, 5000)));
  EXPECT_FALSE(SameEvents(a, MakeSoakStream(42, 4, 5000)));
  EXPECT_FALSE(SameEvents(a, MakeSoakStream(43, 3, 5000)));
}

TEST(SoakStream, EveryKeyHoldsPowerAndGapsUpToSeconds) {
  std::vector<SoakEvent> events = MakeSoakStream(7, 0, 20000);
  ASSERT_EQ(events.size(), 20000u);
  EXPECT_EQ(events[0].key, 0);  // the first switches the instrument on
  std::vector<int> presses(17, 0);
  int holds = 0, power = 0, longGaps = 0, zeroGaps = 0;
  for (const SoakEvent& e : events) {
    ++presses[e.key];
    holds += e.holdMs > 0;
    power += e.key == 0;
    longGaps += e.gapMs >= 2000;
    zeroGaps += e.gapMs == 0;
    EXPECT_LE(e.gapMs, 4100u);
    EXPECT_LE(e.holdMs, 3000u);
  }
  // ESC at a third of the others' rate.
  for (int k = 1; k < 17; ++k) EXPECT_GT(presses[k], k == 8 ? 300 : 1000) << "key " << k;
  EXPECT_LT(presses[8], 600);
  EXPECT_GT(holds, 500);
  EXPECT_GT(power, 100);
  EXPECT_LT(power, 400);  // a low rate
  EXPECT_GT(longGaps, 200);
  EXPECT_GT(zeroGaps, 10);
}

TEST(SoakStream, ScriptReadsBackToTheSameEvents) {
  std::vector<SoakEvent> events = MakeSoakStream(11, 0, 3000);
  std::vector<SoakEvent> back;
  uint64_t tail = 0;
  int bad = 0;
  ASSERT_TRUE(ParseSoakScript(SoakScript(events, 65000, "a\nb"), &back, &tail, &bad)) << bad;
  EXPECT_TRUE(SameEvents(events, back));
  EXPECT_EQ(tail, 65000u);
  EXPECT_FALSE(ParseSoakScript("key POWER\nexpect MAIN MENU\n", &back, &tail, &bad));
  EXPECT_EQ(bad, 2);
}

// The script of a stream, run by the runner, ends with the same words and the same page as
// the soak's own run of the stream: a cut-down script reproduces what the soak saw.
TEST(SoakRun, RunnerReplaysTheScriptToTheSameState) {
  std::vector<SoakEvent> events = MakeSoakStream(5, 0, 1500);
  SoakRunOptions options;
  options.tailMs = 3000;
  SoakResult result = RunSoakEvents(events, options);
  ASSERT_EQ(result.verdict, SoakVerdict::Passed) << result.message;
  EXPECT_EQ(result.events, events.size());
  EXPECT_GT(result.powerOffs, 0u);
  std::vector<uint16_t> words(NvWordsData(), NvWordsData() + kNvResultArea.end());
  std::vector<uint32_t> cells(FrameCells(), FrameCells() + kScreenWidth * kScreenHeight);

  RunnerOptions runner;
  runner.watchdogMs = 0;
  std::string errors;
  ASSERT_EQ(RunScriptText(SoakScript(events, 3000, ""), runner, &errors), kRunDone) << errors;
  EXPECT_TRUE(words == std::vector<uint16_t>(NvWordsData(), NvWordsData() + words.size()));
  EXPECT_TRUE(cells == std::vector<uint32_t>(FrameCells(), FrameCells() + cells.size()));
}

// Words as a power-off leaves them, then one damage each; the checks name it.
struct Damage {
  const char* name;
  int32_t word;  // -1: the working slot's LANGUAGE word
  uint16_t value;
  const char* finding;
};
constexpr Damage kDamages[] = {
    {"build stamp", kNvBuildStamp.first, 0x2020, "build stamp differs"},
    {"setup count above the slots", kNvSetupCount.first, 45, "setup count 45 outside 0..44"},
    {"setup count negative", kNvSetupCount.first, 0xFFFF, "setup count -1"},
    {"calibration mark", kNvCalibrationBlock.first, 21929, "lacks its mark"},
    {"language not a choice", -1, 999, "working slot word"},
    {"result count", kResultHeaderOffset, 201, "result count 201 above 200"},
    {"first result start", kResultHeaderOffset + 2, 2561, "the first result starts at 2561"},
    {"a result listed", kResultHeaderOffset, 1, "result 0 of 1: starts 2560, ends"},
};

TEST(NvChecks, PassUntouchedWordsAndNameEachDamage) {
  const std::vector<SoakEvent> onOff = {{0, 0, 3000}, {0, 0, 3000}};
  SoakRunOptions options;
  SoakResult result = RunSoakEvents(onOff, options);
  ASSERT_EQ(result.verdict, SoakVerdict::Passed) << result.message;
  ASSERT_EQ(result.powerOffs, 1u);
  std::vector<uint16_t> sound(NvWordsData(), NvWordsData() + kNvTotalWords);
  EXPECT_EQ(NvWordsFindingsInCopy(), "");
  EXPECT_EQ(NvWordsFindings(), "");
  // Word 35 of the working slot is LANGUAGE.
  int32_t language = SlotOffset(WorkingSlot()) + 35;
  for (const Damage& d : kDamages) {
    WriteNvWords(0, sound.data(), kNvTotalWords);
    uint16_t value = d.value;
    WriteNvWords(d.word >= 0 ? d.word : language, &value, 1);
    std::string inCopy = NvWordsFindingsInCopy();
    EXPECT_NE(inCopy.find(d.finding), std::string::npos) << d.name << ":\n" << inCopy;
    // The copy left this program's words alone.
    EXPECT_EQ(ReadNvWord(d.word >= 0 ? d.word : language), static_cast<int16_t>(value)) << d.name;
  }
}

// The suite's short soak: a few thousand keys from a fixed seed.
TEST(SoakRun, ShortSoakFromAFixedSeed) {
  constexpr uint64_t kSeed = 20261219;
  for (uint32_t chunk = 0; chunk < 2; ++chunk) {
    std::vector<SoakEvent> events = MakeSoakStream(kSeed, chunk, 2500);
    SoakRunOptions options;
    options.tailMs = 5000;
    SoakResult result = RunSoakEvents(events, options);
    EXPECT_EQ(result.verdict, SoakVerdict::Passed)
        << "seed " << kSeed << " run " << chunk << " event " << result.events << ": "
        << result.message;
    EXPECT_EQ(result.events, events.size());
    EXPECT_GT(result.powerOffs, 5u);
  }
}

}  // namespace
