// The key movie: recording keys with their ticks, looping playback that switches the
// instrument off and on, the commands' questions, and damaged or vanishing movie files.
#include "host/key_movie.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/key_map.h"
#include "support/headless_fixture.h"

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
  void SetUp() override {
    HeadlessTest::SetUp();
    char pattern[] = "/tmp/trelan-movie-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    oldDir_ = old;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    std::remove(kMovieFileName);
    EXPECT_EQ(chdir(oldDir_.c_str()), 0);
    rmdir(dir_.c_str());
    HeadlessTest::TearDown();
  }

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

  std::string dir_, oldDir_;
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
      {5050, 0, 32},  // the end of the file switches off
      {7050, 0, 1},   // and the movie starts over
      {10050, 12, 1}, {10100, 0, 32},
  };
  EXPECT_EQ(Run(10200), want);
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
  EXPECT_FALSE(MovieExists());  // deleted, and the power key was not recorded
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
      // The partial record's key byte is never played; the movie starts over after 5.
      {"trailing partial record", {5, 10, 0, 0, 0, 7, 1}, {{500, 5, 1}, {1050, 5, 1}}},
      // Codes no key has reach the queue as they are; the key mapping turns them into 0.
      {"unknown codes",
       {200, 4, 0, 0, 0, 255, 12, 0, 0, 0},
       {{200, 200, 1}, {600, 255, 1}, {850, 200, 1}}},
      {"far future", {5, 0xff, 0xff, 0xff, 0x7f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    WriteMovie(c.movie);
    MoviePlayCommand();
    ASSERT_TRUE(IsMoviePlaying());
    uint64_t start = host_->Now();
    std::vector<Seen> seen = Run(start + 1200);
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
  // and starts over at its end.
  std::vector<Seen> want = {{100, 5, 1}, {5000, 6, 1}, {7200, 5, 1}};
  EXPECT_EQ(Run(7300), want);
}

}  // namespace
