// Key movies and scripts turned into each other: a movie through a script and back is the
// same bytes, a script's keys through a movie and back are the same keys at the same times,
// and what a movie cannot hold is named.
#include "host/headless/movie_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/headless/script_runner.h"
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

std::string Record(int code, uint32_t tick) {
  std::string r(1, static_cast<char>(code));
  for (int i = 0; i < 4; ++i) r += static_cast<char>(tick >> (8 * i));
  return r;
}

std::string ToMovie(const std::string& script, std::string* warnings = nullptr) {
  std::string movie, sink, why;
  EXPECT_TRUE(ScriptToMovieBytes(script, &movie, warnings ? warnings : &sink, &why)) << why;
  return movie;
}

// Movies the window records: keys, a held arrow's repeat codes, several keys in one tick,
// long pauses, the largest tick.
TEST(MovieScript, AMovieThroughAScriptIsTheSameBytes) {
  const std::string movies[] = {
      Record(0, 0),
      Record(0, 3) + Record(12, 40) + Record(12, 40) + Record(14, 41) + Record(114, 51) +
          Record(114, 53) + Record(8, 53) + Record(16, 900),
      Record(1, 7) + Record(106, 20000) + Record(109, 20001) + Record(111, 20002) +
          Record(5, kMaxMovieTick),
  };
  for (const std::string& movie : movies) {
    std::string script = MovieBytesToScript(movie);
    EXPECT_EQ(ToMovie(script), movie) << script;
  }
  std::string script = MovieBytesToScript(movies[1]);
  // One key per line, the waits from the ticks, the front-panel name beside each key.
  EXPECT_NE(script.find("gap 0\nwait 150\nkey POWER  # POWER\nwait 1850\nkey ENTER  # ENTER\n"
                        "key ENTER  # ENTER\nwait 50\nkey DOWN  # \xE2\x86\x93\nwait 500\n"
                        "repeat DOWN  # \xE2\x86\x93 held\n"),
            std::string::npos)
      << script;
}

// A movie recorded by the recorder itself, with a held arrow, through a script and back.
TEST(MovieScript, ARecordedMovieRoundTripsByteForByte) {
  TempFolder dir("movie-script", TempFolder::Enter::Yes);
  std::string errors;
  ASSERT_EQ(RunScript("movie record\nkey POWER\nwait 1500\nkey ENTER\nwait 300\nhold DOWN 1500\n"
                      "key ESC ESC\nmovie record\n",
                      &errors),
            kRunDone)
      << errors;
  std::string movie = ReadFile(kMovieFileName);
  ASSERT_GE(movie.size(), 5u * 12);
  EXPECT_NE(movie.find(static_cast<char>(114)), std::string::npos);  // the repeat codes
  ASSERT_EQ(ConvertMovieToScript(kMovieFileName, "movie.txt", &errors), kRunDone) << errors;
  ASSERT_EQ(ConvertScriptToMovie("movie.txt", "again.dat", &errors), kRunDone) << errors;
  EXPECT_EQ(ReadFile("again.dat"), movie);
  EXPECT_EQ(errors, "");
  // The script runs headless as it stands.
  EXPECT_EQ(RunScriptText(ReadFile("movie.txt"), RunnerOptions{}, &errors), kRunDone) << errors;
}

// Every e2e script's keys: to a movie, to a script, to a movie again: the same movie, and the
// script made from it is made again from the second movie.
TEST(MovieScript, TheE2eScriptsKeysSurviveAMovieAndBack) {
  int converted = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(TRELAN_SOURCE_DIR) + "/tests/e2e")) {
    if (entry.path().extension() != ".script") continue;
    std::string script = ReadFile(entry.path().string());
    std::string first = ToMovie(script);
    if (first.empty()) continue;
    std::string text = MovieBytesToScript(first);
    std::string second = ToMovie(text);
    EXPECT_EQ(second, first) << entry.path().filename();
    EXPECT_EQ(MovieBytesToScript(second), text) << entry.path().filename();
    ++converted;
  }
  EXPECT_GT(converted, 0);
}

TEST(MovieScript, WhatAMovieCannotHoldIsLeftOutAndNamed) {
  std::string warnings;
  std::string movie = ToMovie(
      "key POWER\nwait 1000\nshot a.png\ncaption Look here\nexpect MAIN\nkey ENTER\n"
      "hold UP 800\nnvdump nv.bin\n",
      &warnings);
  // POWER at 0, ENTER at 1150 ms, UP held from 1300: at once, at 1800, 1900 and 2000 ms.
  EXPECT_EQ(movie, Record(0, 0) + Record(12, 23) + Record(6, 26) + Record(6, 36) + Record(6, 38) +
                       Record(6, 40));
  EXPECT_EQ(warnings,
            "line 3: shot left out: a movie holds only keys\n"
            "line 4: caption left out: a movie holds only keys\n"
            "line 5: expect left out: a movie holds only keys\n"
            "line 8: nvdump left out: a movie holds only keys\n");
  std::string out, why;
  EXPECT_FALSE(ScriptToMovieBytes("wait 100\nshot a.png\n", &out, &warnings, &why));
  EXPECT_NE(why.find("presses no key"), std::string::npos) << why;
  EXPECT_FALSE(ScriptToMovieBytes("key POWER\nkey NOPE\n", &out, &warnings, &why));
  EXPECT_NE(why.find("line 2: unknown key 'NOPE'"), std::string::npos) << why;
  EXPECT_FALSE(ScriptToMovieBytes("repeat ENTER\n", &out, &warnings, &why));
  EXPECT_NE(why.find("line 1: ENTER has no repeat code"), std::string::npos) << why;
}

TEST(MovieScript, FilesThatAreNoMovieOrNoScriptAreRefused) {
  TempFolder dir("movie-script-files", TempFolder::Enter::Yes);
  std::ofstream("part.dat", std::ios::binary) << Record(0, 0) << "abc";
  std::string errors;
  EXPECT_EQ(ConvertMovieToScript("part.dat", "out.txt", &errors), kRunBadScript);
  EXPECT_NE(errors.find("part.dat: not a whole key movie"), std::string::npos) << errors;
  EXPECT_FALSE(std::filesystem::exists("out.txt"));
  errors.clear();
  EXPECT_EQ(ConvertScriptToMovie("missing.txt", "out.dat", &errors), kRunBadScript);
  EXPECT_NE(errors.find("missing.txt: cannot read"), std::string::npos) << errors;
  std::ofstream("s.txt") << "key POWER\nshot x.png\n";
  errors.clear();
  EXPECT_EQ(ConvertScriptToMovie("s.txt", "no/such/out.dat", &errors), kRunBadScript);
  EXPECT_NE(errors.find("s.txt: warning: line 2: shot left out"), std::string::npos) << errors;
  EXPECT_NE(errors.find("no/such/out.dat: cannot write"), std::string::npos) << errors;
}

}  // namespace
