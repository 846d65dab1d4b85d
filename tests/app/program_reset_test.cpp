// Program start in-process: a script run after another run, which left the instrument on,
// in another language and with changed settings, draws the same texts and leaves the same
// non-volatile words as its run from a fresh start.
#include "app/program_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/device_host.h"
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

}  // namespace
