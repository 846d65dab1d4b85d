// store_test_support.h: a fresh program run with the stores cleared, saving results through
// the SAVE RESULT dialog, and reading results back from the non-volatile words.
#pragma once

#include <string>
#include <vector>

#include "host/device_host.h"
#include "kernel/param_memory.h"
#include "meas/meas_record.h"
#include "memory/memory_state.h"
#include "memory/result_store.h"
#include "memory/setup_store.h"
#include "support/headless_fixture.h"

class StoreTest : public HeadlessTest {
 public:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(true);
    OpenSetupStore();
    ClearSetupStore(false);
    ClearResultStore(false);
  }

  static uint16_t Word(int32_t offset) { return NvWordsData()[offset]; }
  static uint32_t StoredStart(int i) {
    return Word(kResultHeaderOffset + 2 + 2 * i) |
           (static_cast<uint32_t>(Word(kResultHeaderOffset + 3 + 2 * i)) << 16);
  }
  static int StoredCount() { return Word(kResultHeaderOffset); }

  static void SetText(ParamId id, const char* text) {
    SetParameterText(id, text);
  }
  // A result of the type, its record marked so that it can be told apart.
  static void PrepareResult(MeasType type, float mark) {
    MeasRecord& r = CurrentMeasRecord();
    r.SetType(type);
    ResetMeasRecord();
    r.SetLoopRes(mark);
  }
  // SAVE RESULT with the name typed in RAM beforehand and ENTER; SaveResult's answer.
  int32_t SaveNamed(MeasType type, const char* name, float mark = 1.0f) {
    PrepareResult(type, mark);
    SetText(kParamResultName, name);
    PressKeys({"ENTER"});
    int32_t answer = -1;
    EXPECT_TRUE(RunScreen([&] { answer = SaveResult(0); }));
    return answer;
  }

  // The words of every listed result, as the header in the words says.
  static std::vector<std::vector<uint16_t>> ListedResults() {
    std::vector<std::vector<uint16_t>> results;
    for (int i = 0; i < StoredCount(); ++i) {
      std::vector<uint16_t> words;
      for (uint32_t o = StoredStart(i); o < StoredStart(i + 1); ++o) words.push_back(Word(o));
      results.push_back(words);
    }
    return results;
  }

  // The whole of the words, to be put back for the next trial.
  static std::vector<uint16_t> Snapshot() {
    return std::vector<uint16_t>(NvWordsData(), NvWordsData() + kNvWordCount);
  }
  static void PutBack(const std::vector<uint16_t>& words) {
    SetNvWriteLimit(-1);
    WriteNvWords(0, words.data(), kNvWordCount);
  }
  // A new start of the store: its RAM forgotten, the header read and checked again.
  static void Restart() {
    SetNvWriteLimit(-1);
    gMemoryFloor.resultStore = ResultStoreState{};
    CheckResultStore();
  }
};
