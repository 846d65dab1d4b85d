// param_memory.cpp: the RAM table of parameters rebuilt from the constant table, validation,
// the build stamp, the flat images in the setup slots and the working slot, the working-set
// mark. Leans on the non-volatile words and the language selector; the cable model follows
// through the validation hook.
#include "kernel/param_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "build_stamp.h"

#include "gfx/language.h"
#include "host/device_services.h"
#include "kernel/kernel_state.h"
#include "kernel/nv_map.h"

namespace {

// Keeps the parameters in a RAM table built from the constant table and moves their values to and
// from flat images in the non-volatile words. StartParamMemory must come first, because it hands
// out the text buffers; LoadParameters then refreshes the rows, validates them and runs the hook.
// An image holds no ids, so reading and writing agree only by walking the same rows in the same
// order with the same sizes. The working-set mark tells whether the working values are parked in
// their slot or live in RAM.
constexpr int kTextPoolBytes = kParamTextPoolBytes;

ParamMemoryState& g_params = gKernelFloor.params;
void (*&g_afterValidation)() = gKernelFloor.params.afterValidation;

void AfterValidation() {
  if (g_afterValidation != nullptr) g_afterValidation();
}

static_assert(sizeof(kBuildStamp) == kBuildStampLength + 1, "stamp is 20 characters");

// Lists the types whose RAM value survives a load. Text is not here because its characters survive
// in the pool, while its value word is set again from textOffset.
bool KeepsValueOverLoad(ParamType type) {
  switch (type) {
    case ParamType::IntRange:
    case ParamType::Switch:
    case ParamType::Choice:
    case ParamType::DateTime:
    case ParamType::Fixed16:
    case ParamType::Int32:
    case ParamType::Fixed32:
      return true;
    default:
      return false;
  }
}

// Text packs two characters a word, so a max of 32 takes 16 words. Types that give 0 leave no
// trace in an image.
int32_t ImageWordsOf(const ParamDesc& row) {
  switch (ParamTypeOf(row)) {
    case ParamType::IntRange:
    case ParamType::Switch:
    case ParamType::Choice:
    case ParamType::Fixed16:
      return 1;
    case ParamType::Text:
      return static_cast<int32_t>(row.max / 2);
    case ParamType::DateTime:
    case ParamType::Int32:
    case ParamType::Fixed32:
      return 2;
    default:
      return 0;
  }
}

bool IsGlobalParameter(ParamId id) {
  return IdListIndexOf(kGlobalParamList, id) >= 0;
}

// row is one of the RAM rows.
char* TextBuffer(const ParamDesc& row) {
  // The index comes from the row's address, so passing a copy of a row would yield a pointer
  // outside the pool.
  return g_params.textPool + g_params.textOffset[&row - g_params.rows];
}

// Puts every row back to the constant table and hands each Text row its part of the pool.
void RebuildRowsFromTable() {
  uint32_t offset = 0;
  for (int i = 0; i < kParamTableRows; ++i) {
    g_params.rows[i] = kParamTable[i];
    if (ParamTypeOf(kParamTable[i]) == ParamType::Text) {
      // Buffers lie end to end: Text rows with max 32 and 20 would start at 0 and 32. The sum of
      // all Text max values has to fit in kParamTextPoolBytes.
      g_params.textOffset[i] = offset;
      g_params.textCapacity[i] = kParamTable[i].max;
      g_params.rows[i].value = offset;
      offset += kParamTable[i].max;
    }
  }
  g_params.rows[kParamTableRows] = {};
}

bool StoredStampMatches() {
  uint16_t words[kBuildStampLength / 2];
  ReadNvWords(words, kBuildStampOffset, kBuildStampLength / 2);
  char stored[kBuildStampLength];
  UnpackTextWords(stored, words, kBuildStampLength / 2);
  // Compares exactly 20 characters, as the stored stamp has no terminating zero to stop at.
  for (int i = 0; i < kBuildStampLength; ++i) {
    if (stored[i] != kBuildStamp[i]) return false;
  }
  return true;
}

void WriteBuildStamp() {
  uint16_t words[kBuildStampLength / 2];
  PackTextWords(words, kBuildStamp, kBuildStampLength / 2);
  WriteNvWords(kBuildStampOffset, words, kBuildStampLength / 2);
}

// The flat image walk shared by reading and writing: rows in table order, a setup slot
// leaving out the instrument-wide parameters.
template <typename Visit>
void WalkImage(int32_t slot, Visit visit) {
  int32_t offset = SlotOffset(slot);
  bool setupSlot = slot != WorkingSlot();
  for (int i = 0; i < kParamTableRows; ++i) {
    ParamDesc& row = g_params.rows[i];
    if (row.id == 0) break;
    // Skipping before the offset moves means a left-out row takes no words, which is what
    // SetupImageWords counts on.
    if (setupSlot && IsGlobalParameter(row.id)) continue;
    int32_t words = ImageWordsOf(row);
    visit(row, offset, words);
    offset += words;
  }
}

uint16_t ReadWord(int32_t offset) {
  uint16_t word = 0;
  ReadNvWords(&word, offset, 1);
  return word;
}

void WriteWord(int32_t offset, uint32_t value) {
  uint16_t word = static_cast<uint16_t>(value & 0xFFFF);
  WriteNvWords(offset, &word, 1);
}

void ReadRowFromImage(ParamDesc& row, int32_t offset, int32_t words) {
  switch (ParamTypeOf(row)) {
    case ParamType::IntRange:
    case ParamType::Switch:
    case ParamType::Choice:
    case ParamType::Fixed16:
      // Only the low half comes from the image; the upper half stays as it was in RAM. A value of
      // 0x00010005 with a stored word of 7 becomes 0x00010007.
      row.value = (row.value & 0xFFFF0000u) | ReadWord(offset);
      break;
    case ParamType::Text: {
      // Sized for the whole pool, so the words of a single row fit whatever its share.
      uint16_t packed[kTextPoolBytes / 2];
      ReadNvWords(packed, offset, words);
      UnpackTextWords(TextBuffer(row), packed, words);
      break;
    }
    case ParamType::DateTime:
    case ParamType::Int32:
    case ParamType::Fixed32:
      // The low word comes first: 0x5678 followed by 0x1234 reads as 0x12345678. WriteRowToImage
      // must keep the same order.
      row.value = ReadWord(offset) | (static_cast<uint32_t>(ReadWord(offset + 1)) << 16);
      break;
    default:
      break;
  }
}

void WriteRowToImage(const ParamDesc& row, int32_t offset, int32_t words) {
  switch (ParamTypeOf(row)) {
    case ParamType::IntRange:
    case ParamType::Switch:
    case ParamType::Choice:
    case ParamType::Fixed16:
      WriteWord(offset, row.value);
      break;
    case ParamType::Text: {
      uint16_t packed[kTextPoolBytes / 2];
      PackTextWords(packed, TextBuffer(row), words);
      WriteNvWords(offset, packed, words);
      break;
    }
    case ParamType::DateTime:
    case ParamType::Int32:
    case ParamType::Fixed32:
      WriteWord(offset, row.value);
      WriteWord(offset + 1, row.value >> 16);
      break;
    default:
      break;
  }
}

}  // namespace

int32_t IdListLength(IdList list) {
  int32_t n = 0;
  if (list) {
    while (list[n] != 0) ++n;
  }
  return n;
}

// Zero ends a list, so id 0 is never found; a null list counts as empty.
int32_t IdListIndexOf(IdList list, uint32_t id) {
  if (!list) return -1;
  for (int32_t i = 0; list[i] != 0; ++i) {
    if (list[i] == id) return i;
  }
  return -1;
}

// Does no range check: the caller keeps index between 0 and the list's length, where the length
// itself gives the ending 0.
uint32_t IdListAt(IdList list, int32_t index) {
  return list[index];
}

int32_t FindParameter(ParamId id) {
  for (int32_t i = 0; i < kParamTableRows && g_params.rows[i].id != 0; ++i) {
    if (g_params.rows[i].id == id) return i;
  }
  return -1;
}

// An unknown id reads as 0, just like a stored 0; FindParameter tells the two apart.
uint32_t GetParameter(ParamId id) {
  int32_t i = FindParameter(id);
  return i < 0 ? 0 : g_params.rows[i].value;
}

// For example, a low half of 0xFFF6 reads as -10, whatever the upper half holds.
int32_t GetParameterFixed16(ParamId id) {
  return static_cast<int16_t>(GetParameter(id) & 0xFFFF);
}

// Stores the value unchecked and without running the hook; a caller that needs the limits applied
// follows with ValidateParameterById. Returns the row index, or -1 for an unknown id.
int32_t SetParameter(ParamId id, uint32_t value) {
  int32_t i = FindParameter(id);
  if (i >= 0) g_params.rows[i].value = value;
  return i;
}

ParamType GetParameterType(ParamId id) {
  int32_t i = FindParameter(id);
  return i < 0 ? ParamType::None : ParamTypeOf(g_params.rows[i]);
}

AccessLevel GetParameterLevel(ParamId id) {
  int32_t i = FindParameter(id);
  return i < 0 ? AccessLevel::Hidden : ParamLevelOf(g_params.rows[i]);
}

AccessLevel SetParameterLevel(ParamId id, uint32_t level) {
  int32_t i = FindParameter(id);
  if (i < 0) return AccessLevel::Hidden;
  uint16_t& attributes = g_params.rows[i].attributes;
  // Clears bits 5 and 6 and puts the new level there, leaving type, format and none-allowed alone.
  // Only the low two bits of level count, so 5 would be stored as 1.
  attributes = static_cast<uint16_t>((attributes & ~(3u << kAttrLevelShift)) |
                                     ((level & 3) << kAttrLevelShift));
  return ParamLevelOf(g_params.rows[i]);
}

void ValidateParameter(int32_t index) {
  ParamDesc* row = ParameterRow(index);
  if (!row) return;
  switch (ParamTypeOf(*row)) {
    case ParamType::IntRange:
      // The comparison is unsigned, so a value of -1 arrives as 0xFFFFFFFF and is cut to max, not
      // raised to min.
      if (row->value < row->min) row->value = row->min;
      if (row->value > row->max) row->value = row->max;
      break;
    case ParamType::Text:
      // Text read from an image may fill the buffer without a zero, so the last byte is forced to
      // end it.
      if (row->max > 0) TextBuffer(*row)[row->max - 1] = 0;
      break;
    case ParamType::Switch:
      if (row->value != 0) row->value = 1;
      break;
    case ParamType::Choice:
      // A value missing from the list falls back to the first choice; a row without a list is left
      // unchecked.
      if (row->choices && IdListIndexOf(row->choices, row->value) < 0) {
        row->value = row->choices[0];
      }
      break;
    case ParamType::Fixed16: {
      // 0x8000 means "none" here. As a signed number it is -32768, so without this exit the clamp
      // would raise it to the minimum.
      if (ParamNoneAllowed(*row) && (row->value & 0xFFFF) == 0x8000) break;
      int16_t v = static_cast<int16_t>(row->value & 0xFFFF);
      int16_t lo = static_cast<int16_t>(row->min & 0xFFFF);
      int16_t hi = static_cast<int16_t>(row->max & 0xFFFF);
      if (v < lo) row->value = static_cast<uint32_t>(static_cast<int32_t>(lo));
      if (v > hi) row->value = static_cast<uint32_t>(static_cast<int32_t>(hi));
      break;
    }
    default:
      break;
  }
}

void ValidateParameterById(ParamId id) {
  int32_t i = FindParameter(id);
  if (i >= 0) ValidateParameter(i);
}

IdList GetChoiceList(ParamId id) {
  int32_t i = FindParameter(id);
  if (i < 0 || ParamTypeOf(g_params.rows[i]) != ParamType::Choice) return nullptr;
  return g_params.rows[i].choices;
}

void SetChoiceList(ParamId id, IdList list) {
  int32_t i = FindParameter(id);
  if (i < 0 || ParamTypeOf(g_params.rows[i]) != ParamType::Choice) return;
  // The row keeps the pointer, not a copy, so the list must outlive its use. LoadParameters puts
  // the constant table's list back.
  g_params.rows[i].choices = list;
  ValidateParameter(i);
  AfterValidation();
}

// Ids not in the table and rows failing the type or level filter are passed over. Each changed row
// is validated at once, so raising min to 50 lifts an IntRange value of 20 to 50. The validation
// hook does not run here; RunParameterValidationHook does that when derived values must follow.
void ApplyToParameters(IdList list, int32_t type, int32_t level, int32_t field, uint32_t x) {
  if (!list) return;
  for (int32_t k = 0; list[k] != 0; ++k) {
    int32_t i = FindParameter(list[k]);
    if (i < 0) continue;
    ParamDesc& row = g_params.rows[i];
    if (type >= 0 && static_cast<int32_t>(ParamTypeOf(row)) != type) continue;
    if (level >= 0 && static_cast<int32_t>(ParamLevelOf(row)) != level) continue;
    switch (field) {
      case 1:
        SetParameterLevel(row.id, x);
        break;
      case 2:
        row.value = x;
        break;
      case 3:
        row.min = x;
        break;
      case 4:
        // A Text row cannot grow past the buffer it owns.
        if (ParamTypeOf(row) == ParamType::Text) {
          if (x < 1 || x > g_params.textCapacity[i]) x = g_params.textCapacity[i];
        }
        row.max = x;
        break;
      case 5:
        row.attributes = static_cast<uint16_t>((row.attributes & ~(31u << kAttrFormatShift)) |
                                               ((x & 31) << kAttrFormatShift));
        break;
      default:
        break;
    }
    ValidateParameter(i);
  }
}

char* ParameterText(ParamId id) {
  int32_t i = FindParameter(id);
  if (i < 0 || ParamTypeOf(g_params.rows[i]) != ParamType::Text) return nullptr;
  return TextBuffer(g_params.rows[i]);
}

bool SetParameterText(ParamId id, const char* text) {
  int32_t i = FindParameter(id);
  if (i < 0 || ParamTypeOf(g_params.rows[i]) != ParamType::Text) return false;
  // The size includes the terminating zero, so a row with max 32 keeps at most 31 characters. A
  // null text empties the buffer.
  uint32_t size = std::min(g_params.rows[i].max, g_params.textCapacity[i]);
  if (size > 0) std::snprintf(TextBuffer(g_params.rows[i]), size, "%s", text ? text : "");
  return true;
}

ParamDesc* ParameterRow(int32_t index) {
  if (index < 0 || index >= kParamTableRows || g_params.rows[index].id == 0) return nullptr;
  return &g_params.rows[index];
}

uint32_t RunParameterAction(ParamId id) {
  int32_t i = FindParameter(id);
  if (i < 0) return 0;
  const ParamDesc& row = g_params.rows[i];
  if (ParamTypeOf(row) != ParamType::Action || !row.action) return 0;
  return row.action(row.min);
}

const char* BuildStamp() {
  return kBuildStamp;
}

// Takes limits, attributes and choices from the constant table again, and keeps the RAM values
// only if the stored stamp matches and defaults are not forced. Returns true when the stamp
// differed, which forceDefaults does not influence.
bool LoadParameters(bool forceDefaults) {
  bool matched = StoredStampMatches();
  bool keep = matched && !forceDefaults;
  for (int i = 0; i < kParamTableRows; ++i) {
    ParamDesc row = kParamTable[i];
    ParamType type = ParamTypeOf(row);
    if (keep && KeepsValueOverLoad(type)) row.value = g_params.rows[i].value;
    if (type == ParamType::Text) {
      row.value = g_params.textOffset[i];  // the value refers to the row's own buffer
      // Zeroing the first byte is enough to make the text empty.
      if (!keep) g_params.textPool[row.value] = 0;
    }
    g_params.rows[i] = row;
    ValidateParameter(i);
  }
  g_params.rows[kParamTableRows] = {};
  // Runs after the whole loop, so the hook sees every row already validated.
  AfterValidation();
  int32_t language = FindParameter(kParamLanguage);
  if (language >= 0) {
    SelectLanguageParameter(reinterpret_cast<const int32_t*>(&g_params.rows[language].value));
  }
  // Comes after the comparison at the top, which would otherwise always match; from here on later
  // loads keep their values.
  WriteBuildStamp();
  return !matched;
}

int32_t FullImageWords() {
  int32_t words = 0;
  for (int i = 0; i < kParamTableRows && g_params.rows[i].id != 0; ++i) {
    words += ImageWordsOf(g_params.rows[i]);
  }
  return words;
}

int32_t SetupImageWords() {
  int32_t words = 0;
  for (int i = 0; i < kParamTableRows && g_params.rows[i].id != 0; ++i) {
    if (!IsGlobalParameter(g_params.rows[i].id)) words += ImageWordsOf(g_params.rows[i]);
  }
  return words;
}

// Room for one full image is set aside first for the working slot, and the rest is divided among
// setups. With 144 words for a full image and 31 for a setup, (1536 - 144) / 31 gives 44.
int32_t SetupSlotCount() {
  int32_t setupWords = SetupImageWords();
  return setupWords > 0 ? (kNvSetupRegion.count - FullImageWords()) / setupWords : 0;
}

// Slots count from 0, so the slot count is also the number of the first slot after the setups.
int32_t WorkingSlot() {
  return SetupSlotCount();
}

int32_t SlotOffset(int32_t slot) {
  return kNvSetupRegion.first + slot * SetupImageWords();
}

int32_t GetSetupCount() {
  return ReadNvWord(kSetupCountOffset);
}

void SetSetupCount(int32_t count) {
  WriteWord(kSetupCountOffset, static_cast<uint32_t>(count));
}

// Marks the working set as parked, so the next RestoreWorkingSetup reads it from its slot. Returns
// true when the stored count was out of range and has been reset to 0.
bool OpenSetupStore() {
  g_params.workingSetMark = kWorkingSetParked;
  int32_t count = GetSetupCount();
  if (count < 0 || count > SetupSlotCount()) {
    SetSetupCount(0);
    return true;
  }
  return false;
}

void ReadParamImage(int32_t slot, IdList filter) {
  // Equality is allowed because SetupSlotCount() is the number of the working slot.
  if (slot < 0 || slot > SetupSlotCount()) return;
  WalkImage(slot, [filter](ParamDesc& row, int32_t offset, int32_t words) {
    if (!filter || IdListIndexOf(filter, row.id) >= 0) ReadRowFromImage(row, offset, words);
  });
  // The rows now hold raw stored words; this load validates them and runs the hook. If the build
  // stamp does not match, it replaces them with the table's defaults.
  LoadParameters(false);
}

void WriteParamImage(int32_t slot) {
  // A slot outside the region would overwrite the words after it.
  if (slot < 0 || slot > SetupSlotCount()) return;
  WalkImage(slot, [](ParamDesc& row, int32_t offset, int32_t words) {
    WriteRowToImage(row, offset, words);
  });
}

// Saves the RAM values to the working slot before setting the mark, so RAM can then take other
// values until RestoreWorkingSetup.
void ParkWorkingSetup() {
  WriteParamImage(WorkingSlot());
  g_params.workingSetMark = kWorkingSetParked;
}

void RestoreWorkingSetup() {
  if (g_params.workingSetMark != kWorkingSetParked) return;
  ReadParamImage(WorkingSlot(), nullptr);
  // Clearing the mark makes a second restore do nothing, so later edits in RAM are not
  // overwritten.
  g_params.workingSetMark = 0;
}

void StoreWorkingSetup() {
  // While parked, RAM may hold another setup's values, and writing them would destroy the parked
  // set.
  if (g_params.workingSetMark != kWorkingSetParked) WriteParamImage(WorkingSlot());
}

uint32_t GetWorkingSetMark() {
  return g_params.workingSetMark;
}

void SetWorkingSetMark(uint32_t mark) {
  g_params.workingSetMark = mark;
}

void SetParameterValidationHook(void (*hook)()) {
  g_afterValidation = hook;
}

void RunParameterValidationHook() {
  AfterValidation();
}

// Only fills the rows and assigns text buffers; validation, the hook and the language selection
// wait for LoadParameters.
void StartParamMemory() {
  RebuildRowsFromTable();
}
