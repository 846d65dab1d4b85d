// The key movie: recording keys with their ticks, looping playback that switches the
// instrument off and on, the commands' questions, and damaged or vanishing movie files.
#include "host/key_movie.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/key_map.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Seen {
  uint64_t at;
  int firstCode;
  int count;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{" << s.at << ", " << s.firstCode << ", " << s.count << "}";
}

class KeyMovieTest : public HeadlessTest {
 protected:

  static void WriteMovie(const Bytes& bytes) {
    std::FILE* f = std::fopen(kMovieFileName, "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  static Bytes ReadMovie() {
    Bytes bytes;
    std::FILE* f = std::fopen(kMovieFileName, "rb");
    if (f == nullptr) return bytes;
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    return bytes;
  }
  static bool MovieExists() {
    std::FILE* f = std::fopen(kMovieFileName, "rb");
    if (f != nullptr) std::fclose(f);
    return f != nullptr;
  }

  // Runs virtual time to `until` in 50 ms steps like a power cycle would: each batch of
  // queued codes is taken and noted; a power key switches the instrument off or on.
  std::vector<Seen> Run(uint64_t until) {
    std::vector<Seen> seen;
    while (host_->Now() < until) {
      int count = KeyQueueCount();
      if (count > 0) {
        int first = GetKey();
        for (int i = 1; i < count; ++i) GetKey();
        seen.push_back({host_->Now(), first, count});
        if (first == 0) SetPowerState(count == 1 ? PowerState::On : PowerState::Off);
      }
      SleepMs(50);
    }
    return seen;
  }

  TempFolder folder_{"trelan-movie", TempFolder::Enter::Yes};
};

TEST_F(KeyMovieTest, RecordsEachKeyWithItsMovieTick) {
  MovieRecordCommand();
  ASSERT_EQ(GetMovieState(), MovieState::Recording);
  host_->Schedule(2000, [] { PutKey(0); });
  host_->Schedule(5000, [] { PutKey(12); });
  SleepMs(6000);
  MovieRecordCommand();
  EXPECT_EQ(GetMovieState(), MovieState::Idle);
  EXPECT_EQ(ReadMovie(), (Bytes{0, 40, 0, 0, 0, 12, 100, 0, 0, 0}));
  PutKey(3);  // no longer recording
  EXPECT_EQ(ReadMovie().size(), 10u);
}

TEST_F(KeyMovieTest, TickIsWrittenLittleEndian) {
  MovieRecordCommand();
  for (int i = 0; i < 0x1234; ++i) HostFastTimer();
  PutKey(114);
  EXPECT_EQ(ReadMovie(), (Bytes{114, 0x34, 0x12, 0, 0}));
}

TEST_F(KeyMovieTest, PlaybackLoopsSwitchingTheInstrumentOffAndOn) {
  WriteMovie({0, 40, 0, 0, 0, 12, 100, 0, 0, 0});
  SetPowerState(PowerState::On);
  MoviePlayCommand();
  ASSERT_TRUE(IsMoviePlaying());
  std::vector<Seen> want = {
      {0, 0, 32},     // playback starts from the switched-off instrument
      {2000, 0, 1},   // on after 2 s
      {5000, 12, 1},  // ENTER after 5 s reaches the instrument
      {6000, 0, 32},  // a second later the end of the file switches off
      {8000, 0, 1},   // and the movie starts over
      {11000, 12, 1}, {12000, 0, 32},
  };
  EXPECT_EQ(Run(12100), want);
  SetPowerState(PowerState::On);
  MoviePlayCommand();
  EXPECT_FALSE(IsMoviePlaying());
  EXPECT_EQ(KeyQueueCount(), 32);  // stopping switches the instrument off as well
}

TEST_F(KeyMovieTest, PlayWithoutAMovieWarns) {
  MoviePlayCommand();
  EXPECT_EQ(GetMovieState(), MovieState::Idle);
  EXPECT_EQ(host_->Messages(), std::vector<std::string>{"error Warning: Movie not found."});
}

TEST_F(KeyMovieTest, RecordAndPlayExcludeEachOther) {
  MovieRecordCommand();
  MoviePlayCommand();
  EXPECT_EQ(GetMovieState(), MovieState::Recording);
  MovieRecordCommand();
  WriteMovie({5, 1, 0, 0, 0});
  MoviePlayCommand();
  MovieRecordCommand();
  MovieDeleteCommand();
  EXPECT_EQ(GetMovieState(), MovieState::Playing);
  EXPECT_TRUE(MovieExists());
  EXPECT_TRUE(host_->Messages().empty());
}

TEST_F(KeyMovieTest, AnsweringNoKeepsTheMovieAndTheState) {
  const Bytes movie = {5, 1, 0, 0, 0};
  WriteMovie(movie);
  host_->SetNextAnswer(false);
  MovieRecordCommand();
  EXPECT_EQ(GetMovieState(), MovieState::Idle);
  host_->SetNextAnswer(false);
  MovieDeleteCommand();
  EXPECT_EQ(ReadMovie(), movie);
  EXPECT_EQ(host_->Messages(), (std::vector<std::string>{"Warning: Delete existing movie? [no]",
                                                         "Warning: Delete existing movie? [no]"}));
  MovieDeleteCommand();  // Yes
  EXPECT_FALSE(MovieExists());
}

TEST_F(KeyMovieTest, RecordingOverAMovieSwitchesOffUnrecorded) {
  WriteMovie({5, 1, 0, 0, 0});
  SetPowerState(PowerState::On);
  MovieRecordCommand();  // Yes
  EXPECT_EQ(GetMovieState(), MovieState::Recording);
  EXPECT_EQ(KeyQueueCount(), 32);
  EXPECT_EQ(ReadMovie(), Bytes{});  // emptied, and the power key was not recorded
  PutKey(3);
  EXPECT_EQ(ReadMovie(), (Bytes{3, 0, 0, 0, 0}));  // the new movie alone, from its start
}

TEST_F(KeyMovieTest, AMovieThatCannotBeWrittenIsReportedAndLeftAsItWas) {
  // A non-empty directory in the movie's place can be neither truncated nor deleted, also
  // by root.
  ASSERT_EQ(mkdir(kMovieFileName, 0755), 0);
  const std::string inside = std::string(kMovieFileName) + "/keep";
  std::FILE* keep = std::fopen(inside.c_str(), "wb");
  ASSERT_NE(keep, nullptr);
  std::fclose(keep);
  SetPowerState(PowerState::On);
  EXPECT_FALSE(MovieRecordCommand());
  EXPECT_EQ(GetMovieState(), MovieState::Idle);
  EXPECT_EQ(KeyQueueCount(), 0);  // the instrument was not switched off for nothing
  EXPECT_FALSE(MovieDeleteCommand());  // refused before its question: a folder is no movie
  ASSERT_EQ(host_->Messages().size(), 3u);
  EXPECT_EQ(host_->Messages()[1].rfind("error Error: Cannot record to 'TRELANmv.dat': ", 0), 0u)
      << host_->Messages()[1];
  EXPECT_EQ(host_->Messages()[2], "error Error: Cannot delete 'TRELANmv.dat': it is a folder");
  EXPECT_TRUE(std::ifstream(inside).good());
  // The runner says so on stderr with status 2.
  std::string errors;
  EXPECT_EQ(RunScript("movie record\n", &errors), kRunBadScript);
  EXPECT_NE(errors.find("line 1: Cannot record to 'TRELANmv.dat': Is a directory"),
            std::string::npos)
      << errors;
  std::remove(inside.c_str());
  rmdir(kMovieFileName);
}

TEST_F(KeyMovieTest, RecordingWhereNothingCanBeCreatedIsReported) {
  // Not even root creates a file here.
  ASSERT_EQ(chdir("/proc/self"), 0);
  EXPECT_FALSE(MovieRecordCommand());
  EXPECT_EQ(GetMovieState(), MovieState::Idle);
  ASSERT_EQ(host_->Messages().size(), 1u);
  EXPECT_EQ(host_->Messages()[0].rfind("error Error: Cannot record to 'TRELANmv.dat': ", 0), 0u);
  ASSERT_EQ(chdir(folder_.path().c_str()), 0);
}

TEST_F(KeyMovieTest, AShortWriteKeepsTheMovieWholeAndStopsRecording) {
  const Bytes movie = {5, 1, 0, 0, 0};
  WriteMovie(movie);
  MovieRecordCommand();
  PutKey(6);
  ASSERT_EQ(ReadMovie(), (Bytes{6, 0, 0, 0, 0}));
  // The disk fills up: the record is not written, nothing of it stays, recording ends.
  std::remove(kMovieFileName);
  ASSERT_EQ(symlink("/dev/full", kMovieFileName), 0);
  PutKey(7);
  EXPECT_EQ(GetMovieState(), MovieState::Idle);
  ASSERT_EQ(host_->Messages().size(), 2u);  // the question over the old movie, the error
  EXPECT_EQ(host_->Messages()[1].rfind("error Error: The recording stopped: cannot write", 0), 0u)
      << host_->Messages()[1];
  EXPECT_EQ(KeyQueueCount(), 2);  // the keys themselves reached the instrument
}

TEST_F(KeyMovieTest, TheLastKeysScreenStaysASecondBeforeTheMovieStartsOver) {
  // POWER at 2 s, ENTER at 5 s, played with the whole instrument.
  WriteMovie({0, 40, 0, 0, 0, 12, 100, 0, 0, 0});
  std::string errors;
  ASSERT_EQ(RunScript("movie play\nwait 5900\nexpect CABLE PARAMETER TESTS\n", &errors), kRunDone)
      << errors;
  EXPECT_EQ(GetPowerState(), PowerState::On);
  EXPECT_EQ(VisiblePage(), 0);
  ASSERT_EQ(RunScript("movie play\nwait 6300\n", &errors), kRunDone) << errors;
  EXPECT_EQ(VisiblePage(), -1);  // then it starts over from off
}

TEST_F(KeyMovieTest, TheWaitForAFarFirstKeyIsKnown) {
  WriteMovie({5, 0xff, 0xff, 0xff, 0x7f});
  int32_t left = 0;
  EXPECT_FALSE(MovieWaitingForFirstKey(&left));
  MoviePlayCommand();
  HostFastTimer();  // the first record is read
  ASSERT_TRUE(MovieWaitingForFirstKey(&left));
  EXPECT_EQ(left, 0x7fffffff - 1);
  MoviePlayCommand();
  EXPECT_FALSE(MovieWaitingForFirstKey(&left));
  WriteMovie({5, 2, 0, 0, 0});
  MoviePlayCommand();
  HostFastTimer();
  ASSERT_TRUE(MovieWaitingForFirstKey(&left));
  EXPECT_EQ(left, 1);
  HostFastTimer();  // delivered: no longer waiting
  EXPECT_FALSE(MovieWaitingForFirstKey(&left));
}

TEST_F(KeyMovieTest, DamagedMoviesPlayTheirWholeRecords) {
  struct Case {
    const char* name;
    Bytes movie;
    std::vector<Seen> want;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"only a partial record", {5, 10, 0}, {}},
      // The partial record's key byte is never played; the movie starts over a second
      // after 5.
      {"trailing partial record", {5, 10, 0, 0, 0, 7, 1}, {{500, 5, 1}, {2000, 5, 1}}},
      // Codes no key has reach the queue as they are; the key mapping turns them into 0.
      {"unknown codes",
       {200, 4, 0, 0, 0, 255, 12, 0, 0, 0},
       {{200, 200, 1}, {600, 255, 1}, {1800, 200, 1}}},
      {"far future", {5, 0xff, 0xff, 0xff, 0x7f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    WriteMovie(c.movie);
    MoviePlayCommand();
    ASSERT_TRUE(IsMoviePlaying());
    uint64_t start = host_->Now();
    std::vector<Seen> seen = Run(start + 2100);
    for (Seen& s : seen) s.at -= start;
    EXPECT_EQ(seen, c.want);
  }
  EXPECT_EQ(MapHostKey(200, false), 0);
  EXPECT_EQ(MapHostKey(255, true), 0);
}

TEST_F(KeyMovieTest, AVanishedMovieFileDoesNotRepeatTheLastKey) {
  WriteMovie({5, 2, 0, 0, 0, 6, 100, 0, 0, 0});
  MoviePlayCommand();
  host_->Schedule(1000, [] { std::remove(kMovieFileName); });
  host_->Schedule(7000, [] {
    std::FILE* f = std::fopen(kMovieFileName, "wb");
    const unsigned char movie[] = {5, 2, 0, 0, 0, 6, 100, 0, 0, 0};
    std::fwrite(movie, 1, sizeof movie, f);
    std::fclose(f);
  });
  // 6 is put once at 5 s although the file cannot be read; the movie resumes once it is back
  // and starts over a second after its end.
  std::vector<Seen> want = {{100, 5, 1}, {5000, 6, 1}, {8150, 5, 1}};
  EXPECT_EQ(Run(8200), want);
}

}  // namespace
