// The measurement record, cable snapshot and survey table as stored images: every field at
// its offset, the reset rules of each type, the type titles and the slave codes.
#include "meas/meas_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "app/program_state.h"
#include "kernel/param_memory.h"

namespace {

// Parameters are loaded anew for each test because the slave tests depend on parameter 809: one
// expects its default, another overwrites it.
class MeasRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    LoadParameters(false);
  }
};

// Puts the value together byte by byte, lowest first, without the accessors under test: FD FF
// gives 0xFFFD. The size may be at most 4, the width of the result.
uint32_t BytesAt(const uint8_t* p, int offset, int size) {
  uint32_t v = 0;
  for (int i = 0; i < size; ++i) v |= static_cast<uint32_t>(p[offset + i]) << (8 * i);
  return v;
}

struct FloatField {
  const char* name;
  int offset;
  void (MeasRecord::*set)(float);
  float (MeasRecord::*get)() const;
  // Read only by the reset test, which builds its expected image from this table; ResDiff is the
  // one entry that a reset leaves alone.
  bool resetToNoValue;
};
// The name is pasted into both accessors, so FIELD(CapM, ...) takes SetCapM and CapM; a field
// whose setter is named otherwise would not compile.
#define FIELD(name, offset, reset) {#name, offset, &MeasRecord::Set##name, &MeasRecord::name, reset}
// From LxRatio on the offsets are no longer multiples of four, since the two-byte WireFlag at
// 0x044 comes before. These floats are therefore unaligned in the image.
constexpr FloatField kFloatFields[] = {
    FIELD(RisoAB, 0x008, true),       FIELD(RisoAE, 0x00C, true),
    FIELD(RisoBE, 0x010, true),       FIELD(FaultResAE, 0x018, true),
    FIELD(FaultResBE, 0x01C, true),   FIELD(UdcAB, 0x020, true),
    FIELD(UdcAE, 0x024, true),        FIELD(UdcBE, 0x028, true),
    FIELD(UacAB, 0x02C, true),        FIELD(UacAE, 0x030, true),
    FIELD(UacBE, 0x034, true),        FIELD(FaultEmfA, 0x03C, true),
    FIELD(FaultEmfB, 0x040, true),    FIELD(LxRatio, 0x046, true),
    FIELD(LoopRes, 0x04A, true),      FIELD(ResX, 0x04E, true),
    FIELD(ResA, 0x052, true),         FIELD(ResB, 0x056, true),
    FIELD(ResE, 0x05E, true),         FIELD(ResDiff, 0x062, false),
    FIELD(CapM, 0x06A, true),         FIELD(CapAE, 0x06E, true),
    FIELD(CapBE, 0x072, true),        FIELD(CapRatio, 0x076, true),
    FIELD(CapDiff, 0x07A, true),      FIELD(CapUnbalance, 0x07E, true),
    FIELD(Length, 0x082, true),       FIELD(FaultResAE2, 0x096, true),
    FIELD(FaultResBE2, 0x09A, true),  FIELD(FaultEmfA2, 0x0A2, true),
    FIELD(FaultEmfB2, 0x0A6, true),   FIELD(CapM2Pole, 0x0AA, true),
    FIELD(CapABPhys, 0x0AE, true),    FIELD(CapAEPhys, 0x0B2, true),
    FIELD(CapBEPhys, 0x0B6, true),    FIELD(TanDeltaM, 0x0BA, true),
    FIELD(TanDeltaAE, 0x0BE, true),   FIELD(TanDeltaBE, 0x0C2, true),
};
#undef FIELD

// Functions taking the record stand here instead of member pointers because the accessors differ
// in type, some being signed.
struct WordField {
  const char* name;
  int offset;
  void (*set)(MeasRecord&, uint16_t);
  uint16_t (*get)(const MeasRecord&);
};
// The value is cast to whatever type the getter returns and back again on reading. In a signed
// 16-bit field 0xA5C3 is held as -23101 and still comes back as 0xA5C3.
#define FIELD(name, offset)                                                                 \
  {#name, offset, [](MeasRecord& r, uint16_t v) { r.Set##name(static_cast<decltype(r.name())>(v)); }, \
   [](const MeasRecord& r) { return static_cast<uint16_t>(r.name()); }}
const WordField kWordFields[] = {
    FIELD(Variant, 0x000),  FIELD(Type, 0x002),      FIELD(SubMode, 0x004),
    FIELD(Flags, 0x006),    FIELD(WireFlag, 0x044),  FIELD(SlaveCode, 0x08E),
    FIELD(InputMode, 0x090),
};
#undef FIELD

TEST_F(MeasRecordTest, TheThreeImagesHaveTheirStoredSizes) {
  EXPECT_EQ(sizeof(MeasRecord), 342u);
  EXPECT_EQ(sizeof(CableSnapshot), 302u);
  // 32 rows of 30 bytes make 960, and the final value adds four.
  EXPECT_EQ(sizeof(SurveyTable), 964u);
  EXPECT_EQ(MeasRecord::kWords, 171);
  EXPECT_EQ(CableSnapshot::kWords, 151);
  EXPECT_EQ(SurveyTable::kWords, 482);
  EXPECT_EQ(MeasRecord::kRawArea + MeasRecord::kRawAreaBytes, 342);
}

TEST_F(MeasRecordTest, EveryNamedFieldLiesAtItsOffsetLittleEndian) {
  // Setter and getter are checked apart, each against raw bytes, so that the same wrong offset in
  // both cannot cancel out.
  for (const FloatField& f : kFloatFields) {
    MeasRecord r;
    (r.*f.set)(-1.5e-7f);
    EXPECT_EQ(BytesAt(r.bytes, f.offset, 4), std::bit_cast<uint32_t>(-1.5e-7f)) << f.name;
    // The count works because a new record is all zero and -1.5e-7f is 0xB4210FB0, which has no
    // zero byte. A value such as 1.0f would show only two nonzero bytes.
    int nonzero = 0;
    for (uint8_t b : r.bytes) nonzero += b != 0;
    EXPECT_EQ(nonzero, 4) << f.name << " wrote outside its four bytes";
    MeasRecord back;
    StoreLeF32(back.bytes + f.offset, 42.25f);
    EXPECT_EQ((back.*f.get)(), 42.25f) << f.name;
  }
  for (const WordField& f : kWordFields) {
    MeasRecord r;
    f.set(r, 0xA5C3);
    EXPECT_EQ(r.bytes[f.offset], 0xC3) << f.name;
    EXPECT_EQ(r.bytes[f.offset + 1], 0xA5) << f.name;
    MeasRecord back;
    back.bytes[f.offset] = 0x34;
    back.bytes[f.offset + 1] = 0x12;
    EXPECT_EQ(f.get(back), 0x1234) << f.name;
  }
  MeasRecord r;
  r.SetType(-2);
  EXPECT_EQ(r.Type(), -2);
  // 0x152 + 4 is 342, just the end of the record. At 0x154 a float would end at 344, two bytes too
  // far, so the write is dropped whole and the read gives 0.
  r.SetF32At(0x152, 3.0f);  // the last raw field
  EXPECT_EQ(BytesAt(r.bytes, 0x152, 4), std::bit_cast<uint32_t>(3.0f));
  r.SetF32At(0x154, 9.0f);  // would run past the end: not written
  EXPECT_EQ(BytesAt(r.bytes, 0x152, 4), std::bit_cast<uint32_t>(3.0f));
  EXPECT_EQ(r.F32At(0x154), 0.0f);
}

TEST_F(MeasRecordTest, SnapshotAndSurveyFieldsLieAtTheirOffsets) {
  CableSnapshot s;
  s.SetVersion(2);
  s.SetKind(1);
  s.SetCoilCount(-3);
  s.SetCoilResistance(5.0f);
  s.SetReserved(0xBEEF);
  // The last byte of the last of ten 26-byte sections, at 12 + 260 - 1 = 271.
  s.SectionBytes(9)[25] = 0x77;
  EXPECT_EQ(BytesAt(s.bytes, 0x000, 2), 2u);
  EXPECT_EQ(BytesAt(s.bytes, 0x002, 2), 1u);
  EXPECT_EQ(BytesAt(s.bytes, 0x004, 2), 0xFFFDu);
  EXPECT_EQ(BytesAt(s.bytes, 0x006, 4), std::bit_cast<uint32_t>(5.0f));
  EXPECT_EQ(BytesAt(s.bytes, 0x00A, 2), 0xBEEFu);
  EXPECT_EQ(s.bytes[0x00C + 10 * 26 - 1], 0x77);
  EXPECT_EQ(CableSnapshot::kTailReserved + CableSnapshot::kTailReservedBytes, 302);

  SurveyTable t;
  t.SetStepNumber(31, 7);
  // The flag shares a byte with the input mode: 4 with the flag set reads back as 20, so the flag
  // is bit 16.
  t.SetStepInputMode(31, 4 | SurveyTable::kDischargedBefore);
  t.SetStepAcqMode(31, 55);
  t.SetSettlingCount(31, 3);
  t.SetMeasCount(31, 2);
  t.SetOverloadCount(31, 1);
  t.SetStepResult(31, 5, 1.25f);
  t.SetFinalValue(-4.0f);
  // The last row starts at byte 930. Six one-byte fields come first, then the floats, so result 5
  // lies at 6 + 5 * 4 = 26 and ends the row.
  const int row = 31 * 30;
  EXPECT_EQ(t.bytes[row + 0], 7);
  EXPECT_EQ(t.bytes[row + 1], 20);
  EXPECT_EQ(t.bytes[row + 2], 55);
  EXPECT_EQ(t.bytes[row + 3], 3);
  EXPECT_EQ(t.bytes[row + 4], 2);
  EXPECT_EQ(t.bytes[row + 5], 1);
  EXPECT_EQ(BytesAt(t.bytes, row + 26, 4), std::bit_cast<uint32_t>(1.25f));
  EXPECT_EQ(BytesAt(t.bytes, 960, 4), std::bit_cast<uint32_t>(-4.0f));
}

TEST_F(MeasRecordTest, StoringAndLoadingIsAWordForWordCopy) {
  MeasRecord r;
  // Stepping by 7 makes neighbouring bytes differ and repeats only after 256, so swapped or
  // shifted bytes show up. Bytes 0 and 1 are 1 and 8, hence the word 0x0801.
  for (int i = 0; i < MeasRecord::kBytes; ++i) r.bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  std::vector<uint16_t> words(MeasRecord::kWords);
  r.ToWords(words.data());
  EXPECT_EQ(words[0], 0x0801);  // low byte first
  MeasRecord back;
  back.FromWords(words.data());
  EXPECT_EQ(std::memcmp(back.bytes, r.bytes, sizeof r.bytes), 0);
}

// The raw fields each type clears beside 0x0C6, 0x0E6, 0x0F6 and 0x106.
struct ResetCase {
  MeasType type;
  // The sub mode expected after the reset, not one set beforehand; the test puts in 7 for every
  // type.
  int16_t subMode;
  std::vector<int> raw;
};
const ResetCase kResetCases[] = {
    {105, 0, {}},
    {104, 0, {0x0DE, 0x0E2, 0x0EE, 0x10A, 0x116, 0x122, 0x12E}},
    {108, 1, {0x0F0, 0x0FC, 0x108, 0x114, 0x120, 0x12C}},
    {109, 0, {0x0DE, 0x0FE, 0x112}},
    {110, 2, {0x0DE, 0x0FE, 0x112}},
    {112, 0, {0x0DE, 0x0E2, 0x0EE, 0x0FA, 0x10A}},
    {113, 0, {0x0DE, 0x0F6, 0x0FA, 0x10A, 0x11A, 0x11E, 0x12A, 0x136, 0x146}},
    {115, 0, {0x0DE, 0x0F6, 0x0FA, 0x10A, 0x11A, 0x11E, 0x12A, 0x136, 0x146}},
    {120, 0, {0x0DE, 0x0E2, 0x0EE, 0x0FA, 0x10A, 0x11A, 0x12E}},
    {121, 0, {}},
    {11, 0, {}},
    {599, 0, {}},
};

TEST_F(MeasRecordTest, ResetOfEachTypeFollowsTheOffsetTable) {
  constexpr uint8_t kFill = 0x11;
  const uint32_t noValue = std::bit_cast<uint32_t>(NO_VALUE);
  // None of these four bytes equals kFill, so a field that was reset can be told from one left
  // alone in every byte.
  ASSERT_EQ(noValue, 0x60AD78ECu);
  for (const ResetCase& c : kResetCases) {
    MeasRecord& r = CurrentMeasRecord();
    std::memset(r.bytes, kFill, sizeof r.bytes);
    std::memset(CurrentCableSnapshot().bytes, kFill, CableSnapshot::kBytes);
    std::memset(CurrentSurveyTable().bytes, kFill, SurveyTable::kBytes);
    // Must follow the fill, which overwrites the type that the reset goes by.
    r.SetType(c.type);
    r.SetSubMode(7);
    SetSlaveInUse(false);
    ResetMeasRecord();

    // The expected image: the old contents, the header, then the NO_VALUE fields in the
    // order of the rules (a type's own fields may overlap the common raw ones).
    MeasRecord want;
    std::memset(want.bytes, kFill, sizeof want.bytes);
    want.SetVariant(0);
    want.SetType(c.type);
    want.SetSubMode(c.subMode);
    want.SetFlags(0);
    want.SetWireFlag(0);
    want.SetSlaveCode(0);
    for (const FloatField& f : kFloatFields) {
      if (f.resetToNoValue) StoreLeF32(want.bytes + f.offset, NO_VALUE);
    }
    // Fields that are reset for every type but have no entry in the float table, so they are given
    // by offset.
    for (int offset : {0x014, 0x038, 0x066, 0x092, 0x09E, 0x0C6, 0x0E6, 0x0F6, 0x106}) {
      StoreLeF32(want.bytes + offset, NO_VALUE);
    }
    // These must come last: for type 108 the float at 0x108 covers the upper half of the one at
    // 0x106, leaving EC 78 EC 78 AD 60 from 0x106 on.
    for (int offset : c.raw) StoreLeF32(want.bytes + offset, NO_VALUE);

    SCOPED_TRACE(c.type);
    EXPECT_EQ(r.SubMode(), c.subMode);
    EXPECT_EQ(r.InputMode(), 0x1111) << "the input mode is kept";
    EXPECT_EQ(r.ResDiff(), std::bit_cast<float>(0x11111111u)) << "the difference is kept";
    // Comparing the whole image also catches a write to a byte that no rule mentions.
    for (int offset = 0; offset < 342; ++offset) {
      EXPECT_EQ(r.bytes[offset], want.bytes[offset]) << "byte " << std::hex << offset;
    }
    const CableSnapshot& s = CurrentCableSnapshot();
    EXPECT_EQ(s.Version(), 2);
    EXPECT_EQ(s.Kind(), 0);
    EXPECT_EQ(s.CoilCount(), 0x1111) << "the coil data is kept";
    const SurveyTable& t = CurrentSurveyTable();
    // Only type 121 clears the survey table, and there just the two mode columns checked here;
    // step numbers and settling counts keep the fill.
    bool survey = c.type == 121;
    for (int row = 0; row < SurveyTable::kRows; ++row) {
      EXPECT_EQ(t.StepNumber(row), kFill);
      EXPECT_EQ(t.StepInputMode(row), survey ? 0 : kFill);
      EXPECT_EQ(t.StepAcqMode(row), survey ? 0 : kFill);
      EXPECT_EQ(t.SettlingCount(row), kFill);
    }
  }
}

TEST_F(MeasRecordTest, ResetTakesTheSlaveCodeOnlyWhileTheSlaveIsInUse) {
  MeasRecord& r = CurrentMeasRecord();
  r.SetType(105);
  SetSlaveInUseFromParameter();  // the default slave type is 1188
  EXPECT_TRUE(SlaveInUse());
  ResetMeasRecord();
  EXPECT_EQ(r.SlaveCode(), 10);
  // The parameter still names a slave; only the flag has changed, and that alone brings the code
  // to 0.
  SetSlaveInUse(false);
  ResetMeasRecord();
  EXPECT_EQ(r.SlaveCode(), 0);
}

TEST_F(MeasRecordTest, TypeTitles) {
  struct Case {
    int32_t type, title;
  };
  // Several types share a title, such as 13 and 107. Type 14 gets 709, the same as 599, 0 and -1,
  // so unknown and negative types still yield a title.
  constexpr Case kCases[] = {
      {11, 611},   {12, 617},   {13, 620},  {107, 620}, {15, 642},  {112, 642},  {16, 644},
      {120, 644},  {17, 646},   {113, 646}, {100, 647}, {115, 647}, {102, 653},  {122, 653},
      {103, 654},  {123, 654},  {104, 670}, {105, 633}, {106, 635}, {108, 621},  {109, 636},
      {110, 858},  {111, 639},  {114, 1027}, {116, 1028}, {117, 640}, {125, 640}, {121, 839},
      {126, 839},  {124, 638},  {14, 709},  {599, 709}, {0, 709},   {-1, 709},
  };
  for (const Case& c : kCases) EXPECT_EQ(MeasTypeTitle(c.type), c.title) << c.type;
}

TEST_F(MeasRecordTest, SlaveCodesFromTheSlaveTypeParameter) {
  struct Case {
    uint32_t param;
    int32_t code;
  };
  constexpr Case kCases[] = {{34, 0}, {1188, 10}, {1189, 20}, {346, 1}, {999, 1}};
  for (const Case& c : kCases) {
    SetParameter(809, c.param);
    EXPECT_EQ(SlaveCodeFromParam(), c.code) << c.param;
    // SlaveCodeFromParam looks at the parameter alone, while ActiveSlaveCode gives its code only
    // with the flag set and 0 otherwise.
    SetSlaveInUse(true);
    EXPECT_EQ(ActiveSlaveCode(), c.code);
    SetSlaveInUse(false);
    EXPECT_EQ(ActiveSlaveCode(), 0);
    // Sets the flag again from the parameter, just after it was cleared: it comes back on for each
    // value here but 34, whose code is 0.
    SetSlaveInUseFromParameter();
    EXPECT_EQ(SlaveInUse(), c.code != 0);
  }
  // The same struct with its roles turned round: param holds the slave code and code the expected
  // text id. Code 5 falls to 346, as 1 does.
  constexpr Case kTexts[] = {{0, 34}, {10, 1188}, {20, 1189}, {1, 346}, {5, 346}};
  for (const Case& c : kTexts) EXPECT_EQ(SlaveCodeTextId(static_cast<int32_t>(c.param)), c.code);
}

}  // namespace
