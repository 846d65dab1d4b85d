// The test sequences' results and the cable temperature read back from the non-volatile words
// after a power cycle, with the runner scripts run whole in every offered language.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kernel/param_memory.h"
#include "memory/result_store.h"
#include "support/headless_fixture.h"
#include "support/nv_dump.h"

namespace {

constexpr int kLocales[] = {9, 25, 7, 16};

void ExpectSequenceResults(const std::vector<uint16_t>& nv, int locale) {
  SCOPED_TRACE("locale " + std::to_string(locale));
  ASSERT_EQ(nv.size(), static_cast<size_t>(kNvWordCount));
  ASSERT_EQ(nv[kResultHeaderOffset], 3);
  EXPECT_EQ(DumpedStart(nv, 0), 2560u);
  // Quick test, quality test: the parameters, the whole record and the snapshot's head.
  struct Expected {
    int16_t type;
    std::vector<uint16_t> lengths;
  };
  const Expected expected[] = {
      {102, {150, 173, 4}},
      {103, {150, 173, 4}},
      {121, {150, 101, 4, 484}},  // the survey: the record's head and the survey table
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("result " + std::to_string(i));
    const std::vector<DumpedRecord> records = DumpedRecords(nv, i);
    ASSERT_EQ(records.size(), expected[i].lengths.size());
    uint32_t total = 0;
    for (size_t k = 0; k < records.size(); ++k) {
      EXPECT_EQ(records[k].length, expected[i].lengths[k]) << "record " << k;
      EXPECT_EQ(records[k].tag, k == 0 ? 0x6E : 0x12) << "record " << k;
      total += records[k].length;
    }
    EXPECT_EQ(DumpedStart(nv, i + 1) - DumpedStart(nv, i), total);
    EXPECT_EQ(DumpedType(nv, i), expected[i].type);
  }
  EXPECT_EQ(DumpedStart(nv, 3) - DumpedStart(nv, 2), 739u);

  // The survey table of the automatic run: steps 0-9 with automatic input, then the whole
  // table with protected input; the row after them ends the table. Each row is 15 words:
  // step and input mode (with the discharge and release bits) in word 0, the mode in the low
  // byte of word 1.
  const uint32_t table = DumpedRecords(nv, 2)[3].offset + 2;
  constexpr uint8_t kModes[15] = {53, 54, 2, 3, 4, 61, 55, 53, 54, 62, 63, 53, 54, 59, 60};
  constexpr uint8_t kStepBits[15] = {48, 0, 16, 0, 0, 0, 0, 48, 0, 16, 0, 0, 0, 48, 0};
  for (int row = 0; row < 25; ++row) {
    const int step = row < 10 ? row : row - 10;
    const uint16_t head = nv[table + 15 * row];
    EXPECT_EQ(head & 0xFF, step) << "row " << row;
    EXPECT_EQ(head >> 8, (row < 10 ? 1 : 4) | kStepBits[step]) << "row " << row;
    EXPECT_EQ(nv[table + 15 * row + 1] & 0xFF, kModes[step]) << "row " << row;
  }
  EXPECT_EQ(nv[table + 15 * 25 + 1] & 0xFF, 0);
}

TEST(SavedSequences, EachSurvivesAPowerCycleAndReopensInEveryLanguage) {
  for (int locale : kLocales) {
    const std::string dump = testing::TempDir() + "saved_sequences_" + std::to_string(locale) + ".nv";
    std::remove(dump.c_str());
    RunnerOptions options;
    options.localeId = locale;
    std::string errors;
    EXPECT_EQ(RunScript(ScriptForDump("saved_sequences.script", dump), &errors, options), kRunDone)
        << "locale " << locale << ": " << errors;
    ExpectSequenceResults(ReadDump(dump), locale);
    std::remove(dump.c_str());
  }
}

TEST(SavedSequences, CableTemperatureCopyIsInTheWorkingSlotAfterAPowerCycle) {
  const std::string dump = testing::TempDir() + "cable_temperature.nv";
  std::remove(dump.c_str());
  // The temperature script (F3 copies 6.0 C), then back to the main menu, off and on again.
  const std::string script =
      ScriptForDump("cable_temperature.script", dump,
                    "key ESC ESC\nwait 500\nkey POWER\nwait 3000\nkey POWER\nwait 1500\nnvdump " +
                        dump + "\n");
  std::string errors;
  ASSERT_EQ(RunScript(script, &errors), kRunDone) << errors;
  const std::vector<uint16_t> nv = ReadDump(dump);
  ASSERT_EQ(nv.size(), static_cast<size_t>(kNvWordCount));
  // CABLE TEMPERATURE is word 65 of the working slot (0.1 C; 80 by default).
  const int32_t slot = SlotOffset(WorkingSlot());
  EXPECT_EQ(slot, 2388);
  EXPECT_EQ(nv[static_cast<size_t>(slot) + 65], 60);
  std::remove(dump.c_str());
}

}  // namespace
