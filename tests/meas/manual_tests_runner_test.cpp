// The continuous-test scripts through the runner in every offered language, and the loop
// limit and tone switch read back from the non-volatile words after a power cycle.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "meas/calibration_block.h"
#include "support/headless_fixture.h"

namespace {

// The script without its shot commands (the pictures are for people, not for this test).
std::string ScriptWithoutShots(const char* name) {
  std::ifstream in(std::string(TRELAN_SOURCE_DIR) + "/tests/e2e/" + name);
  std::string line, text;
  while (std::getline(in, line)) {
    if (line.rfind("shot ", 0) != 0) text += line + "\n";
  }
  return text;
}

TEST(ManualTestScripts, RunInEachOfferedLanguage) {
  for (const char* script :
       {"voltage_measurement.script", "dmm_tests.script", "power_in_measurement.script"}) {
    const std::string text = ScriptWithoutShots(script);
    ASSERT_FALSE(text.empty()) << script;
    for (int locale : {9, 25, 7, 16}) {
      RunnerOptions options;
      options.localeId = locale;
      std::string errors;
      EXPECT_EQ(RunScript(text, &errors, options), kRunDone)
          << script << " locale " << locale << ": " << errors;
    }
  }
}

TEST(ManualTestScripts, LoopLimitAndToneSurviveAPowerCycleInTheCalibrationWords) {
  const std::string dump = testing::TempDir() + "loop_limit_nv.bin";
  // Limit 250 and the tone on, left with ESC; off and on again; the dump after the power-on
  // shows what the power-off stored.
  const std::string script =
      "key POWER\nwait 1500\nkey DOWN DOWN DOWN ENTER DOWN DOWN ENTER\nwait 1000\n"
      "key F2 2 5 0 ENTER\nkey F1\nwait 500\nkey ESC ESC\nkey POWER\nwait 2000\n"
      "key POWER\nwait 1500\nnvdump " +
      dump + "\nkey DOWN DOWN DOWN ENTER DOWN DOWN ENTER\nwait 1500\nexpect 250\xce\xa9\n";
  std::string errors;
  ASSERT_EQ(RunScript(script, &errors), kRunDone) << errors;
  std::ifstream in(dump, std::ios::binary);
  std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(bytes.size(), 2u * kNvWordCount);
  const unsigned char* block = bytes.data() + 2 * kCalibrationOffset;
  EXPECT_EQ(block[0] | block[1] << 8, kCalibrationValid);
  auto u32At = [&](int offset) {
    return static_cast<uint32_t>(block[offset]) | static_cast<uint32_t>(block[offset + 1]) << 8 |
           static_cast<uint32_t>(block[offset + 2]) << 16 |
           static_cast<uint32_t>(block[offset + 3]) << 24;
  };
  uint32_t limitBits = u32At(CalibrationBlock::kLoopLimit);
  float limit = 0;
  std::memcpy(&limit, &limitBits, 4);
  EXPECT_EQ(limit, 250.0f);
  EXPECT_EQ(u32At(CalibrationBlock::kLoopTone), 1u);
}

}  // namespace
