// Tagged parameter records: the item layout, the resumable write into a full buffer, and a
// read that translates choices, skips what does not fit and re-validates.
#include "kernel/param_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/program_state.h"

namespace {

class ParamRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    LoadParameters(false);
  }
  // The StoredCodes of a record's items, in order.
  static std::vector<uint32_t> ItemCodes(const uint16_t* record) {
    std::vector<uint32_t> codes;
    for (int k = 2; k < record[0]; k += 2 + record[k + 1]) codes.push_back(record[k]);
    return codes;
  }
};

constexpr uint32_t kNoSetupItems[] = {5, 6, 938, 0};
const std::vector<uint32_t> kResultItems = {1,   2,   4,   10,  941, 953, 955,  964,
                                            791, 965, 966, 963, 219, 463, 1071, 1074};

TEST_F(ParamRecordsTest, AllResultParametersFitOneRecord) {
  uint16_t record[512] = {};
  EXPECT_EQ(WriteParamRecord(record, 512, nullptr, kNoSetupItems, 0), 0);
  EXPECT_EQ(record[0], 150);
  EXPECT_EQ(record[1], 0x6E);
  EXPECT_EQ(ItemCodes(record), kResultItems);
}

TEST_F(ParamRecordsTest, AFullBufferResumesAtTheItemThatDidNotFit) {
  uint16_t first[100] = {};
  EXPECT_EQ(WriteParamRecord(first, 100, nullptr, kNoSetupItems, 0), 43);
  EXPECT_EQ(first[0], 64);
  EXPECT_EQ(ItemCodes(first), std::vector<uint32_t>(kResultItems.begin(), kResultItems.end() - 3));
  uint16_t second[100] = {};
  EXPECT_EQ(WriteParamRecord(second, 100, nullptr, kNoSetupItems, 43), 0);
  EXPECT_EQ(second[0], 88);
  EXPECT_EQ(ItemCodes(second), (std::vector<uint32_t>{463, 1071, 1074}));
}

TEST_F(ParamRecordsTest, ItemsCarryTheirValueInTheRecordsOwnOrder) {
  std::strcpy(ParameterText(267), "ABC");
  SetParameter(297, 0x12345678);
  SetParameter(2, 1024);
  SetParameter(153, static_cast<uint32_t>(-55));
  SetParameter(159, 185000);
  constexpr uint32_t kCodes[] = {1, 2, 10, 955, 965, 966, 0};
  uint16_t record[64] = {};
  EXPECT_EQ(WriteParamRecord(record, 64, kCodes, nullptr, 0), 0);
  // clang-format off
  const std::vector<uint16_t> want = {
      2 + 10 + 4 + 3 + 3 + 4 + 3, 0x6E,
      1,   8, 'A' | ('B' << 8), 'C', 0, 0, 0, 0, 0, 0,  // text, low byte first
      2,   2, 0x1234, 0x5678,                            // high half first
      10,  1, 988,                                       // the choice's StoredCode
      955, 1, 0xFFC9,                                    // -5.5 C
      965, 2, 185000 >> 16, 185000 & 0xFFFF,
      966, 1, 967,                                       // Cu
  };
  // clang-format on
  EXPECT_EQ(std::vector<uint16_t>(record, record + want.size()), want);
}

TEST_F(ParamRecordsTest, ARecordReadsBackIntoTheParameters) {
  std::strcpy(ParameterText(1131), "line one\nline two");
  std::strcpy(ParameterText(127), "A02YSF");
  SetParameter(297, 700000000);
  SetParameter(2, 837);
  SetParameter(153, static_cast<uint32_t>(-123));
  SetParameter(155, static_cast<uint32_t>(-32768));
  SetParameter(160, 162);
  SetParameter(811, 813);
  uint16_t record[512] = {};
  WriteParamRecord(record, 512, nullptr, nullptr, 0);
  LoadParameters(true);
  ReadParamRecord(record, 512);
  EXPECT_STREQ(ParameterText(1131), "line one\nline two");
  EXPECT_STREQ(ParameterText(127), "A02YSF");
  EXPECT_EQ(GetParameter(297), 700000000u);
  EXPECT_EQ(GetParameter(2), 837u);
  EXPECT_EQ(GetParameter(153), static_cast<uint32_t>(-123));
  EXPECT_EQ(GetParameter(155), static_cast<uint32_t>(-32768));
  EXPECT_EQ(GetParameter(160), 162u);
  EXPECT_EQ(GetParameter(811), 813u);
}

TEST_F(ParamRecordsTest, ReadingSkipsWhatItCannotPlace) {
  std::strcpy(ParameterText(267), "KEEP THE TAIL");
  // clang-format off
  const uint16_t record[] = {
      0,    0xEE,             // length and tag ("n" with the reserved bit set)
      10,   1, 975,           // MEASURING MODE: QUICK T
      1188, 2, 0, 1,          // the slave switch has no StoredCode: skipped
      966,  2, 0, 162,        // WIRE MATERIAL with two words: skipped
      4,    1, 0x4241,        // OPERATOR'S NAME with one word: its first two bytes
      1,    9, 1, 2, 3, 4, 5, 6, 7, 8, 9,  // RESULT NAME longer than its buffer: skipped
      941,  1, 0x5858,        // CABLE TYPE
      219,  1, 4242,          // INPUT MODE with a code not in the table: first choice
      953,  3, 0, 0, 0,       // WIRE DIAMETER with three words: skipped
      955,  1, 0xF000,        // CABLE TEMPERATURE far below its range
      999,  1, 7,             // no parameter
  };
  // clang-format on
  std::vector<uint16_t> words(record, record + sizeof(record) / 2);
  words[0] = static_cast<uint16_t>(words.size());
  SetParameter(160, 162);
  SetParameter(811, 813);
  std::strcpy(ParameterText(238), "xyz");
  ReadParamRecord(words.data(), static_cast<int32_t>(words.size()));
  EXPECT_EQ(GetParameter(2), 13u);
  EXPECT_EQ(GetParameter(160), 162u);
  EXPECT_STREQ(ParameterText(238), "ABz");
  EXPECT_STREQ(ParameterText(267), "KEEP THE TAIL");
  EXPECT_STREQ(ParameterText(127), "XX");
  EXPECT_EQ(GetParameter(811), 812u);
  EXPECT_EQ(GetParameter(153), static_cast<uint32_t>(-999));
}

TEST_F(ParamRecordsTest, AForeignTagOrACutRecordPlacesNothingBeyondIt) {
  const uint16_t foreign[] = {5, 0x6D, 10, 1, 975};
  SetParameter(239, 7);
  ReadParamRecord(foreign, 5);
  EXPECT_EQ(GetParameter(2), 4u);
  EXPECT_EQ(GetParameter(239), 7u) << "an ignored record does not even re-validate";

  // The length ends the record inside NOTES: the notes' words are not there to read.
  uint16_t cut[16] = {10, 0x6E, 10, 1, 975, 463, 64, 'a', 'b', 'c'};
  ReadParamRecord(cut, 16);
  EXPECT_EQ(GetParameter(2), 13u);
  EXPECT_STREQ(ParameterText(1131), "");
  EXPECT_EQ(GetParameter(239), 1u);
}

// A record's length word is read only as far as its buffer goes: a damaged record claiming
// 30000 words in a 6-word buffer places the item inside the buffer and nothing else.
TEST_F(ParamRecordsTest, TheLengthWordIsTrustedOnlyUpToTheBuffer) {
  struct Stored {
    uint16_t record[6] = {30000, 0x6E, 10, 1, 975, 463};  // NOTES' count lies past the end
    uint16_t beyond[4] = {64, 'Z' | ('Z' << 8), 'Z', 0};
  } stored;
  ReadParamRecord(stored.record, 6);
  EXPECT_EQ(GetParameter(2), 13u);
  EXPECT_STREQ(ParameterText(1131), "");
  SetParameter(239, 7);
  ReadParamRecord(stored.record, 1);  // not even the header fits
  EXPECT_EQ(GetParameter(239), 7u);
}

// An item larger than the whole record can never be written: the writer says so instead of
// asking to be called again with the same start.
TEST_F(ParamRecordsTest, AnItemLargerThanTheRecordNeverFits) {
  struct Case {
    int32_t maxWords, start;
    int32_t want;
    uint16_t length;  // of what was written
  };
  const Case cases[] = {
      {67, 43, kParamRecordNeverFits, 2},  // NOTES needs the header and 2 + 64 words
      {68, 43, 44, 68},                    // exactly one NOTES: resumes after it
      {12, 0, 1, 12},                      // RESULT NAME fills it (2 + 8), TIME did not fit
      {11, 0, kParamRecordNeverFits, 2},
      {1, 0, kParamRecordNeverFits, 0},  // not even the header: the buffer is left alone
  };
  for (const Case& c : cases) {
    uint16_t record[80] = {};
    EXPECT_EQ(WriteParamRecord(record, c.maxWords, nullptr, kNoSetupItems, c.start), c.want)
        << c.maxWords << " words from " << c.start;
    EXPECT_EQ(record[0], c.length) << c.maxWords << " words from " << c.start;
  }
  // A caller that writes records until complete ends, whatever the buffer size.
  for (int32_t maxWords = 0; maxWords <= 80; ++maxWords) {
    uint16_t record[80] = {};
    int32_t start = 0, calls = 0;
    do {
      start = WriteParamRecord(record, maxWords, nullptr, kNoSetupItems, start);
    } while (start > 0 && ++calls < 100);
    EXPECT_LT(calls, 100) << maxWords;
    EXPECT_EQ(start, maxWords >= 68 ? 0 : kParamRecordNeverFits) << maxWords;
  }
}

TEST(StoredCodeTable, LooksUpBothWays) {
  EXPECT_EQ(StoredCodeToId(975), 13u);
  EXPECT_EQ(IdToStoredCode(1025), 989u);
  EXPECT_EQ(IdToStoredCode(376), 1074u);
  EXPECT_EQ(StoredCodeToId(3), 0u);
  EXPECT_EQ(IdToStoredCode(250), 0u);
  EXPECT_EQ(kStoredCodeTable[43].id, 1131u);
}

}  // namespace
