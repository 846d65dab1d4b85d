// The map of the non-volatile words against the parameter table, and text packing in the
// stored byte order.
#include "kernel/nv_map.h"

#include <gtest/gtest.h>

#include <string>

#include "app/program_state.h"
#include "kernel/param_memory.h"

namespace {

TEST(NvMap, TheParameterSlotsFillTheSetupRegionUpToTheResultArea) {
  ResetProgramState();
  int32_t working = SlotOffset(WorkingSlot());
  EXPECT_EQ(working, 2388);
  EXPECT_EQ(FullImageWords(), 144);
  EXPECT_LE(working + FullImageWords(), kNvSetupRegion.end());
  EXPECT_LE(kNvSetupRegion.end(), kNvResultArea.first);
  EXPECT_EQ(kNvResultArea.end(), 65536);
}

TEST(NvMap, TextIsPackedFirstByteLowAndUnpacksToTheSameBytes) {
  const char text[6] = {'A', 'B', 'c', '\0', '\xE4', 'z'};
  uint16_t words[3] = {};
  PackTextWords(words, text, 3);
  EXPECT_EQ(words[0], 0x4241);
  EXPECT_EQ(words[1], 0x0063);
  EXPECT_EQ(words[2], 0x7AE4);
  char back[6] = {};
  UnpackTextWords(back, words, 3);
  EXPECT_EQ(std::string(back, 6), std::string(text, 6));
}

}  // namespace
