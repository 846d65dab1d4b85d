// The result store read from the non-volatile words: record lengths and offsets, the full
// store, delete moves, the start-up check against damaged words, and power failures at every
// write of a save and of a delete.
#include "memory/result_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "kernel/param_records.h"
#include "meas/demo_results.h"
#include "meas/result_screen.h"
#include "memory/store_test_support.h"
#include "settings/device_info.h"
#include "support/page_checks.h"

namespace {

using ResultStoreTest = StoreTest;

TEST_F(ResultStoreTest, FirstSaveAfterClearingLaysOutParametersRecordAndShortSnapshot) {
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_EQ(StoredStart(0), 2560u);
  ASSERT_EQ(SaveNamed(kMeasVoltage, "V1"), 2);
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(Word(513), 0);  // pending
  EXPECT_EQ(StoredStart(1), 2887u);
  EXPECT_EQ(Word(2560), 150);
  EXPECT_EQ(Word(2561), 0x6E);
  EXPECT_EQ(Word(2710), 173);
  EXPECT_EQ(Word(2711), 0x12);
  EXPECT_EQ(Word(2883), 4);
  EXPECT_EQ(Word(2884), 0x12);
  // The record word for word, byte 2k in the low half of data word k.
  const MeasRecord& r = CurrentMeasRecord();
  EXPECT_EQ(Word(2712), LoadLeU16(r.bytes));
  EXPECT_EQ(Word(2712 + MeasRecord::kLoopRes / 2), LoadLeU16(r.bytes + MeasRecord::kLoopRes));
  // The first item of the parameters is RESULT NAME (StoredCode 1, eight words, "V1").
  EXPECT_EQ(Word(2562), 1);
  EXPECT_EQ(Word(2563), 8);
  EXPECT_EQ(Word(2564), 'V' | ('1' << 8));
  // MEASURING MODE was stamped from the type before the parameters were written.
  EXPECT_EQ(GetParameter(kParamMeasuringMode), 4u);
}

TEST_F(ResultStoreTest, SnapshotRecordLengthFollowsKindAndKindOfSave) {
  struct Case {
    MeasType type;
    uint16_t kind;
    int32_t autoSave;
    uint32_t words;  // of the whole result
  };
  const Case cases[] = {
      {kMeasResistance2Wire, CableSnapshot::kKindNone, 0, 150 + 173 + 4},
      {kMeasResistance2Wire, CableSnapshot::kKindNone, 1, 150 + 173 + 153},
      {kMeasMurray, CableSnapshot::kKindLoaded, 0, 150 + 173 + 153},
      {kMeasSurvey, CableSnapshot::kKindLoaded, 1, 150 + 101 + 4 + 484},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ClearResultStore(false);
    PrepareResult(c.type, 2.0f);
    CurrentCableSnapshot().SetKind(c.kind);
    if (c.autoSave == 0) {
      PressKeys({"ENTER"});
      RunScreen([] { EXPECT_EQ(SaveResult(0), 2); });
      EXPECT_EQ(StoredCount(), 1);
    } else {
      EXPECT_EQ(SaveResult(1), 2);
      EXPECT_EQ(StoredCount(), 0);  // a pre-save is never counted
    }
    EXPECT_EQ(StoredStart(1) - StoredStart(0), c.words);
  }
}

TEST_F(ResultStoreTest, SurveyResultSpans739WordsWithItsTable) {
  PrepareResult(kMeasSurvey, 3.0f);
  CurrentSurveyTable().SetFinalValue(42.5f);
  PressKeys({"ENTER"});
  RunScreen([] { EXPECT_EQ(SaveResult(0), 2); });
  ASSERT_EQ(StoredStart(1), 2560u + 739u);
  EXPECT_EQ(Word(2560 + 150), 101);
  EXPECT_EQ(Word(2560 + 251), 4);
  EXPECT_EQ(Word(2560 + 255), 484);
  const uint32_t finalValue = 2560 + 255 + 2 + SurveyTable::kFinalValue / 2;
  EXPECT_EQ(Word(static_cast<int32_t>(finalValue)),
            LoadLeU16(CurrentSurveyTable().bytes + SurveyTable::kFinalValue));
  EXPECT_EQ(GetParameter(kParamMeasuringMode), 837u);
}

TEST_F(ResultStoreTest, EscInTheNameEntrySavesNothing) {
  PrepareResult(kMeasVoltage, 1.0f);
  PressKeys({"ESC"});
  RunScreen([] { EXPECT_EQ(SaveResult(0), 0); });
  EXPECT_EQ(StoredCount(), 0);
}

// The dialog is a page of its own: nothing of the result page it was opened from stays, in
// the parts it does not draw either (the result is drawn over a marked page, so that what it
// leaves undrawn shows as well).
TEST_F(ResultStoreTest, SaveResultDialogLeavesNothingOfTheResultPage) {
  MarkPage();
  FillDemoRecord(kMeasResistance2Wire);
  ShowResult(kResultDrawOnly);
  ASSERT_NE(MarkedPixels(), "");
  std::string marked = "not looked at";
  bool pageGone = false;
  Probe(host_->Now() + 300, [&] {
    marked = MarkedPixels();
    pageGone = !trace_.Contains("135.7");
  });
  Key(host_->Now() + 500, "ESC");
  RunScreen([] { EXPECT_EQ(SaveResult(0), 0); });
  EXPECT_EQ(marked, "");
  EXPECT_TRUE(pageGone) << "the result's values are still on the page";
}

TEST_F(ResultStoreTest, OpeningAStoredResultBringsBackItsParametersAndRecord) {
  SetText(kParamOperatorName, "ANNA");
  SetText(kParamNotes, "FAR END OPEN");
  SetParameter(kParamCableTemperature, 150);
  ASSERT_EQ(SaveNamed(kMeasVoltage, "V1", 7.5f), 2);
  const uint32_t stamp = GetParameter(kParamResultTime);
  ASSERT_EQ(SaveNamed(kMeasResistance2Wire, "R2", 9.0f), 2);
  SetText(kParamOperatorName, "BEN");
  SetText(kParamNotes, "");
  SetParameter(kParamCableTemperature, 200);
  ASSERT_TRUE(LoadStoredResult(0));
  EXPECT_EQ(GetParameter(kParamMeasuringMode), 4u);
  EXPECT_STREQ(ParameterText(kParamResultName), "V1");
  EXPECT_STREQ(ParameterText(kParamOperatorName), "ANNA");
  EXPECT_STREQ(ParameterText(kParamNotes), "FAR END OPEN");
  EXPECT_EQ(GetParameter(kParamResultTime), stamp);
  EXPECT_EQ(GetParameterFixed16(kParamCableTemperature), 150);
  EXPECT_EQ(CurrentMeasRecord().Type(), kMeasVoltage);
  EXPECT_EQ(CurrentMeasRecord().LoopRes(), 7.5f);
  EXPECT_EQ(CurrentResult(), 0u);
  ASSERT_TRUE(LoadStoredResult(1));
  EXPECT_EQ(CurrentMeasRecord().Type(), kMeasResistance2Wire);
  EXPECT_FALSE(LoadStoredResult(2));
}

TEST_F(ResultStoreTest, DeletingTheFirstOfThreeMovesTheOthersDown) {
  ASSERT_EQ(SaveNamed(kMeasVoltage, "A"), 2);
  CurrentCableSnapshot().SetKind(CableSnapshot::kKindLoaded);  // result 1 is longer
  ASSERT_EQ(SaveNamed(kMeasMurray, "B"), 2);
  CurrentCableSnapshot().SetKind(CableSnapshot::kKindNone);
  ASSERT_EQ(SaveNamed(kMeasInsulation, "C"), 2);
  const auto before = ListedResults();
  const uint32_t len0 = StoredStart(1) - StoredStart(0);
  const uint32_t start1 = StoredStart(1), start2 = StoredStart(2), end = StoredStart(3);
  SetCurrentResult(0);
  ASSERT_TRUE(DeleteResult(false));
  EXPECT_EQ(StoredCount(), 2);
  EXPECT_EQ(StoredStart(0), 2560u);
  EXPECT_EQ(StoredStart(1), start2 - len0);
  EXPECT_EQ(StoredStart(2), end - len0);
  EXPECT_EQ(start1, 2560u + len0);
  const auto after = ListedResults();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], before[1]);
  EXPECT_EQ(after[1], before[2]);
  EXPECT_EQ(Word(kDeleteJournalOffset), 0);  // the journal is closed
}

TEST_F(ResultStoreTest, DeletingTheLastOnlyLowersTheCount) {
  ASSERT_EQ(SaveNamed(kMeasVoltage, "A"), 2);
  ASSERT_EQ(SaveNamed(kMeasVoltage, "B"), 2);
  const auto words = Snapshot();
  SetCurrentResult(1);
  ASSERT_TRUE(DeleteResult(false));
  EXPECT_EQ(StoredCount(), 1);
  for (int32_t o = kResultAreaStart; o < kResultAreaEnd; ++o) ASSERT_EQ(Word(o), words[o]) << o;
  SetCurrentResult(1);
  EXPECT_FALSE(DeleteResult(false));  // at or beyond count: nothing
  EXPECT_EQ(StoredCount(), 1);
}

// 200 of the shortest sound results (a parameter record and a data record, 4 words each):
// real results are longer, and 200 of them would not fit the area.
void WriteTwoHundredShortResults() {
  uint16_t header[kResultHeaderWords] = {kMaxResults, 0};
  const uint16_t result[4] = {2, 0x6E, 2, 0x12};
  for (int i = 0; i <= kMaxResults; ++i) {
    const uint32_t start = 2560 + 4 * static_cast<uint32_t>(i);
    header[2 + 2 * i] = static_cast<uint16_t>(start);
    if (i < kMaxResults) WriteNvWords(static_cast<int32_t>(start), result, 4);
  }
  WriteNvWords(kResultHeaderOffset, header, kResultHeaderWords);
}

TEST_F(ResultStoreTest, AFullStoreRefusesTheNextResult) {
  WriteTwoHundredShortResults();
  Restart();
  ASSERT_EQ(StoredCount(), 200);
  const auto words = Snapshot();
  PrepareResult(kMeasVoltage, 1.0f);
  PressKeys({"F3"});  // "Start test anyway?" YES
  RunScreen([] { EXPECT_EQ(SaveResult(1), 1); });
  EXPECT_NE(trace_.Format().find("Start test anyway?"), std::string::npos);
  PressKeys({"F4"});
  RunScreen([] { EXPECT_EQ(SaveResult(1), 0); });
  PressKeys({"ENTER", "ESC"});  // the name, then the message window
  RunScreen([] { EXPECT_EQ(SaveResult(0), 0); });
  EXPECT_NE(trace_.Format().find("RESULT MEMORY FULL"), std::string::npos);
  EXPECT_EQ(StoredCount(), 200);
  EXPECT_EQ(Snapshot(), words);
}

// Makes `result` the store's only result, placed so that it ends at `end`: parameter records
// of filler before it stretch result 0 from the area's start.
void PlaceOnlyResultEndingAt(const std::vector<uint16_t>& result, uint32_t end) {
  const auto len = static_cast<uint32_t>(result.size());
  const uint32_t begin = end - len;
  uint32_t o = kResultAreaStart;
  std::vector<uint16_t> filler(kRecordBufferWords, 0);
  filler[1] = 0x6E;
  while (o + kRecordBufferWords <= begin) {
    filler[0] = kRecordBufferWords;
    WriteNvWords(static_cast<int32_t>(o), filler.data(), kRecordBufferWords);
    o += kRecordBufferWords;
  }
  ASSERT_NE(begin - o, 1u) << "no record is one word long";
  filler[0] = static_cast<uint16_t>(begin - o);
  if (begin > o) WriteNvWords(static_cast<int32_t>(o), filler.data(), static_cast<int32_t>(begin - o));
  WriteNvWords(static_cast<int32_t>(begin), result.data(), static_cast<int32_t>(len));
  uint16_t header[kResultHeaderWords] = {1, 0, static_cast<uint16_t>(kResultAreaStart), 0};
  header[4] = static_cast<uint16_t>(end);
  header[5] = static_cast<uint16_t>(end >> 16);
  WriteNvWords(kResultHeaderOffset, header, kResultHeaderWords);
}

TEST_F(ResultStoreTest, ARecordThatWouldPassTheAreaEndIsNotCounted) {
  // One result near the end of the area: the next one does not fit.
  ASSERT_EQ(SaveNamed(kMeasVoltage, "A"), 2);
  const uint32_t end = kResultAreaEnd - 400 + StoredStart(1) - StoredStart(0);
  PlaceOnlyResultEndingAt(ListedResults()[0], end);
  Restart();
  ASSERT_EQ(StoredCount(), 1);
  PrepareResult(kMeasVoltage, 1.0f);
  PressKeys({"ENTER", "ESC"});
  RunScreen([] { EXPECT_EQ(SaveResult(0), 0); });
  EXPECT_NE(trace_.Format().find("cannot be saved"), std::string::npos);
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(StoredStart(1), end);
}

// A result that fills the area to its very last word is saved, survives the start-up check and
// opens; one word less room and it is refused.
TEST_F(ResultStoreTest, AResultEndingExactlyAtTheAreaEndFits) {
  ASSERT_EQ(SaveNamed(kMeasVoltage, "A"), 2);
  ASSERT_EQ(SaveNamed(kMeasVoltage, "B", 7.0f), 2);
  const std::vector<uint16_t> first = ListedResults()[0];
  const uint32_t needed = StoredStart(2) - StoredStart(1);
  struct Case {
    uint32_t room;
    bool fits;
  };
  for (const Case& c : {Case{needed, true}, Case{needed - 1, false}}) {
    SCOPED_TRACE(c.room);
    PlaceOnlyResultEndingAt(first, kResultAreaEnd - c.room);
    Restart();
    ASSERT_EQ(StoredCount(), 1);
    PrepareResult(kMeasVoltage, 7.0f);
    CurrentCableSnapshot().SetVersion(2);  // in the last record, the area's last words
    SetText(kParamResultName, "B");
    PressKeys({"ENTER", "ESC"});  // the name; the message window when it is refused
    int32_t answer = -1;
    ASSERT_TRUE(RunScreen([&] { answer = SaveResult(0); }));
    while (KeyAvailable()) GetKey();
    EXPECT_EQ(answer, c.fits ? 2 : 0);
    EXPECT_EQ(StoredCount(), c.fits ? 2 : 1);
    if (!c.fits) continue;
    EXPECT_EQ(StoredStart(2), static_cast<uint32_t>(kResultAreaEnd));
    Restart();
    EXPECT_EQ(StoredCount(), 2) << "the start-up check keeps it";
    CurrentMeasRecord().SetLoopRes(0.0f);
    CurrentCableSnapshot().SetVersion(0);
    ASSERT_TRUE(LoadStoredResult(1));
    EXPECT_EQ(CurrentMeasRecord().LoopRes(), 7.0f);
    EXPECT_EQ(CurrentCableSnapshot().Version(), 2) << "its last record was read";
  }
}

// --- The start-up check.

// Every listed result must walk: lengths 2..512, parameters first, then data, ending on the
// next start; and opening it must not read outside it.
void ExpectListedResultsParse(const char* label) {
  const uint16_t* w = NvWordsData();
  const int count = w[kResultHeaderOffset];
  ASSERT_LE(count, kMaxResults) << label;
  uint32_t o = 2560;
  for (int i = 0; i < count; ++i) {
    const uint32_t s = w[kResultHeaderOffset + 2 + 2 * i] |
                       (static_cast<uint32_t>(w[kResultHeaderOffset + 3 + 2 * i]) << 16);
    const uint32_t e = w[kResultHeaderOffset + 4 + 2 * i] |
                       (static_cast<uint32_t>(w[kResultHeaderOffset + 5 + 2 * i]) << 16);
    ASSERT_EQ(s, o) << label << " result " << i;
    ASSERT_LE(e, 65536u) << label;
    ASSERT_EQ(w[s + 1] & 0x7F, 0x6E) << label << " result " << i;
    bool data = false;
    while (o < e) {
      const uint16_t len = w[o];
      ASSERT_GE(len, 2) << label;
      ASSERT_LE(len, 512) << label;
      if ((w[o + 1] & 0x7F) == 0x12) data = true;
      o += len;
    }
    ASSERT_EQ(o, e) << label;
    ASSERT_TRUE(data) << label;
    ASSERT_TRUE(LoadStoredResult(i)) << label;
  }
}

TEST_F(ResultStoreTest, StartUpCheckRepairsDamagedHeadersAndRecords) {
  ASSERT_EQ(SaveNamed(kMeasVoltage, "A"), 2);
  ASSERT_EQ(SaveNamed(kMeasInsulation, "B"), 2);
  ASSERT_EQ(SaveNamed(kMeasVoltage, "C"), 2);
  const auto good = Snapshot();
  const uint32_t s1 = StoredStart(1), s2 = StoredStart(2);
  struct Damage {
    const char* what;
    int32_t offset;
    uint16_t value;
    int count;  // after the check
  };
  const Damage cases[] = {
      {"count above 200", 512, 201, 0},
      {"first start not 2560", 514, 2561, 0},
      {"start[1] past 65536", 517, 2, 0},
      {"start[2] not after start[1]", 518, static_cast<uint16_t>(s1), 1},
      {"a record length of 1 in result 1", static_cast<int32_t>(s1), 1, 1},
      {"a record length of 513 in result 2", static_cast<int32_t>(s2), 513, 2},
      {"a record that overruns result 0", 2560 + 150, 200, 0},
      {"result 1 begins with data", static_cast<int32_t>(s1) + 1, 0x12, 1},
      {"an unknown tag in result 2", static_cast<int32_t>(s2) + 151, 0x33, 2},
      {"count 4 over three results", 512, 4, 3},
      {"bit 7 of a tag is ignored", 2561, 0xEE, 3},
  };
  for (const Damage& d : cases) {
    PutBack(good);
    WriteNvWords(d.offset, &d.value, 1);
    Restart();
    EXPECT_EQ(StoredCount(), d.count) << d.what;
    EXPECT_EQ(StoredStart(0), 2560u) << d.what;
    ExpectListedResultsParse(d.what);
  }
  // pending set with a sound extra result: the check leaves the header alone.
  PutBack(good);
  const uint16_t two[2] = {2, 1};
  WriteNvWords(512, two, 2);
  Restart();
  EXPECT_EQ(StoredCount(), 2);
  EXPECT_EQ(Word(513), 1);
}

TEST_F(ResultStoreTest, RandomWordsNeverCrashTheCheckNorListWhatDoesNotParse) {
  ASSERT_EQ(SaveNamed(kMeasVoltage, "A"), 2);
  ASSERT_EQ(SaveNamed(kMeasSurvey, "B"), 2);
  ASSERT_EQ(SaveNamed(kMeasVoltage, "C"), 2);
  const auto good = Snapshot();
  const uint32_t end = StoredStart(3);
  std::mt19937 random(1234);
  for (int trial = 0; trial < 300; ++trial) {
    PutBack(good);
    const int hits = 1 + static_cast<int>(random() % 8);
    for (int k = 0; k < hits; ++k) {
      // Header words, record words, or (every fifth trial) the whole header at random.
      const bool header = random() % 2 == 0;
      const int32_t offset = header ? 512 + static_cast<int32_t>(random() % 12)
                                    : 2560 + static_cast<int32_t>(random() % (end - 2560));
      const uint16_t value = random() % 3 == 0 ? static_cast<uint16_t>(random() % 600)
                                               : static_cast<uint16_t>(random());
      WriteNvWords(offset, &value, 1);
    }
    if (trial % 5 == 0) {
      uint16_t junk[kResultHeaderWords];
      for (uint16_t& v : junk) v = static_cast<uint16_t>(random());
      junk[0] %= 4;
      junk[2] = 2560;
      junk[3] = 0;
      WriteNvWords(kResultHeaderOffset, junk, kResultHeaderWords);
    }
    Restart();
    ExpectListedResultsParse(("trial " + std::to_string(trial)).c_str());
  }
}

// --- Power failures.

// Runs op on the store held in `words` with the power failing after each number of writes
// in turn, restarts, and checks the results listed then with `allowed`.
template <typename Op, typename Allowed>
void PowerOffAtEveryWrite(const std::vector<uint16_t>& words, Op op, Allowed allowed) {
  StoreTest::PutBack(words);
  StoreTest::Restart();
  SetNvWriteLimit(-1);
  op();
  const int32_t writes = NvWriteCount();
  ASSERT_GT(writes, 0);
  for (int32_t n = 0; n <= writes; ++n) {
    StoreTest::PutBack(words);
    StoreTest::Restart();
    SetNvWriteLimit(n);
    op();
    StoreTest::Restart();
    const auto listed = StoreTest::ListedResults();
    EXPECT_TRUE(allowed(listed)) << "power off after write " << n << " of " << writes << ": "
                                 << listed.size() << " listed";
    ExpectListedResultsParse("after the power failure");
    // A second start-up changes nothing more.
    StoreTest::Restart();
    EXPECT_EQ(StoreTest::ListedResults(), listed) << n;
  }
}

TEST_F(ResultStoreTest, PowerFailureDuringADeleteLosesNothingElse) {
  ASSERT_EQ(SaveNamed(kMeasVoltage, "A"), 2);
  CurrentCableSnapshot().SetKind(CableSnapshot::kKindLoaded);
  ASSERT_EQ(SaveNamed(kMeasMurray, "B"), 2);  // longer than A: moved in several pieces
  CurrentCableSnapshot().SetKind(CableSnapshot::kKindNone);
  ASSERT_EQ(SaveNamed(kMeasSurvey, "C"), 2);
  ASSERT_EQ(SaveNamed(kMeasVoltage, "D"), 2);
  const auto words = Snapshot();
  const auto before = ListedResults();
  for (uint32_t c = 0; c < before.size(); ++c) {
    SCOPED_TRACE(c);
    auto after = before;
    after.erase(after.begin() + c);
    PowerOffAtEveryWrite(
        words,
        [c] {
          SetCurrentResult(c);
          DeleteResult(false);
        },
        [&](const auto& listed) { return listed == before || listed == after; });
  }
}

TEST_F(ResultStoreTest, PowerFailureDuringASaveListsNoHalfResult) {
  ASSERT_EQ(SaveNamed(kMeasVoltage, "A"), 2);
  ASSERT_EQ(SaveNamed(kMeasInsulation, "B"), 2);
  const auto words = Snapshot();
  const auto before = ListedResults();
  // Either nothing new is listed, or the whole new result: the old ones and then a survey
  // result of 739 words that carries the record just measured.
  PowerOffAtEveryWrite(
      words, [this] { SaveNamed(kMeasSurvey, "C", 5.0f); },
      [&](const auto& listed) {
        if (listed == before) return true;
        if (listed.size() != 3 || listed[0] != before[0] || listed[1] != before[1]) return false;
        const auto& c = listed[2];
        if (c.size() != 739u) return false;
        std::vector<uint16_t> record(198 / 2);  // the survey keeps the first 198 bytes
        BytesToWords(record.data(), CurrentMeasRecord().bytes, 198);
        return std::equal(record.begin(), record.end(), c.begin() + 150 + 2);
      });
}

// The serial number and version are copied into their parameters cut to the rows' fields,
// which need not be as long as the device information's.
TEST_F(ResultStoreTest, SavedSerialNumberFollowsTheLengthOfItsField) {
  LoadDeviceInfoDefaults();  // serial number 1234567890
  constexpr uint32_t kSerial[] = {375, 0};
  ApplyToParameters(kSerial, -1, -1, 4, 6);
  ASSERT_EQ(SaveNamed(kMeasVoltage, "S"), 2);
  // The parameters record's items: the code, the word count, the words.
  auto storedText = [](ParamId id) {
    const uint32_t begin = StoredStart(0);
    for (uint32_t o = begin + kParamRecordHeaderWords; o + 2 <= begin + Word(begin);
         o += 2 + Word(o + 1)) {
      if (Word(o) != IdToStoredCode(id)) continue;
      std::string text;
      for (uint32_t k = 0; k < Word(o + 1); ++k) {
        text += static_cast<char>(Word(o + 2 + k) & 0xFF);
        text += static_cast<char>(Word(o + 2 + k) >> 8);
      }
      return text;
    }
    return std::string("(not stored)");
  };
  EXPECT_EQ(storedText(375), std::string("12345\0", 6));
  EXPECT_EQ(storedText(376), std::string("0.01\0\0\0\0\0\0\0\0\0\0\0\0", 16));
}

TEST_F(ResultStoreTest, PreSaveThenPowerOffLeavesNothingListed) {
  ASSERT_EQ(SaveNamed(kMeasVoltage, "A"), 2);
  const auto before = ListedResults();
  PrepareResult(kMeasInsulation, 1.0f);
  EXPECT_EQ(SaveResult(1), 2);
  Restart();
  EXPECT_EQ(ListedResults(), before);
}

}  // namespace
