// param_record_fuzz.cpp: ReadParamRecord over arbitrary words, then ApplyToParameters with
// arbitrary arguments: after the record every parameter is valid (validating again changes
// nothing); after both every text still ends inside the buffer it owns. Leans on
// param_memory and param_records.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "kernel/param_memory.h"
#include "kernel/param_records.h"

namespace {

constexpr size_t kApplyBytes = 20;

bool SameRow(const ParamDesc& a, const ParamDesc& b) {
  return a.id == b.id && a.value == b.value && a.min == b.min && a.max == b.max &&
         a.attributes == b.attributes && a.choices == b.choices;
}

// The constant row of the parameter in RAM row i.
const ParamDesc& ConstantRow(int32_t i) {
  return kParamTable[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshProgram();
  LoadParameters(false);
  const uint8_t* apply = size >= kApplyBytes ? data : nullptr;
  if (apply != nullptr) data += kApplyBytes, size -= kApplyBytes;

  std::vector<uint16_t> words(size / 2);
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8);
  ReadParamRecord(words.data(), static_cast<int32_t>(words.size()));
  for (int32_t i = 0; ParameterRow(i) != nullptr && ParameterRow(i)->id != 0; ++i) {
    ParamDesc before = *ParameterRow(i);
    ValidateParameter(i);
    FUZZ_REQUIRE(SameRow(before, *ParameterRow(i)));
  }

  if (apply != nullptr) {
    // Four ids (any numbers, so ids without a row too), type, level, field, x.
    uint32_t ids[5] = {};
    for (int k = 0; k < 4; ++k) {
      ids[k] = uint32_t{apply[2 * k]} | uint32_t{apply[2 * k + 1]} << 8;
      if (ids[k] == 0) ids[k] = 1;  // keep the list its full length
    }
    int32_t type = static_cast<int8_t>(apply[8]);
    int32_t level = static_cast<int8_t>(apply[9]);
    int32_t field = apply[10] % 7;
    uint32_t x = 0;
    std::memcpy(&x, apply + 11, 4);
    ApplyToParameters(ids, type, level, field, x);
  }
  for (int32_t i = 0; ParameterRow(i) != nullptr && ParameterRow(i)->id != 0; ++i) {
    const ParamDesc& row = *ParameterRow(i);
    if (ParamTypeOf(row) != ParamType::Text) continue;
    FUZZ_REQUIRE(row.max >= 1 && row.max <= ConstantRow(i).max);
    const char* text = ParameterText(row.id);
    FUZZ_REQUIRE(text != nullptr && text[row.max - 1] == 0);
  }
  return 0;
}
