// Start-up and power-off with the parameter memory: the program run through the headless
// runner leaves every default in the working slot; the locale counts at the first power-on.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/language.h"
#include "kernel/param_memory.h"
#include "support/headless_fixture.h"

namespace {

// The working slot after a first start, word by word: every word not listed is 0 (empty
// texts, zero time stamps).
struct SlotWord {
  int offset;
  uint16_t value;
};
// A 32-bit value takes two words, low half first: 131492 is 0x201A4, so word 63 holds 420 and word
// 64 holds 2. Word 35 stands for the English run; ExpectDefaultWorkingSlot writes the language
// under test over it.
constexpr SlotWord kDefaultWorkingSlot[] = {
    {30, 245},
    {31, 244},
    {32, 1},
    {33, 1},
    {34, 1},
    {35, 252},  // LANGUAGE
    {52, 4},
    {53, 124},
    {62, 40},
    {63, 131492 & 0xFFFF},
    {64, 131492 >> 16},
    {65, 80},
    {66, 1000},
    {67, 490},
    {68, 480},
    {69, 138000 & 0xFFFF},
    {70, 138000 >> 16},
    {71, 161},
    {72, 812},
    {73, 815},
    {74, 821},
    {75, 825},
    {76, 828},
    {77, 870},
    {78, 0},
    {79, 1188},
};
constexpr int kWorkingSlotStart = 2388;
constexpr int kWorkingSlotWords = 144;

std::vector<uint16_t> RunDemo(const std::string& name, const std::string& arguments) {
  std::string dir = ::testing::TempDir() + "startup_" + name;
  std::string script = dir + "/power.script";
  std::string dump = dir + "/nv.bin";
  // A dump left by an earlier run would otherwise pass for this run's result if the demo wrote
  // none.
  std::remove(dump.c_str());
  EXPECT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  // The unnamed stream dies at the end of this statement, so the script is flushed and closed
  // before the demo opens it. The dump follows the second POWER and its wait, so it shows the
  // memory as the power-off left it.
  std::ofstream(script) << "key POWER\nwait 1500\nkey POWER\nwait 500\nnvdump " << dump
                        << "\nend\n";
  std::string command =
      "cd '" + dir + "' && '" TRELAN_DEMO_EXE "' --headless '" + script + "' " + arguments;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dump, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint16_t> words(bytes.size() / 2);
  for (size_t i = 0; i < words.size(); ++i) {
    // Words lie low byte first. The cast to unsigned char keeps a byte such as 0xF5 from
    // sign-extending to 0xFFF5 and filling the high half.
    words[i] = static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return words;
}

void ExpectDefaultWorkingSlot(const std::vector<uint16_t>& nv, uint16_t language) {
  // This check has to be fatal: the indexes below rely on the size, and a dump that cannot be
  // opened arrives here as an empty vector.
  ASSERT_EQ(nv.size(), static_cast<size_t>(kNvWordCount));
  std::vector<uint16_t> want(kWorkingSlotWords, 0);
  for (const SlotWord& w : kDefaultWorkingSlot) want[w.offset] = w.value;
  want[35] = language;
  for (int i = 0; i < kWorkingSlotWords; ++i) {
    EXPECT_EQ(nv[kWorkingSlotStart + i], want[i]) << "working slot word " << i;
  }
  for (int i = 0; i < kBuildStampLength / 2; ++i) {
    uint16_t stamp =
        static_cast<uint16_t>(static_cast<unsigned char>(BuildStamp()[2 * i]) |
                              (static_cast<unsigned char>(BuildStamp()[2 * i + 1]) << 8));
    EXPECT_EQ(nv[kBuildStampOffset + i], stamp) << "stamp word " << i;
  }
  EXPECT_EQ(nv[kSetupCountOffset], 0);
}

TEST(StartupParams, FirstPowerCycleLeavesTheDefaultsInTheWorkingSlot) {
  ExpectDefaultWorkingSlot(RunDemo("english", ""), 252);
}

TEST(StartupParams, AGermanDesktopStartsInGerman) {
  ExpectDefaultWorkingSlot(RunDemo("german", "--locale 7"), 254);
}

using StartupPowerCycles = HeadlessTest;

TEST_F(StartupPowerCycles, TheLocaleCountsOnlyAtTheFirstPowerOn) {
  // 0x0407 is the Windows language id of German (Germany); its low ten bits are the 7 passed as
  // --locale above. The assignment destroys the host held before, so SetHost must follow before
  // anything runs on it.
  host_ = std::make_unique<HeadlessHost>(LocalTime{}, 0x0407);
  host_->SetVirtualTimeLimit(60 * 1000);
  SetHost(host_.get());
  PowerCycle([] {
    EXPECT_EQ(CurrentLanguage(), kLanguageGerman);
    SetParameter(kParamLanguage, kLanguageEnglish);
    SetParameter(kParamCableTemperature, 215);
  });
  EXPECT_EQ(NvWordsData()[kWorkingSlotStart + 35], 252);
  EXPECT_EQ(NvWordsData()[kWorkingSlotStart + 65], 215);

  SetParameter(kParamCableTemperature, 0);  // RAM while off does not count
  // The second start has to find English and 215 in the slot, although this host still reports
  // German and RAM was just set to 0.
  PowerCycle([] {
    EXPECT_EQ(CurrentLanguage(), kLanguageEnglish);
    EXPECT_EQ(GetParameter(kParamCableTemperature), 215u);
  });
  EXPECT_EQ(NvWordsData()[kWorkingSlotStart + 35], 252);
}

}  // namespace
