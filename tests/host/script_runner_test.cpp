// The headless runner's command language: parsing and its errors, each command's effect,
// exit codes, and the watchdog.
#include "host/headless/script_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/device_host.h"
#include "host/headless/headless_host.h"
#include "host/key_movie.h"
#include "support/headless_fixture.h"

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
class PrivateWorkingDirectory {
 public:
  PrivateWorkingDirectory() {
    std::string pattern = ::testing::TempDir() + "trelan-runner-XXXXXX";
    dir_.assign(pattern.begin(), pattern.end());
    dir_.push_back('\0');
    char old[4096];
    if (mkdtemp(dir_.data()) && getcwd(old, sizeof old) && chdir(dir_.data()) == 0) old_ = old;
    EXPECT_FALSE(old_.empty()) << "no private working directory";
  }
  ~PrivateWorkingDirectory() {
    std::remove(kMovieFileName);
    if (!old_.empty()) {
      EXPECT_EQ(chdir(old_.c_str()), 0);
    }
    rmdir(dir_.data());
  }

 private:
  std::vector<char> dir_;
  std::string old_;
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "runner_" +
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
  for (const char* bad : {"29/02/2023-00:00:00", "01/13/2026-00:00:00", "1/1/2026", "",
                          "01/01/2026-24:00:00", "01/01/2026-08:00:00x", "01/01/1999-08:00:00"}) {
    EXPECT_FALSE(ParseClockArgument(bad, &t)) << bad;
  }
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

TEST_F(ScriptRunnerTest, EndStopsTheScript) {
  std::string nv = Path("after_end.bin");
  EXPECT_EQ(RunScript("wait 100\nend\nexpect NEVER CHECKED\nnvdump " + nv + "\n"), kRunDone);
  EXPECT_FALSE(Exists(nv));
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
