// Program start in-process: a script run after another run, which left the instrument on,
// in another language and with changed settings, draws the same texts and leaves the same
// non-volatile words as its run from a fresh start; the reset clears the screen's cells and
// the words.
#include "app/program_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/device_host.h"
#include "host/device_state.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

// Power on in German (locale), change the clock, KEY BEEP and the language, power off and
// on again (the working set is stored and restored), hold a repeating key, and dump the
// drawn texts.
constexpr const char* kScript = R"(key POWER
wait 1500
key UP UP ENTER
key DOWN ENTER 1 5 0 3 2 0 3 0 ENTER ENTER ENTER
wait 1000
key DOWN DOWN ENTER
key DOWN DOWN RIGHT
key ESC
key POWER
wait 1000
key POWER
wait 1500
hold DOWN 1200
key ENTER
wait 500
text trace.txt
)";

// Leaves the program mid-run: powered on, Italian, a setting changed, a key held.
constexpr const char* kDirtyingScript = R"(key POWER
wait 1500
key UP UP ENTER
key DOWN DOWN DOWN DOWN DOWN RIGHT RIGHT RIGHT
key DOWN DOWN ENTER
hold UP 900
)";

struct RunResult {
  int exitCode;
  std::string trace;
  std::vector<uint16_t> words;
};

RunResult RunFromStart(const char* script, const std::string& dir) {
  RunnerOptions options;
  options.localeId = 0x0407;
  RunResult result;
  std::string errors;
  result.exitCode = RunScript(script, &errors, options);
  std::ifstream in(dir + "/trace.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  result.trace = text.str();
  std::remove((dir + "/trace.txt").c_str());
  result.words.assign(NvWordsData(), NvWordsData() + kNvWordCount);
  return result;
}

TEST(ProgramReset, ASecondRunAfterADirtyOneRepeatsTheFirst) {
  RunResult first, dirty, second;
  {
    TempFolder folder("trelan-reset", TempFolder::Enter::Yes);
    first = RunFromStart(kScript, folder.path());
    dirty = RunFromStart(kDirtyingScript, folder.path());
    second = RunFromStart(kScript, folder.path());
  }
  ASSERT_EQ(first.exitCode, kRunDone);
  ASSERT_EQ(dirty.exitCode, kRunDone);
  ASSERT_EQ(second.exitCode, kRunDone);
  ASSERT_FALSE(first.trace.empty());
  EXPECT_EQ(first.trace, second.trace);
  EXPECT_TRUE(first.words == second.words);
  // The dirtying run really left something behind for the reset to undo.
  EXPECT_FALSE(dirty.words == first.words);
}

// The device layer's large arrays have no initializer of their own: the reset still clears
// whatever a run left in them.
TEST(ProgramReset, TheResetClearsTheCellsAndTheWords) {
  DeviceServicesState& d = gDeviceLayer.services;
  constexpr size_t kCells = sizeof d.cells / sizeof d.cells[0];
  for (size_t i : {size_t(0), kCells / 2, kCells - 1}) {
    d.cells[i] = 7;
    d.shown[i] = 9;
  }
  d.nvWords[0] = 0x1234;
  d.nvWords[kNvWordCount - 1] = 0xBEEF;
  ResetProgramState();
  EXPECT_TRUE(
      std::all_of(std::begin(d.cells), std::end(d.cells), [](uint32_t c) { return c == 0; }));
  EXPECT_TRUE(
      std::all_of(std::begin(d.shown), std::end(d.shown), [](uint32_t c) { return c == 0; }));
  EXPECT_TRUE(
      std::all_of(std::begin(d.nvWords), std::end(d.nvWords), [](uint16_t w) { return w == 0; }));
}

}  // namespace
