// calibration_fuzz.cpp: LoadCalibrationData over arbitrary words at 256: the RAM copy comes
// out carrying its mark, and storing it writes exactly the block's 173 words. Leans on
// calibration_block and the device services.
#include <vector>

#include "fuzz_support.h"
#include "host/device_host.h"
#include "kernel/nv_map.h"
#include "kernel/param_memory.h"
#include "meas/calibration_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshProgram();
  LoadParameters(false);
  uint16_t words[kCalibrationWords] = {};
  for (size_t i = 0; i < kCalibrationWords && 2 * i + 1 < size; ++i)
    words[i] = static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8);
  WriteNvWords(kCalibrationOffset, words, kCalibrationWords);
  LoadCalibrationData();
  FUZZ_REQUIRE(CurrentCalibration().ValidityMark() == kCalibrationValid);
  std::vector<uint16_t> before(NvWordsData(), NvWordsData() + kNvResultArea.end());
  StoreCalibrationData();
  for (int32_t w = 0; w < kNvResultArea.end(); ++w) {
    if (w >= kCalibrationOffset && w < kCalibrationOffset + kCalibrationWords) continue;
    FUZZ_REQUIRE(NvWordsData()[w] == before[static_cast<size_t>(w)]);
  }
  FUZZ_REQUIRE(NvWordsData()[kCalibrationOffset] == kCalibrationValid);
  return 0;
}
