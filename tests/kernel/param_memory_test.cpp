// Parameter memory: defaults and validation, the build stamp, the flat images in the setup
// slots and the working slot, the setup count check and the working-set protocol.
#include "kernel/param_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "gfx/language.h"
#include "host/device_host.h"

namespace {

// Exercises parameter memory from both sides: values go in through the parameter calls, and the
// stored images are checked word by word at fixed offsets. The parameter table, the text buffers
// and the non-volatile words are shared program state, so each case starts from a reset followed
// by a load. Later loads in the same case find a matching stamp and keep or validate what is
// there, unless defaults are forced. Image tests then fill the set, write a slot, put defaults
// back and read the slot again, so that a matching value can only have come from the slot.
constexpr uint32_t S(int32_t v) {
  return static_cast<uint32_t>(v);
}

uint16_t Word(int32_t offset) {
  return NvWordsData()[offset];
}

void PutWord(int32_t offset, uint16_t value) {
  WriteNvWords(offset, &value, 1);
}

// Unpacks low byte first, so 0x4241 gives "AB". The result is always twice as many characters as
// words, zero bytes included; callers add c_str() to cut a padded field at its first zero.
std::string WordsAsText(int32_t offset, int32_t words) {
  std::string s;
  for (int32_t i = 0; i < words; ++i) {
    s += static_cast<char>(Word(offset + i) & 0xFF);
    s += static_cast<char>(Word(offset + i) >> 8);
  }
  return s;
}

class ParamMemoryTest : public ::testing::Test {
 protected:
  // After the reset no valid stamp is stored, so the first load of a test counts as a first start.
  void SetUp() override { ResetProgramState(); }
};

struct DefaultCase {
  ParamId id;
  uint32_t value;
};
// For a choice parameter the value is the id of the chosen entry, not its position in the list:
// 820 starts as 821, the first id of its own list.
constexpr DefaultCase kDefaults[] = {
    {236, 0},    {257, 0},   {297, 0},   {241, 245},    {242, 244}, {239, 1},      {240, 1},
    {247, 1},    {250, 252}, {2, 4},     {123, 124},    {148, 40},  {151, 131492}, {153, 80},
    {155, 1000}, {156, 490}, {157, 480}, {159, 138000}, {160, 161}, {811, 812},    {814, 815},
    {820, 821},  {824, 825}, {827, 828}, {1192, 870},   {1188, 0},  {809, 1188},
};

TEST_F(ParamMemoryTest, FirstStartLoadsDefaultsAndWritesTheStamp) {
  EXPECT_TRUE(LoadParameters(false));
  for (const DefaultCase& c : kDefaults) EXPECT_EQ(GetParameter(c.id), c.value) << "id " << c.id;
  for (ParamId id : {267u, 268u, 238u, 375u, 376u, 127u, 1131u}) {
    EXPECT_STREQ(ParameterText(id), "") << "id " << id;
  }
  EXPECT_EQ(std::strlen(BuildStamp()), 20u);
  EXPECT_EQ(WordsAsText(kBuildStampOffset, 10), std::string(BuildStamp(), 20));
  EXPECT_EQ(Word(1011), 0);
  EXPECT_EQ(Word(1022), 0);
  // The first call wrote the stamp, so the second finds it matching and reports no first start.
  EXPECT_FALSE(LoadParameters(false));
}

// The working slot directly follows the last setup slot: 1024 + 44 * 31 = 2388. It takes a full
// image of 144 words and so ends at 2531. A table change that alters either image size moves these
// offsets and with them the stored layout.
TEST_F(ParamMemoryTest, TheTableGivesTheImageSizesAndTheWorkingSlot) {
  EXPECT_EQ(FullImageWords(), 144);
  EXPECT_EQ(SetupImageWords(), 31);
  EXPECT_EQ(SetupSlotCount(), 44);
  EXPECT_EQ(WorkingSlot(), 44);
  EXPECT_EQ(SlotOffset(0), 1024);
  EXPECT_EQ(SlotOffset(43), 1024 + 43 * 31);
  EXPECT_EQ(SlotOffset(WorkingSlot()), 2388);
  EXPECT_EQ(SlotOffset(WorkingSlot()) + FullImageWords() - 1, 2531);
}

TEST_F(ParamMemoryTest, UnknownIdsGiveNothingAndChangeNothing) {
  LoadParameters(false);
  EXPECT_EQ(FindParameter(1), -1);
  EXPECT_EQ(GetParameter(1), 0u);
  EXPECT_EQ(SetParameter(1, 77), -1);
  EXPECT_EQ(GetParameter(1), 0u);
  EXPECT_EQ(GetParameterType(1), ParamType::None);
  EXPECT_EQ(GetParameterLevel(1), AccessLevel::Hidden);
  EXPECT_EQ(GetChoiceList(1), nullptr);
  EXPECT_EQ(GetChoiceList(148), nullptr);
  EXPECT_EQ(ParameterText(148), nullptr);
  // The result is a row index, so 0 is a valid hit and only -1 means not found.
  EXPECT_EQ(FindParameter(267), 0);
  EXPECT_EQ(FindParameter(1131), 40);
}

struct ValidationCase {
  ParamId id;
  uint32_t stored, validated;
};
// Numbers are judged as signed 16-bit values before clamping: 40000 reads as -25536, falls below
// the minimum and becomes 1, while 32001 is merely too high and becomes 32000. A choice that is
// not in its list is replaced, not clamped.
constexpr ValidationCase kValidation[] = {
    {250, 256, 252},  // not among the languages
    {250, 254, 254},
    {155, S(-32768), S(-32768)},  // CABLE LENGTH may be not given
    {155, 0, 1},
    {155, 32001, 32000},
    {155, 40000, 1},      // reads as a negative 16-bit number
    {148, S(-32768), 1},  // WIRE DIAMETER may not
    {148, 30001, 30000},
    {153, S(-1500), S(-999)},  // clamped and sign-extended
    {153, 1500, 999},
    {153, S(-50), S(-50)},
    {239, 7, 1},  // a switch is 0 or 1
    {1188, 0, 0},
    {241, 0, 243},  // first choice
    {2, 1024, 1024},
    {2, 26, 4},
    {159, 5000000, 5000000},  // Fixed32 is limited only by the entry
};

TEST_F(ParamMemoryTest, LoadingValidatesEveryStoredValue) {
  for (const ValidationCase& c : kValidation) {
    ResetProgramState();
    LoadParameters(false);
    EXPECT_GE(SetParameter(c.id, c.stored), 0);
    EXPECT_EQ(GetParameter(c.id), c.stored) << "SetParameter does not validate";
    // This load does the validating. The stamp still matches, so the stored value is kept and
    // corrected instead of being replaced by the default.
    EXPECT_FALSE(LoadParameters(false));
    EXPECT_EQ(GetParameter(c.id), c.validated) << "id " << c.id << " stored " << c.stored;
  }
}

TEST_F(ParamMemoryTest, ValuesAndTextsSurviveAMatchingStampOnly) {
  LoadParameters(false);
  SetParameter(241, 246);
  std::strcpy(ParameterText(238), "SMITH");
  SetParameterLevel(148, 1);
  EXPECT_FALSE(LoadParameters(false));
  EXPECT_EQ(GetParameter(241), 246u);
  EXPECT_STREQ(ParameterText(238), "SMITH");
  EXPECT_EQ(GetParameterLevel(148), AccessLevel::Editable) << "levels come from the table";

  // The return value reports a stamp mismatch, not whether defaults were loaded, so a forced load
  // still returns false here.
  EXPECT_FALSE(LoadParameters(true)) << "forced defaults with a matching stamp";
  EXPECT_EQ(GetParameter(241), 245u);
  EXPECT_STREQ(ParameterText(238), "");

  SetParameter(241, 246);
  std::strcpy(ParameterText(238), "SMITH");
  // One differing word is enough to invalidate the whole stamp. The load must then discard the
  // values and texts and write the full stamp again.
  PutWord(kBuildStampOffset + 3, 0x2020);
  EXPECT_TRUE(LoadParameters(false));
  EXPECT_EQ(GetParameter(241), 245u);
  EXPECT_STREQ(ParameterText(238), "");
  EXPECT_EQ(WordsAsText(kBuildStampOffset, 10), std::string(BuildStamp(), 20));
}

TEST_F(ParamMemoryTest, TheLanguageSelectorFollowsTheParameter) {
  // The selector already answers before any load. Below, SetParameter alone changes it, with no
  // reload in between.
  EXPECT_EQ(CurrentLanguage(), kLanguageEnglish);
  LoadParameters(false);
  SetParameter(kParamLanguage, kLanguageGerman);
  EXPECT_EQ(CurrentLanguage(), kLanguageGerman);
}

// Fills every stored parameter with a value unlike its default.
void FillWorkingSet(const std::string& notes) {
  std::strcpy(ParameterText(267), "RESULT 1");
  std::strcpy(ParameterText(268), "SETUP 1");
  std::strcpy(ParameterText(238), "OPERATOR");
  std::strcpy(ParameterText(375), "123456789012345");
  std::strcpy(ParameterText(376), "1.23");
  std::strcpy(ParameterText(127), "A2YFg");
  // The extra byte copies the terminator. Notes of 128 characters therefore fill the 129-byte
  // buffer exactly; anything longer would overrun it.
  std::memcpy(ParameterText(1131), notes.data(), notes.size() + 1);
  SetParameter(236, 0x12345678);
  SetParameter(257, 0x0BADF00D);
  SetParameter(297, 700000000);
  SetParameter(241, 243);
  SetParameter(242, 246);
  SetParameter(239, 0);
  SetParameter(240, 0);
  SetParameter(247, 0);
  SetParameter(250, 255);
  SetParameter(2, 837);
  SetParameter(123, 126);
  SetParameter(148, 35);
  SetParameter(153, S(-123));
  SetParameter(155, S(-32768));
  SetParameter(156, 440);
  SetParameter(157, 470);
  SetParameter(159, 185000);
  SetParameter(160, 162);
  SetParameter(811, 813);
  SetParameter(814, 819);
  SetParameter(820, 823);
  SetParameter(824, 826);
  SetParameter(827, 829);
  SetParameter(1192, 871);
  SetParameter(1188, 1);
}

TEST_F(ParamMemoryTest, TheWorkingSlotRoundTripsEveryParameter) {
  LoadParameters(false);
  std::string notes(128, 'x');
  // The characters run from '!' to 'z' and repeat only after 90 places, so text stored shifted or
  // with swapped bytes would not compare equal.
  for (int i = 0; i < 128; ++i) notes[i] = static_cast<char>('!' + i % 90);
  FillWorkingSet(notes);
  ParameterText(1131)[128] = 'Z';  // the terminator position is never stored
  WriteParamImage(WorkingSlot());

  const int32_t w = 2388;
  EXPECT_EQ(WordsAsText(w + 0, 8).c_str(), std::string("RESULT 1"));
  EXPECT_EQ(WordsAsText(w + 8, 8).c_str(), std::string("SETUP 1"));
  EXPECT_EQ(Word(w + 24), 0x5678);
  EXPECT_EQ(Word(w + 25), 0x1234);
  EXPECT_EQ(Word(w + 30), 243);
  EXPECT_EQ(Word(w + 35), 255);
  // Compared without c_str(), so the sixteenth byte, the terminator, is checked too.
  EXPECT_EQ(WordsAsText(w + 36, 8), std::string("123456789012345") + '\0');
  EXPECT_EQ(Word(w + 52), 837);
  EXPECT_EQ(Word(w + 53), 126);
  EXPECT_EQ(Word(w + 62), 35);
  // Negative values are stored in two's complement: 65536 - 123 = 0xFF85.
  EXPECT_EQ(Word(w + 65), 0xFF85);
  EXPECT_EQ(Word(w + 66), 0x8000);
  // 32-bit values take two words, low word first: 185000 = 2 * 65536 + 53928.
  EXPECT_EQ(Word(w + 69), 185000 & 0xFFFF);
  EXPECT_EQ(Word(w + 70), 185000 >> 16);
  EXPECT_EQ(Word(w + 71), 162);
  EXPECT_EQ(Word(w + 77), 871);
  EXPECT_EQ(Word(w + 78), 1);
  EXPECT_EQ(Word(w + 79), 1188);
  EXPECT_EQ(WordsAsText(w + 80, 64), notes);
  EXPECT_EQ(Word(w + 144), 0) << "nothing after the slot";
}

TEST_F(ParamMemoryTest, ReadingTheWorkingSlotBringsBackTheSameValues) {
  LoadParameters(false);
  std::string notes(128, 'n');
  FillWorkingSet(notes);
  ParameterText(1131)[128] = 'Z';
  WriteParamImage(WorkingSlot());
  uint32_t before[kParamTableRows];
  for (int i = 0; i < kParamTableRows; ++i) before[i] = ParameterRow(i)->value;

  LoadParameters(true);
  // Overwrites the terminator position as well. That byte is not in the image, so the zero
  // expected at index 128 has to be put there by the read itself.
  std::memset(ParameterText(1131), 'q', 129);
  ReadParamImage(WorkingSlot(), nullptr);
  for (int i = 0; i < kParamTableRows; ++i) {
    const ParamDesc& row = *ParameterRow(i);
    if (ParamTypeOf(row) == ParamType::Text || row.id == kParamWireResistance) continue;
    // Many values are stored as one word, so only the low 16 bits are compared for every row. The
    // full 32-bit values of 236 and 159 are checked separately below.
    EXPECT_EQ(ParameterRow(i)->value & 0xFFFF, before[i] & 0xFFFF) << "row " << i;
  }
  EXPECT_EQ(GetParameter(236), 0x12345678u);
  EXPECT_EQ(GetParameter(159), 185000u);
  EXPECT_STREQ(ParameterText(127), "A2YFg");
  EXPECT_EQ(std::string(ParameterText(1131)), notes);
  EXPECT_EQ(ParameterText(1131)[128], 0);
}

TEST_F(ParamMemoryTest, ASetupSlotLeavesOutTheInstrumentWideParameters) {
  LoadParameters(false);
  FillWorkingSet("notes");
  WriteParamImage(3);
  // Slot 3 starts at 1117 and its 31 words end at 1147. The words on either side must stay zero,
  // or a write would damage the neighbouring setups.
  const int32_t s = 1024 + 3 * 31;
  EXPECT_EQ(WordsAsText(s, 8).c_str(), std::string("SETUP 1"));
  EXPECT_EQ(Word(s + 8), 0xF00D);
  EXPECT_EQ(Word(s + 9), 0x0BAD);
  EXPECT_EQ(Word(s + 10), 837);
  EXPECT_EQ(Word(s + 11), 126);
  EXPECT_EQ(WordsAsText(s + 12, 8).c_str(), std::string("A2YFg"));
  EXPECT_EQ(Word(s + 20), 35);
  EXPECT_EQ(Word(s + 23), 0xFF85);
  EXPECT_EQ(Word(s + 24), 0x8000);
  EXPECT_EQ(Word(s + 25), 440);
  EXPECT_EQ(Word(s + 26), 470);
  EXPECT_EQ(Word(s + 27), 185000 & 0xFFFF);
  EXPECT_EQ(Word(s + 29), 162);
  EXPECT_EQ(Word(s + 30), 871);
  EXPECT_EQ(Word(s + 31), 0) << "slot 4 untouched";
  EXPECT_EQ(Word(s - 1), 0) << "slot 2 untouched";

  LoadParameters(true);
  // 253 is neither the default 252 nor the 255 in force when the slot was written, so it survives
  // only if the read leaves the language alone.
  SetParameter(250, 253);
  ReadParamImage(3, nullptr);
  EXPECT_EQ(GetParameter(2), 837u);
  EXPECT_EQ(GetParameterFixed16(153), -123);
  EXPECT_EQ(GetParameterFixed16(155), -32768);
  EXPECT_STREQ(ParameterText(268), "SETUP 1");
  EXPECT_EQ(GetParameter(250), 253u) << "a setup does not carry the language";
  EXPECT_STREQ(ParameterText(1131), "");
}

TEST_F(ParamMemoryTest, AFilteredReadTakesOnlyTheListedParameters) {
  LoadParameters(false);
  FillWorkingSet("notes");
  WriteParamImage(0);
  LoadParameters(true);
  // The list ends at the zero. Parameter 148 is in the slot as 35 but not listed, so it keeps its
  // default of 40.
  constexpr uint32_t kFilter[] = {127, 159, 0};
  ReadParamImage(0, kFilter);
  EXPECT_STREQ(ParameterText(127), "A2YFg");
  EXPECT_EQ(GetParameter(159), 185000u);
  EXPECT_EQ(GetParameter(148), 40u);
  EXPECT_EQ(GetParameter(2), 4u);
  EXPECT_STREQ(ParameterText(268), "");
}

TEST_F(ParamMemoryTest, SlotsOutsideTheRegionAreNeitherReadNorWritten) {
  LoadParameters(false);
  FillWorkingSet("notes");
  // Valid slots run from 0 to 44, the last being the working slot. The copy reaches well past its
  // end at 2531, so a stray write for slot 45 would show.
  std::vector<uint16_t> before(NvWordsData(), NvWordsData() + 4096);
  WriteParamImage(-1);
  WriteParamImage(45);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), NvWordsData()));
  ReadParamImage(45, nullptr);
  ReadParamImage(-1, nullptr);
  EXPECT_EQ(GetParameter(2), 837u);
}

struct SetupCountCase {
  uint16_t stored;
  bool reset;
  int32_t kept;
};
// A count of 44 means a full store and is the highest one accepted. Anything above it resets the
// count to zero, and the result tells whether that happened.
constexpr SetupCountCase kSetupCounts[] = {
    {65535, true, 0}, {45, true, 0}, {44, false, 44}, {0, false, 0}, {7, false, 7}};

TEST_F(ParamMemoryTest, OpeningTheSetupStoreChecksTheCount) {
  for (const SetupCountCase& c : kSetupCounts) {
    ResetProgramState();
    LoadParameters(false);
    PutWord(kSetupCountOffset, c.stored);
    EXPECT_EQ(OpenSetupStore(), c.reset) << c.stored;
    EXPECT_EQ(Word(kSetupCountOffset), c.kept);
    EXPECT_EQ(GetSetupCount(), c.kept);
    EXPECT_EQ(GetWorkingSetMark(), kWorkingSetParked);
  }
}

// Parking writes the working slot and sets the mark; while it is set, storing does nothing.
// Restoring reads the slot back and clears the mark, after which storing works again. Word 30 of
// the slot holds parameter 241, so it stays 246 through the foreign 243 and changes to 244 only at
// the end.
TEST_F(ParamMemoryTest, AParkedWorkingSetIsNeverOverwritten) {
  LoadParameters(false);
  SetParameter(241, 246);
  ParkWorkingSetup();
  EXPECT_EQ(GetWorkingSetMark(), kWorkingSetParked);
  EXPECT_EQ(Word(2388 + 30), 246);

  SetParameter(241, 243);  // foreign parameters in RAM
  StoreWorkingSetup();
  EXPECT_EQ(Word(2388 + 30), 246);

  RestoreWorkingSetup();
  EXPECT_EQ(GetWorkingSetMark(), 0u);
  EXPECT_EQ(GetParameter(241), 246u);
  SetParameter(241, 244);
  RestoreWorkingSetup();  // not parked: nothing to bring back
  EXPECT_EQ(GetParameter(241), 244u);
  StoreWorkingSetup();
  EXPECT_EQ(Word(2388 + 30), 244);
}

TEST_F(ParamMemoryTest, ChoiceListsAndAttributesChangeUntilTheNextLoad) {
  LoadParameters(false);
  SetParameter(820, 823);
  // The list is held by address, not copied, so it must outlive its use; the load at the end of
  // the test puts the table's own list back. The current 823 is not in the new list and falls to
  // the first entry, 821.
  constexpr uint32_t kLowVoltages[] = {821, 822, 0};
  SetChoiceList(820, kLowVoltages);
  EXPECT_EQ(GetChoiceList(820), kLowVoltages);
  EXPECT_EQ(GetParameter(820), 821u);
  SetChoiceList(148, kLowVoltages);
  EXPECT_EQ(GetChoiceList(148), nullptr);

  // The two arguments after the list filter by type and by level, with -1 matching any. The next
  // selects what to change: 1 the level, 2 the value, 4 the maximum. Unknown ids such as 1 are
  // skipped.
  constexpr uint32_t kCable[] = {127, 148, 153, 160, 1, 0};
  ApplyToParameters(kCable, static_cast<int32_t>(ParamType::Fixed16), -1, 1, 6);
  EXPECT_EQ(GetParameterLevel(148), AccessLevel::ReadOnly);
  EXPECT_EQ(GetParameterLevel(153), AccessLevel::ReadOnly);
  EXPECT_EQ(GetParameterLevel(127), AccessLevel::Editable);
  ApplyToParameters(kCable, -1, static_cast<int32_t>(AccessLevel::ReadOnly), 2, 30000);
  EXPECT_EQ(GetParameter(148), 30000u);
  EXPECT_EQ(GetParameter(153), 999u) << "set values are validated";
  EXPECT_EQ(GetParameterType(148), ParamType::Fixed16) << "other attribute bits kept";

  constexpr uint32_t kNotes[] = {1131, 0};
  ApplyToParameters(kNotes, -1, -1, 4, 5000);
  EXPECT_EQ(ParameterRow(FindParameter(1131))->max, 129u) << "no text outgrows its buffer";
  // A text maximum counts the terminator, so 20 leaves 19 characters. The 128 written next are cut
  // only once validation runs.
  ApplyToParameters(kNotes, -1, -1, 4, 20);
  std::memset(ParameterText(1131), 'a', 128);
  ValidateParameterById(1131);
  EXPECT_EQ(std::strlen(ParameterText(1131)), 19u);

  LoadParameters(false);
  EXPECT_EQ(GetChoiceList(820)[2], 823u);
  EXPECT_EQ(GetParameterLevel(148), AccessLevel::Editable);
  EXPECT_EQ(ParameterRow(FindParameter(1131))->max, 129u);
}

TEST_F(ParamMemoryTest, SetTextCutsToTheFieldOfTheRow) {
  LoadParameters(false);
  const std::string longName(40, 'n');
  EXPECT_TRUE(SetParameterText(267, longName.c_str()));
  EXPECT_EQ(std::string(ParameterText(267)), longName.substr(0, 15));
  EXPECT_STREQ(ParameterText(268), "") << "the next buffer in the pool is untouched";
  constexpr uint32_t kNotes[] = {1131, 0};
  ApplyToParameters(kNotes, -1, -1, 4, 6);
  EXPECT_TRUE(SetParameterText(1131, "abcdefgh"));
  EXPECT_STREQ(ParameterText(1131), "abcde");
  EXPECT_TRUE(SetParameterText(1131, nullptr));
  EXPECT_STREQ(ParameterText(1131), "");
  EXPECT_FALSE(SetParameterText(148, "x"));  // WIRE DIAMETER is a number
  EXPECT_FALSE(SetParameterText(1, "x"));    // no such parameter
}

TEST_F(ParamMemoryTest, ATextKeepsItsBufferWhateverIsStoredAsItsValue) {
  LoadParameters(false);
  char* resultName = ParameterText(267);
  std::strcpy(ParameterText(268), "SETUP 1");
  // Tries to make 267 share the buffer of 268 by copying its value. The buffer must not depend on
  // the value, or writing one name would change the other.
  SetParameter(267, GetParameter(268));
  EXPECT_EQ(ParameterText(267), resultName);
  constexpr uint32_t kNames[] = {267, 268, 0};
  ApplyToParameters(kNames, -1, -1, 2, 0x40000000);
  EXPECT_FALSE(LoadParameters(false));
  EXPECT_EQ(ParameterText(267), resultName);
  EXPECT_NE(ParameterText(268), resultName);
  EXPECT_STREQ(ParameterText(268), "SETUP 1");
  EXPECT_FALSE(LoadParameters(true));
  EXPECT_STREQ(ParameterText(268), "");
}

TEST_F(ParamMemoryTest, SaveAndApplyReturnTheirArgument) {
  LoadParameters(false);
  EXPECT_EQ(RunParameterAction(293), 4097u);
  EXPECT_EQ(RunParameterAction(1181), 4097u);
  EXPECT_EQ(RunParameterAction(148), 0u);
  EXPECT_EQ(GetParameterType(32), ParamType::Placeholder);
  EXPECT_EQ(GetParameterLevel(32), AccessLevel::Blank);
  EXPECT_EQ(ParamFormatOf(*ParameterRow(FindParameter(32))), kFormatButton);
  EXPECT_EQ(ParamFormatOf(*ParameterRow(FindParameter(33))), 0u);
  EXPECT_EQ(GetParameterLevel(123), AccessLevel::Hidden);
  EXPECT_EQ(ParamFormatOf(*ParameterRow(FindParameter(236))), kFormatClock);
  EXPECT_EQ(ParameterRow(FindParameter(236))->help, 314u);
}

TEST(IdList, Helpers) {
  // The length excludes the closing zero but counts the repeated 5, and a search returns the first
  // match. A null list behaves as an empty one.
  constexpr uint32_t kList[] = {5, 9, 5, 0};
  EXPECT_EQ(IdListLength(kList), 3);
  EXPECT_EQ(IdListIndexOf(kList, 5), 0);
  EXPECT_EQ(IdListIndexOf(kList, 9), 1);
  EXPECT_EQ(IdListIndexOf(kList, 7), -1);
  EXPECT_EQ(IdListAt(kList, 2), 5u);
  EXPECT_EQ(IdListLength(nullptr), 0);
  EXPECT_EQ(IdListIndexOf(nullptr, 5), -1);
}

}  // namespace
