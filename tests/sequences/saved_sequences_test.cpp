// The test sequences' results and the cable temperature read back from the non-volatile words
// after a power cycle, with the runner scripts run whole in every offered language.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/param_memory.h"
#include "memory/result_store.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kLocales[] = {9, 25, 7, 16};

// A script of tests/e2e without its shots (the pictures are for people), its dump written to
// `dump` instead of the file it names, and `tail` added at its end.
std::string ScriptForDump(const char* name, const std::string& dump, const std::string& tail = "") {
  std::ifstream in(std::string(TRELAN_SOURCE_DIR) + "/tests/e2e/" + name);
  std::string line, text;
  while (std::getline(in, line)) {
    if (line.rfind("shot ", 0) == 0) continue;
    text += line.rfind("nvdump ", 0) == 0 ? "nvdump " + dump : line;
    text += "\n";
  }
  return text + tail;
}

std::vector<uint16_t> ReadDump(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<uint16_t> words(bytes.size() / 2);
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return words;
}

uint32_t StartOf(const std::vector<uint16_t>& nv, int i) {
  return nv[kResultHeaderOffset + 2 + 2 * i] |
         static_cast<uint32_t>(nv[kResultHeaderOffset + 3 + 2 * i]) << 16;
}

// The records of one stored result: their lengths and tags, walked from its start.
struct StoredRecord {
  uint32_t offset;
  uint16_t length;
  uint16_t tag;
};
std::vector<StoredRecord> RecordsOf(const std::vector<uint16_t>& nv, int i) {
  std::vector<StoredRecord> records;
  for (uint32_t o = StartOf(nv, i); o < StartOf(nv, i + 1) && nv[o] >= 2; o += nv[o])
    records.push_back({o, nv[o], static_cast<uint16_t>(nv[o + 1] & 0x7F)});
  return records;
}

void ExpectSequenceResults(const std::vector<uint16_t>& nv, int locale) {
  SCOPED_TRACE("locale " + std::to_string(locale));
  ASSERT_EQ(nv.size(), static_cast<size_t>(kNvWordCount));
  ASSERT_EQ(nv[kResultHeaderOffset], 3);
  EXPECT_EQ(StartOf(nv, 0), 2560u);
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
    const std::vector<StoredRecord> records = RecordsOf(nv, i);
    ASSERT_EQ(records.size(), expected[i].lengths.size());
    uint32_t total = 0;
    for (size_t k = 0; k < records.size(); ++k) {
      EXPECT_EQ(records[k].length, expected[i].lengths[k]) << "record " << k;
      EXPECT_EQ(records[k].tag, k == 0 ? 0x6E : 0x12) << "record " << k;
      total += records[k].length;
    }
    EXPECT_EQ(StartOf(nv, i + 1) - StartOf(nv, i), total);
    // MeasType, bytes 2-3 of the record: the data's word 1.
    EXPECT_EQ(static_cast<int16_t>(nv[records[1].offset + 3]), expected[i].type);
  }
  EXPECT_EQ(StartOf(nv, 3) - StartOf(nv, 2), 739u);

  // The survey table of the automatic run: steps 0-9 with automatic input, then the whole
  // table with protected input; the row after them ends the table. Each row is 15 words:
  // step and input mode (with the discharge and release bits) in word 0, the mode in the low
  // byte of word 1.
  const uint32_t table = RecordsOf(nv, 2)[3].offset + 2;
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
