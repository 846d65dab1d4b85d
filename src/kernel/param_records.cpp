// param_records.cpp: writing the parameters into tagged records item by item and reading them
// back, with choices translated through the StoredCode table. Leans on the parameter memory.
#include "kernel/param_records.h"

namespace {

// Converts parameter rows to and from a word buffer, one item at a time, with the row's type
// deciding how many data words an item has. Both directions go from stored code to id to table
// row, and both step over items that have no row or whose type has no stored form. A write that
// runs out of room closes its record and returns the position to resume from. A read assigns the
// rows directly and leaves their validation to one LoadParameters call at the end.
enum class ItemShape { None, OneWord, TextWords, TwoWords };

ItemShape ShapeOf(ParamType type) {
  switch (type) {
    case ParamType::IntRange:
    case ParamType::Switch:
    case ParamType::Choice:
    case ParamType::Fixed16:
      return ItemShape::OneWord;
    case ParamType::Text:
      return ItemShape::TextWords;
    case ParamType::DateTime:
    case ParamType::Int32:
    case ParamType::Fixed32:
      return ItemShape::TwoWords;
    default:
      return ItemShape::None;
  }
}

// A caller's list must end in 0, as nothing else bounds it. The built-in table is bounded by its
// count instead: index 46 of its 46 entries yields 0 and ends the writer's loop.
uint32_t CodeAt(IdList codes, int32_t i) {
  if (codes) return codes[i];
  return i < kStoredCodeCount ? kStoredCodeTable[i].code : 0;
}

}  // namespace

uint32_t StoredCodeToId(uint32_t code) {
  for (const StoredCodePair& pair : kStoredCodeTable) {
    if (pair.code == code) return pair.id;
  }
  return 0;
}

uint32_t IdToStoredCode(uint32_t id) {
  for (const StoredCodePair& pair : kStoredCodeTable) {
    if (pair.id == id) return pair.code;
  }
  return 0;
}

int32_t WriteParamRecord(uint16_t* buffer, int32_t maxWords, IdList codes, IdList exclude,
                         int32_t start) {
  if (maxWords < kParamRecordHeaderWords) return kParamRecordNeverFits;
  buffer[1] = kParamRecordTag;
  int32_t length = kParamRecordHeaderWords;
  for (int32_t i = start;; ++i) {
    uint32_t code = CodeAt(codes, i);
    if (code == 0) break;
    if (IdListIndexOf(exclude, code) >= 0) continue;
    const ParamDesc* row = ParameterRow(FindParameter(StoredCodeToId(code)));
    if (!row) continue;
    ItemShape shape = ShapeOf(ParamTypeOf(*row));
    // A text takes its whole buffer whatever its current length: max 20 gives 10 words.
    int32_t n = shape == ItemShape::OneWord     ? 1
                : shape == ItemShape::TwoWords  ? 2
                : shape == ItemShape::TextWords ? static_cast<int32_t>(row->max / 2)
                                                : -1;
    if (n < 0) continue;
    // The 2 covers code and count. With 98 of 100 words used, a one-word item needs 101, so the
    // record closes at 98. Position 0 is not returned from here, because an item refused there
    // leaves the record empty; 0 can therefore mean complete.
    if (length + 2 + n > maxWords) {
      buffer[0] = static_cast<uint16_t>(length);
      // Nothing written yet: a fresh buffer of the same size would stop here again.
      return length == kParamRecordHeaderWords ? kParamRecordNeverFits : i;
    }
    uint16_t* item = buffer + length;
    item[0] = static_cast<uint16_t>(code);
    item[1] = static_cast<uint16_t>(n);
    switch (shape) {
      case ItemShape::OneWord: {
        uint32_t value = row->value;
        // A choice's value is itself an id, so it travels as a code too; one without a table entry
        // is stored as 0.
        if (ParamTypeOf(*row) == ParamType::Choice) value = IdToStoredCode(value);
        item[2] = static_cast<uint16_t>(value & 0xFFFF);
        break;
      }
      case ItemShape::TwoWords:
        item[2] = static_cast<uint16_t>(row->value >> 16);
        item[3] = static_cast<uint16_t>(row->value & 0xFFFF);
        break;
      case ItemShape::TextWords: {
        PackTextWords(item + 2, ParameterText(row->id), n);
        break;
      }
      case ItemShape::None:
        break;
    }
    length += 2 + n;
  }
  buffer[0] = static_cast<uint16_t>(length);
  return 0;
}

void ReadParamRecord(const uint16_t* buffer, int32_t capacity) {
  if (capacity < kParamRecordHeaderWords || (buffer[1] & 0x7F) != kParamRecordTag) return;
  // The length is taken as signed, so 0x8000 and above turn negative and no item is read.
  int32_t length = static_cast<int16_t>(buffer[0]);
  // A length word beyond the buffer (a damaged record) is read as far as the buffer goes.
  if (length > capacity) length = capacity;
  int32_t k = kParamRecordHeaderWords;
  // An item reaching past the record's length ends the reading: its data is not there.
  while (k + 2 <= length) {
    uint32_t code = buffer[k];
    int32_t n = buffer[k + 1];
    if (k + 2 + n > length) break;
    const uint16_t* data = buffer + k + 2;
    ParamDesc* row = ParameterRow(FindParameter(StoredCodeToId(code)));
    ItemShape shape = row ? ShapeOf(ParamTypeOf(*row)) : ItemShape::None;
    // The count must suit the row's type, otherwise the item is passed over by its own count. Only
    // texts may come shorter than their buffer.
    if (shape == ItemShape::OneWord && n == 1) {
      switch (ParamTypeOf(*row)) {
        case ParamType::Choice:
          row->value = StoredCodeToId(data[0]);
          break;
        case ParamType::Fixed16:
          // Restores the sign that the 16-bit item cannot carry upwards: 0xFFFF becomes
          // 0xFFFFFFFF, which is -1.
          row->value = static_cast<uint32_t>(static_cast<int16_t>(data[0]));
          break;
        default:
          row->value = data[0];
          break;
      }
    } else if (shape == ItemShape::TextWords && n <= static_cast<int32_t>(row->max / 2)) {
      UnpackTextWords(ParameterText(row->id), data, n);
    } else if (shape == ItemShape::TwoWords && n == 2) {
      row->value = (static_cast<uint32_t>(data[0]) << 16) | data[1];
    }
    k += 2 + n;
  }
  LoadParameters(false);
}
