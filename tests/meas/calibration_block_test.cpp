// The calibration block: its fields at their offsets, the defaults and the validity mark,
// loading at power-on, storing at power-off, and the words a power cycle leaves behind.
#include "meas/calibration_block.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/param_memory.h"
#include "meas/meas_record.h"
#include "meas/meas_state.h"
#include "support/headless_fixture.h"

namespace {

// Checks the calibration block at three levels: setters against raw bytes, load and store against
// the non-volatile words, and whole power cycles, in-process and through the runner program. The
// tests share one expected image, built by DefaultBlockWords and compared with what StoredWords
// copies out or the dump file holds. Loading fills only the working copy, so a test must call
// StoreCalibrationData or finish a power cycle before it looks for changes in the stored words.
constexpr int kFirst = 256;
// 173 words of two bytes are the 346 bytes of CalibrationBlock; the block takes words 256 to 428.
constexpr int kWords = 173;

// The block after its defaults, word by word from word 256; words not listed are 0.
struct BlockWord {
  // Counted from the start of the block, so 158 here is non-volatile word 414.
  int word;
  uint16_t value;
};
// A float takes two words, low half first: 1000.0 is 0x447A0000, stored as 0x0000 and then 0x447A.
constexpr BlockWord kDefaultWords[] = {
    {0, 21930},                   // validity mark
    {2, 0x0000},  {3, 0x447A},    // loop limit 1000.0
    {4, 0x2400},  {5, 0x4974},    // 1000000.0
    {6, 0x0000},  {7, 0x4120},    // 10.0
    {8, 0x0000},  {9, 0x4000},    // 2.0
    {10, 0},      {11, 0},        // tone off
    {12, 0x999A}, {13, 0x3E19},   // La 0.15
    {14, 0x999A}, {15, 0x3E19},   // Lb
    {16, 0x999A}, {17, 0x3E19},   // Le
    {18, 0x999A}, {19, 0x3E19},
    {20, 0x0625}, {21, 0x3D81},   // Sa 0.063
    {22, 0x0625}, {23, 0x3D81},   // Sb
    {24, 0x0625}, {25, 0x3D81},   // Se
    {26, 0x0625}, {27, 0x3D81},
    // The loaded cable from word 158: 4 coils of 5.0 ohm on the current cable (no name yet,
    // 0.40 mm copper), distance 0.
    {158, 4},
    {159, 0x0000}, {160, 0x40A0},
    {171, 40},
    {172, 161},
};
// Splits the cable area: a rebuild keeps words 28 to 157 and resets those from here on.
constexpr int kLoadedCableWord = 158;

std::vector<uint16_t> DefaultBlockWords() {
  std::vector<uint16_t> want(kWords, 0);
  for (const BlockWord& w : kDefaultWords) want[w.word] = w.value;
  return want;
}

class CalibrationTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadParameters(false);
  }
  // Returns a copy, so a later store can't alter words already taken.
  std::vector<uint16_t> StoredWords(int first, int count) {
    return std::vector<uint16_t>(NvWordsData() + first, NvWordsData() + first + count);
  }
};

TEST_F(CalibrationTest, FieldsLieAtTheirByteOffsets) {
  struct Field {
    const char* name;
    int offset;
    void (CalibrationBlock::*set)(float);
  };
  constexpr Field kFields[] = {
      {"LoopLimit", 4, &CalibrationBlock::SetLoopLimit},
      {"LeadA", 24, &CalibrationBlock::SetLeadA},
      {"LeadB", 28, &CalibrationBlock::SetLeadB},
      {"LeadE", 32, &CalibrationBlock::SetLeadE},
      {"SlaveLeadA", 40, &CalibrationBlock::SetSlaveLeadA},
      {"SlaveLeadB", 44, &CalibrationBlock::SetSlaveLeadB},
      {"SlaveLeadE", 48, &CalibrationBlock::SetSlaveLeadE},
  };
  EXPECT_EQ(sizeof(CalibrationBlock), 346u);
  for (const Field& f : kFields) {
    // A fresh block for each field keeps an earlier setter's bytes from passing a later check.
    CalibrationBlock c;
    (c.*f.set)(0.5f);
    // Comparing bit patterns checks byte order as well as position: 0.5 must read back as
    // 0x3F000000.
    EXPECT_EQ(LoadLeU32(c.bytes + f.offset), std::bit_cast<uint32_t>(0.5f)) << f.name;
  }
  CalibrationBlock c;
  c.SetLoopTone(1);
  c.SetValidityMark(kCalibrationValid);
  EXPECT_EQ(LoadLeU32(c.bytes + 20), 1u);
  // The mark 21930 is 0x55AA, so the low byte 0xAA comes first.
  EXPECT_EQ(c.bytes[0], 0xAA);
  EXPECT_EQ(c.bytes[1], 0x55);
  // The section table must end where the loaded cable begins, and that must end at byte 346,
  // leaving no gap or overlap.
  EXPECT_EQ(CalibrationBlock::kSectionTable + CalibrationBlock::kSectionTableBytes,
            CalibrationBlock::kLoadedCableData);
  EXPECT_EQ(CalibrationBlock::kLoadedCableData + CalibrationBlock::kLoadedCableDataBytes, 346);
}

TEST_F(CalibrationTest, AnEmptyBlockComesUpWithTheDefaultsAndIsWrittenOnlyAtStore) {
  LoadCalibrationData();
  EXPECT_EQ(TestLeadResistances().a, 0.15f);
  EXPECT_EQ(TestLeadResistances().b, 0.15f);
  EXPECT_EQ(TestLeadResistances().e, 0.15f);
  EXPECT_EQ(SlaveLeadResistances().a, 0.063f);
  EXPECT_EQ(SlaveLeadResistances().b, 0.063f);
  EXPECT_EQ(SlaveLeadResistances().e, 0.063f);
  EXPECT_EQ(LoopResistanceLimit(), 1000.0f);
  EXPECT_FALSE(LoopResistanceTone());
  EXPECT_EQ(StoredWords(kFirst, kWords), std::vector<uint16_t>(kWords, 0)) << "not written yet";

  // Guards in words 255 and 429, right outside the block, show that the store writes no neighbour.
  const uint16_t guard = 0x1234;
  WriteNvWords(kFirst - 1, &guard, 1);
  WriteNvWords(kFirst + kWords, &guard, 1);
  StoreCalibrationData();
  EXPECT_EQ(StoredWords(kFirst, kWords), DefaultBlockWords());
  EXPECT_EQ(NvWordsData()[kFirst - 1], guard);
  EXPECT_EQ(NvWordsData()[kFirst + kWords], guard);
}

TEST_F(CalibrationTest, AValidBlockIsTakenAsStoredAndABadMarkRebuildsIt) {
  std::vector<uint16_t> stored = DefaultBlockWords();
  stored[1] = 0x7777;                        // reserved word: kept in both cases
  stored[12] = 0xCCCD, stored[13] = 0x3DCC;  // La 0.1
  stored[14] = 0xCCCD, stored[15] = 0x3E4C;  // Lb 0.2
  stored[16] = 0x999A, stored[17] = 0x3E99;  // Le 0.3
  stored[10] = 1;                            // tone on
  // Each word holds its own index, so a shifted or swapped copy would show.
  for (int i = 28; i < kWords; ++i) stored[i] = static_cast<uint16_t>(i);  // cable models

  WriteNvWords(kFirst, stored.data(), kWords);
  LoadCalibrationData();
  EXPECT_EQ(TestLeadResistances().a, 0.1f);
  EXPECT_EQ(TestLeadResistances().b, 0.2f);
  EXPECT_EQ(TestLeadResistances().e, 0.3f);
  EXPECT_TRUE(LoopResistanceTone());
  StoreCalibrationData();
  EXPECT_EQ(StoredWords(kFirst, kWords), stored);

  // One below the valid mark 21930; everything else in the block stays plausible, so the mark
  // alone causes the rebuild.
  stored[0] = 21929;
  WriteNvWords(kFirst, stored.data(), kWords);
  LoadCalibrationData();
  StoreCalibrationData();
  std::vector<uint16_t> want = DefaultBlockWords();
  want[1] = 0x7777;
  // Stops before word 158, since the loaded cable returns to its defaults while the sections
  // before it survive.
  for (int i = 28; i < kLoadedCableWord; ++i) want[i] = static_cast<uint16_t>(i);
  EXPECT_EQ(StoredWords(kFirst, kWords), want)
      << "defaults in 4..52 and the loaded cable, the sections as read";
}

TEST_F(CalibrationTest, LoadingDecidesWhetherTheSlaveTakesPart) {
  SetParameter(809, 34);  // NONE
  // Set to the opposite of the expected result, so the false below can only come from loading.
  SetSlaveInUse(true);
  LoadCalibrationData();
  EXPECT_FALSE(SlaveInUse());
  SetParameter(809, 1188);
  LoadCalibrationData();
  EXPECT_TRUE(SlaveInUse());
  EXPECT_EQ(ActiveSlaveCode(), 10);
}

using CalibrationPowerCycles = HeadlessTest;

TEST_F(CalibrationPowerCycles, TheLeadsLimitAndToneSurviveAPowerCycle) {
  PowerCycle([] {
    EXPECT_EQ(LoopResistanceLimit(), 1000.0f);
    SetTestLeadResistances({0.1f, 0.2f, 0.3f});
    SetLoopResistanceLimit(250.0f);
    SetLoopResistanceTone(true);
  });
  const uint16_t* nv = NvWordsData();
  EXPECT_EQ(nv[kFirst], 21930);
  EXPECT_EQ(nv[kFirst + 12] | (nv[kFirst + 13] << 16), std::bit_cast<uint32_t>(0.1f));
  EXPECT_EQ(nv[kFirst + 14] | (nv[kFirst + 15] << 16), std::bit_cast<uint32_t>(0.2f));
  EXPECT_EQ(nv[kFirst + 16] | (nv[kFirst + 17] << 16), std::bit_cast<uint32_t>(0.3f));
  EXPECT_EQ(nv[kFirst + 2] | (nv[kFirst + 3] << 16), std::bit_cast<uint32_t>(250.0f));
  EXPECT_EQ(nv[kFirst + 10], 1);

  // Blanking the working copy forces the second cycle to get its values from the non-volatile
  // words.
  gMeasFloor.calibration = CalibrationBlock{};  // what RAM holds while off does not count
  bool seen = false;
  PowerCycle([&seen] {
    seen = true;
    EXPECT_EQ(TestLeadResistances().a, 0.1f);
    EXPECT_EQ(TestLeadResistances().b, 0.2f);
    EXPECT_EQ(TestLeadResistances().e, 0.3f);
    EXPECT_EQ(LoopResistanceLimit(), 250.0f);
    EXPECT_TRUE(LoopResistanceTone());
  });
  // Without this, a callback that never ran would skip its checks and the test would still pass.
  EXPECT_TRUE(seen);
}

// The runner's own program: power on, off, and the dump.
TEST(CalibrationDump, APowerCycleOfTheProgramLeavesTheDefaultBlock) {
  std::string dir = ::testing::TempDir() + "calibration_dump";
  std::string script = dir + "/power.script";
  std::string dump = dir + "/nv.bin";
  // A dump left by an earlier run must not pass for this one's.
  std::remove(dump.c_str());
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the program starts.
  std::ofstream(script) << "key POWER\nwait 1500\nkey POWER\nwait 3000\n"
                        << "key POWER\nwait 1500\nkey POWER\nwait 3000\nnvdump " << dump
                        << "\nend\n";
  std::string command = "cd '" + dir + "' && '" TRELAN_DEMO_EXE "' --headless '" + script + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dump, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 2u * kNvWordCount);
  std::vector<uint16_t> block(kWords);
  for (int i = 0; i < kWords; ++i) {
    // Plain char may be signed: without the cast, 0xAA would extend to 0xFFFFFFAA and swamp the
    // high byte. Bytes 512 and 513, 0xAA and 0x55, give 0x55AA.
    block[i] = static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * (kFirst + i)]) |
                                     (static_cast<unsigned char>(bytes[2 * (kFirst + i) + 1]) << 8));
  }
  EXPECT_EQ(block, DefaultBlockWords());
}

}  // namespace
