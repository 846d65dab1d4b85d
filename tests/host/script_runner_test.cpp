// The headless runner's command language: parsing and its errors, each command's effect,
// exit codes, and the watchdog.
#include "host/headless/script_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "host/device_services.h"
#include "gfx/draw.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/headless/headless_host.h"
#include "app/text_trace.h"
#include "host/key_captions.h"
#include "host/key_movie.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  return std::ifstream(path).good();
}

// The movie file lives in the working directory; ctest runs tests side by side in one build
// directory, so each movie test works in a directory of its own.
struct PrivateWorkingDirectory : TempFolder {
  PrivateWorkingDirectory() : TempFolder("trelan-runner", Enter::Yes) {}
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps suites that run side by side (other build trees) apart.
    dir_ = ::testing::TempDir() + "runner_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
  }
  std::string Path(const char* name) { return dir_ + name; }
  std::string dir_;
};

TEST_F(ScriptRunnerTest, BadScriptsRunNothingAndNameTheLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"key ENTER BOGUS", "unknown key 'BOGUS'"},
      {"key", "key needs"},
      {"hold UP", "hold needs"},
      {"hold UP -5", "bad hold time"},
      {"wait soon", "wait needs"},
      {"gap", "gap needs"},
      {"shot a.png 5", "scale must be 1 to 4"},
      {"nvdump", "nvdump needs a file"},
      {"expect", "expect needs a text"},
      {"answer maybe", "answer must be"},
      {"movie rewind", "movie must be"},
      {"end now", "end takes no"},
      {"fill", "fill needs a colour index"},
      {"fill 16", "fill needs a colour index"},
      {"fill -1", "fill needs a colour index"},
  };
  for (const Case& c : cases) {
    std::string shot = Path("never.png");
    std::string script = "# a comment\n\nshot " + shot + "\n" + c.line + "\n";
    std::string errors;
    EXPECT_EQ(RunScript(script, &errors), kRunBadScript) << c.line;
    EXPECT_NE(errors.find("line 4: "), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_FALSE(Exists(shot)) << c.line;
  }
}

// Damaged scripts as a fuzzer makes them: each gets exit status 2 and a message naming the
// line, and none reaches the program (nothing runs, no crash, no exception).
TEST_F(ScriptRunnerTest, DamagedScriptsAreRefusedWithTheirLine) {
  using namespace std::string_literals;
  struct Case {
    std::string script;
    const char* message;
  };
  const std::string longKeyLine = "key " + std::string(5000, 'A') + "\n";
  std::string manyKeys = "gap 1000000\nkey";
  for (int i = 0; i < 100; ++i) manyKeys += " 1";
  const Case cases[] = {
      {"wait \0\n"s, "line 1: NUL byte in the line"},
      {"wait 10\ngap \0\n"s, "line 2: NUL byte in the line"},
      {"key POWER\0junk\n"s, "line 1: NUL byte in the line"},
      {"shot a\0b.png\n"s, "line 1: NUL byte in the line"},
      {"expect MAIN\0MENU\n"s, "line 1: NUL byte in the line"},
      {"wait 99999999999999999999\n", "line 1: wait needs a time in ms, 0 to 86400000, not '9999"},
      {"wait 18446744073709551617\n", "line 1: wait needs a time in ms"},
      {"wait -5\n", "line 1: wait needs a time in ms, 0 to 86400000, not '-5'"},
      {"wait 5x\n", "not '5x'"},
      {"wait +5\n", "not '+5'"},
      {"wait 0x10\n", "not '0x10'"},
      {"wait 1e3\n", "not '1e3'"},
      {"wait 5 6\n", "line 1: wait needs a time in ms"},
      {"wait\n", "line 1: wait needs a time in ms"},
      {"gap 86400001\n", "line 1: gap needs a time in ms"},
      {"gap -1\n", "not '-1'"},
      {"hold UP 100000000\n", "line 1: bad hold time '100000000', want 1 to 86400000 ms"},
      {"hold UP 0\n", "bad hold time '0'"},
      {"hold UP 5ms\n", "bad hold time '5ms'"},
      {"hold NOKEY 100\n", "unknown key 'NOKEY'"},
      {"hold UP 86400000\nwait 1\n", "line 2: the script runs past 86400000 ms (24 hours)"},
      {"wait 86400000\nkey ENTER\n", "line 2: the script runs past"},
      {manyKeys + "\n", "line 2: the script runs past"},
      {longKeyLine, "line 1: longer than 4096 bytes"},
      {"wait 1\n" + std::string(1 << 20, 'w'), "line 2: longer than 4096 bytes"},
      {"shot\n", "shot needs a file"},
      {"shot a.png 2 3\n", "shot needs a file"},
      {"shot a.png 0\n", "scale must be 1 to 4"},
      {"shot a.png 22\n", "scale must be 1 to 4"},
      {"shot a.png -1\n", "scale must be 1 to 4"},
      {"text\n", "text needs a file"},
      {"nvdump a b\n", "nvdump needs a file"},
      {"answer\n", "answer must be"},
      {"movie\n", "movie must be"},
      {"expect\n", "expect needs a text"},
      {"expect    \n", "expect needs a text"},
      {"expect # only a comment\n", "expect needs a text"},
      {"key POWER\rjunk\n", "line 1: control character 0x0D in the line"},
      {"key POWER\x1b[2J\n", "line 1: control character 0x1B in the line"},
      {"wait 1\n\xEF\xBB\xBFwait 1\n", "line 2: unknown command"},  // a mark only on line 1
      {"x" + std::string(100, 'y') + "\n", "unknown command 'xyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy...'"},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(RunScript(c.script, &errors), kRunBadScript) << c.message;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.message << "\ngot: " << errors;
    EXPECT_EQ(errors.find('\r'), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  }
}

// Files that cannot be written end the run at their line with status 2 and the reason; the
// check covers the last flush (a full device takes the open and the buffered write).
TEST_F(ScriptRunnerTest, OutputFilesThatCannotBeWrittenEndTheRun) {
  struct Case {
    std::string command;
    std::string message;
  };
  const Case cases[] = {
      {"text /dev/full", "line 3: cannot write '/dev/full': No space left on device"},
      {"nvdump /dev/full", "line 3: cannot write '/dev/full': No space left on device"},
      {"shot /dev/full 2", "line 3: cannot write '/dev/full': No space left on device"},
      {"text " + dir_ + "no/such/dir/t.txt", "': No such file or directory"},
      {"nvdump " + ::testing::TempDir(), "': it is a folder"},
      {"shot " + ::testing::TempDir(), "': it is a folder"},
  };
  for (const Case& c : cases) {
    std::string after = Path("after.bin");
    std::string errors;
    EXPECT_EQ(RunScript("key POWER\nwait 1500\n" + c.command + "\nnvdump " + after + "\n", &errors),
              kRunBadScript)
        << c.command;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.command << ": " << errors;
    EXPECT_FALSE(Exists(after)) << c.command;
  }
}

// What editors and habits put into a script: a byte-order mark, CRLF line ends, comments
// after commands and blanks at the ends of lines.
TEST_F(ScriptRunnerTest, MarksLineEndsCommentsAndBlanksAreAccepted) {
  std::string errors;
  EXPECT_EQ(RunScript("\xEF\xBB\xBFkey POWER   # switch on\r\n"
                      "wait 1500\t\r\n"
                      "  # indented comment\r\n"
                      "\r\n"
                      "expect MAIN MENU   \r\n"
                      "expect MAIN MENU\t# a tab is a blank before a comment too\r\n"
                      "wait 100\t#\tand a tab-led one on a command with a number\n"
                      "expect-not MAIN MENU # and a note\r\n",
                      &errors),
            kRunExpectFailed);
  EXPECT_EQ(errors, "line 8: did not expect MAIN MENU\n");
  // A '#' inside a word is part of it.
  errors.clear();
  EXPECT_EQ(RunScript("key POWER\nwait 1500\nexpect MAIN#MENU\r\n", &errors), kRunExpectFailed);
  EXPECT_EQ(errors, "line 3: expected MAIN#MENU\n");
}

TEST_F(ScriptRunnerTest, ExpectFindsTheDrawnTextAndFailsWithTheLine) {
  std::string errors;
  EXPECT_EQ(RunScript("key POWER\nwait 2000\nexpect 01/01/2026-08:00:02\n"
                      "expect-not 01/01/2026-08:00:01\n",
                      &errors),
            kRunDone)
      << errors;
  errors.clear();
  EXPECT_EQ(RunScript("key POWER\nwait 2000\nexpect NOT ON THE SCREEN\n", &errors),
            kRunExpectFailed);
  EXPECT_NE(errors.find("line 3: expected NOT ON THE SCREEN"), std::string::npos) << errors;
  errors.clear();
  EXPECT_EQ(RunScript("key POWER\nwait 1000\nexpect-not 08:00:01\n", &errors), kRunExpectFailed);
  EXPECT_NE(errors.find("line 3: "), std::string::npos) << errors;
}

TEST_F(ScriptRunnerTest, ClockAndLocaleOptionsStartTheProgramAsOnTheDesktop) {
  RunnerOptions options;
  ASSERT_TRUE(ParseClockArgument("29/02/2024-23:59:58", &options.clock));
  std::string errors;
  EXPECT_EQ(RunScript("key POWER\nwait 2100\nexpect 01/03/2024-00:00:00\n", &errors, options),
            kRunDone)
      << errors;
  LocalTime t;
  for (const char* bad :
       {"29/02/2023-00:00:00", "01/13/2026-00:00:00", "1/1/2026", "", "01/01/2026-24:00:00",
        "01/01/2026-08:00:00x", "01/01/1999-08:00:00", "01/01/2026--1:-1:-1",
        "01/01/2026-08:-1:00", "00/01/2026-08:00:00", " 1/01/2026-08:00:00", "+1/01/2026-08:00:00",
        "01/01/2026 08:00:00", "01/01/2100-00:00:00", "01/01/2026-08:00:60"}) {
    EXPECT_FALSE(ParseClockArgument(bad, &t)) << bad;
  }
  ASSERT_TRUE(ParseClockArgument("31/12/2099-23:59:59", &t));
  EXPECT_EQ(t.year, 2099);
  EXPECT_EQ(t.second, 59);
}

// The calendar ends with 2099; the clock stops at its last second, and the status bar and
// the DATE-TIME row show that one clock.
TEST_F(ScriptRunnerTest, TheClockStopsAtTheCalendarsLastSecond) {
  RunnerOptions options;
  ASSERT_TRUE(ParseClockArgument("31/12/2099-23:59:55", &options.clock));
  std::string text = Path("settings.txt");
  std::string errors;
  EXPECT_EQ(RunScript("key POWER\nwait 10000\nexpect 31/12/2099-23:59:59\nexpect-not 2100\n"
                      "key UP UP ENTER\nexpect GENERAL SETTINGS\nwait 5000\ntext " + text + "\n",
                      &errors, options),
            kRunDone)
      << errors;
  std::string lines = ReadFile(text);
  size_t first = lines.find("31/12/2099-23:59:59");
  ASSERT_NE(first, std::string::npos) << lines;
  EXPECT_NE(lines.find("31/12/2099-23:59:59", first + 1), std::string::npos) << lines;
  EXPECT_EQ(lines.find("2100"), std::string::npos) << lines;
}

// The runner puts back the host and text trace it found, however the run ends.
TEST_F(ScriptRunnerTest, TheHostAndTraceAreRestoredOnEveryWayOut) {
  HeadlessHost outer(LocalTime{}, 9);
  TextTrace outerTrace;
  SetHost(&outer);
  SetTextTraceSink(&outerTrace);
  const std::string scripts[] = {"wait 10\n", "jump\n", "expect NEVER\n",
                                 "wait 10\ntext /dev/full\n", "wait 10\nend\n"};
  for (const std::string& script : scripts) {
    std::string errors;
    RunScript(script, &errors);
    EXPECT_TRUE(HasHost()) << script;
    EXPECT_EQ(HasHost() ? &CurrentHost() : nullptr, &outer) << script;
    EXPECT_EQ(CurrentTextTraceSink(), &outerTrace) << script;
  }
  SetTextTraceSink(nullptr);
  SetHost(nullptr);
}

TEST_F(ScriptRunnerTest, ShotNvdumpAndTextWriteTheirFiles) {
  std::string shot = Path("s.png"), nv = Path("nv.bin"), text = Path("t.txt");
  std::string script =
      "key POWER\nwait 1500\nshot " + shot + " 2\nnvdump " + nv + "\ntext " + text + "\n";
  std::string errors;
  ASSERT_EQ(RunScript(script, &errors), kRunDone) << errors;
  std::string png = ReadFile(shot);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 |
           (unsigned char)png[at + 2] << 8 | (unsigned char)png[at + 3];
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 480u);
  EXPECT_EQ(ReadFile(nv).size(), 524288u);
  // The status bar clock, redrawn in place once a second, is one entry beside the main menu.
  std::string lines = ReadFile(text);
  size_t clock = lines.find("\n1\t0\t0\t0\t15\t01/01/2026-08:00:01\n");
  EXPECT_NE(clock, std::string::npos) << lines;
  EXPECT_EQ(lines.find("01/01/2026", clock + 20), std::string::npos) << lines;
  errors.clear();
  EXPECT_EQ(RunScript("shot " + dir_ + "no/such/dir/x.png\n", &errors), kRunBadScript);
  EXPECT_NE(errors.find("line 1: cannot write"), std::string::npos) << errors;
}

TEST_F(ScriptRunnerTest, CaptionShowsItsTextUntilTheNextOrABareOne) {
  std::string errors;
  ASSERT_EQ(RunScript("caption First\nwait 100\ncaption   Второй шаг\n", &errors), kRunDone)
      << errors;
  EXPECT_EQ(LessonCaptionShown().length, 10);  // the blanks after the command word dropped
  EXPECT_EQ(LessonCaptionShown().columns[0], 1);
  ASSERT_EQ(RunScript("caption First\nwait 100\ncaption\nwait 100\n", &errors), kRunDone);
  EXPECT_EQ(LessonCaptionShown().length, 0);
  errors.clear();
  EXPECT_EQ(RunScript("wait 10\ncaption 3 \xE2\x82\xAC\n", &errors), kRunBadScript);
  EXPECT_NE(errors.find("line 2: caption: the fonts have no glyph for '\xE2\x82\xAC'"),
            std::string::npos)
      << errors;
}

TEST_F(ScriptRunnerTest, EndStopsTheScript) {
  std::string nv = Path("after_end.bin");
  EXPECT_EQ(RunScript("wait 100\nend\nexpect NEVER CHECKED\nnvdump " + nv + "\n"), kRunDone);
  EXPECT_FALSE(Exists(nv));
}

// fill paints the page straight through: what the menu drew is gone, and only what a later
// draw paints over it differs from the fill colour.
TEST_F(ScriptRunnerTest, FillPaintsTheWholePageWithoutAClear) {
  ASSERT_EQ(RunScript("key POWER\nwait 1500\nfill 13\n"), kRunDone);
  int filled = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) filled += GetPixel(x, y) == 13;
  EXPECT_EQ(filled, kScreenWidth * kScreenHeight);
  // The main menu's text stays in the trace: fill is no clear screen.
  EXPECT_EQ(RunScript("key POWER\nwait 1500\nfill 13\nexpect MAIN MENU\n"), kRunDone);
  ASSERT_EQ(RunScript("key POWER\nwait 1500\nfill 13\nkey ENTER\n"), kRunDone);
  EXPECT_EQ(GetPixel(160, 120), 15) << "the submenu's clear paints over the fill";
}

// A held arrow reports at once, after 500 ms and then every 100 ms; from the eighth report
// on the held code is put. The movie recorder sees every code with its tick.
TEST_F(ScriptRunnerTest, HoldPutsTheRepeatReportsOfTheKeyWindow) {
  PrivateWorkingDirectory cwd;
  std::string errors;
  ASSERT_EQ(RunScript("movie record\nhold UP 2000\nhold ENTER 1000\nhold DEL 700\nmovie record\n",
                      &errors),
            kRunDone)
      << errors;
  std::string movie = ReadFile(kMovieFileName);
  std::remove(kMovieFileName);
  std::vector<std::pair<int, int>> records;
  for (size_t i = 0; i + 5 <= movie.size(); i += 5) {
    int tick = (unsigned char)movie[i + 1] | (unsigned char)movie[i + 2] << 8;
    records.push_back({(unsigned char)movie[i], tick});
  }
  std::vector<std::pair<int, int>> want = {{6, 0}, {6, 10}};
  for (int t = 12; t <= 20; t += 2) want.push_back({6, t});
  for (int t = 22; t <= 38; t += 2) want.push_back({106, t});
  want.push_back({12, 40});  // ENTER reports only its first press
  want.push_back({13, 60});  // DEL repeats: at once, after 500 ms, after 600 ms
  want.push_back({13, 70});
  want.push_back({13, 72});
  EXPECT_EQ(records, want);
}

// While a movie plays the front panel is dead, as in the window: only the movie's own keys
// reach the instrument. The movie switches it on and presses ESC 100 s later.
TEST_F(ScriptRunnerTest, KeysAreIgnoredWhileAMoviePlays) {
  PrivateWorkingDirectory cwd;
  {
    std::ofstream movie(kMovieFileName, std::ios::binary);
    const char records[] = {0, 0, 0, 0, 0, 8, char(0xD0), 0x07, 0, 0};
    movie.write(records, sizeof records);
  }
  std::string errors;
  int code = RunScript(
      "movie play\nwait 1500\nexpect MAIN MENU\n"
      "key ENTER\nexpect-not DISTURBING VOLTAGE:\n"
      "hold ENTER 300\nexpect-not DISTURBING VOLTAGE:\n"
      "movie play\nwait 3000\nkey POWER\nwait 1500\nkey ENTER\n"
      "expect DISTURBING VOLTAGE:\n",
      &errors);
  std::remove(kMovieFileName);
  EXPECT_EQ(code, kRunDone) << errors;
}

// A held key's reports are made as virtual time reaches them: a day-long hold keeps one
// report pending, not the 864,000 it will make.
using HeldKeyTest = HeadlessTest;

TEST_F(HeldKeyTest, ReportsAreScheduledOneAtATime) {
  SetPowerState(PowerState::On);
  ScheduleHeldKey(*host_, FrontPanelKeyByName("UP"), 1000, kMaxScriptMs);
  EXPECT_EQ(host_->PendingActions(), 1u);
  std::vector<int32_t> codes;
  size_t mostPending = 0;
  for (int i = 0; i < 40; ++i) {
    SleepMs(100);
    mostPending = std::max(mostPending, host_->PendingActions());
    while (KeyQueueCount() > 0) codes.push_back(GetKey());
  }
  EXPECT_EQ(mostPending, 1u);
  // 1000 ms at once, 1500, then every 100 ms up to 4000: 27 reports, the held code from the
  // eighth on.
  ASSERT_EQ(codes.size(), 27u);
  EXPECT_EQ(codes[6], 6);
  EXPECT_EQ(codes[7], 106);
}

// The runner's own work between pumps (here 20 enlarged shots at one moment) is not the
// logic's: the watchdog lets it be.
TEST(HeadlessWatchdog, CountsOnlyTheLogicsTime) {
  std::string shot = ::testing::TempDir() + "watchdog_shot_" + std::to_string(getpid()) + ".png";
  std::string script = "key POWER\nwait 1500\n";
  for (int i = 0; i < 20; ++i) script += "shot " + shot + " 4\n";
  EXPECT_EXIT(
      {
        RunnerOptions options;
        options.watchdogMs = 100;
        std::string errors;
        std::exit(RunScriptText(script, options, &errors));
      },
      ::testing::ExitedWithCode(0), "");
  std::remove(shot.c_str());
}

// A second start sets the new limit on the running watchdog instead of replacing a running
// thread (which would end the program with std::terminate).
TEST(HeadlessWatchdog, StartedTwiceKeepsOneWatchdogWithTheNewLimit) {
  EXPECT_EXIT(
      {
        HeadlessHost host(LocalTime{}, 9);
        host.StartWatchdog(60000);
        host.StartWatchdog(300);
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      },
      ::testing::ExitedWithCode(3), "watchdog: .*virtual time 0 ms");
  HeadlessHost host(LocalTime{}, 9);
  host.StartWatchdog(1000);
  host.StartWatchdog(2000);
}

TEST(HeadlessWatchdog, EndsARunThatStopsPumping) {
  EXPECT_EXIT(
      {
        HeadlessHost host(LocalTime{}, 9);
        host.StartWatchdog(300);
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      },
      ::testing::ExitedWithCode(3), "watchdog: .*virtual time 0 ms");
}

}  // namespace
