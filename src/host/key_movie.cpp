// key_movie.cpp: the key movie recorder and player over "TRELANmv.dat", 5-byte records of a
// key code and a little-endian movie tick. Leans on device_services and host.
#include "host/key_movie.h"

#include <cstdio>

#include "host/device_services.h"
#include "host/host.h"

namespace {

struct MovieRecorder {
  MovieState state = MovieState::Idle;
  int32_t tick = 0;
  long position = 0;  // byte offset of the next record; 0 = nothing read yet
  int32_t nextKey = 0;
  int32_t nextTime = 0;
};

MovieRecorder g_movie;

bool MovieFileExists() {
  std::FILE* f = std::fopen(kMovieFileName, "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

constexpr const char* kDeleteQuestion = "Delete existing movie?";

}  // namespace

void ResetKeyMovie() {
  g_movie = MovieRecorder{};
}
bool IsMoviePlaying() {
  return g_movie.state == MovieState::Playing;
}
MovieState GetMovieState() {
  return g_movie.state;
}

void RecordKey(int32_t code) {
  if (g_movie.state != MovieState::Recording) return;
  std::FILE* f = std::fopen(kMovieFileName, "ab");
  if (f == nullptr) return;
  uint32_t t = static_cast<uint32_t>(g_movie.tick);
  unsigned char record[5] = {static_cast<unsigned char>(code), static_cast<unsigned char>(t),
                             static_cast<unsigned char>(t >> 8),
                             static_cast<unsigned char>(t >> 16),
                             static_cast<unsigned char>(t >> 24)};
  std::fwrite(record, 1, sizeof record, f);
  std::fclose(f);
}

void MovieStep() {
  ++g_movie.tick;
  if (g_movie.state != MovieState::Playing || g_movie.tick < g_movie.nextTime) return;
  if (g_movie.position != 0) PutKey(g_movie.nextKey);
  std::FILE* f = std::fopen(kMovieFileName, "rb");
  if (f == nullptr) return;
  bool restart = false;
  if (std::fseek(f, g_movie.position, SEEK_SET) == 0) {
    unsigned char record[5];
    size_t got = std::fread(record, 1, sizeof record, f);
    if (got == sizeof record) {
      g_movie.nextKey = record[0];
      g_movie.nextTime = static_cast<int32_t>(record[1] | (record[2] << 8) | (record[3] << 16) |
                                              (static_cast<uint32_t>(record[4]) << 24));
      g_movie.position += 5;
    } else {
      // The end of the file, or a trailing partial record, which ends the movie as well.
      restart = g_movie.position != 0;
    }
  }
  std::fclose(f);
  if (restart) {
    g_movie.position = 0;
    g_movie.tick = 0;
    g_movie.nextTime = 0;
    if (GetPowerState() == PowerState::On) PutKey(0);
  }
}

void MoviePlayCommand() {
  if (g_movie.state == MovieState::Recording) return;
  if (g_movie.state == MovieState::Idle && !MovieFileExists()) {
    CurrentHost().Inform("Warning", "Movie not found.", true);
    return;
  }
  if (GetPowerState() == PowerState::On) PutKey(0);
  g_movie.state = g_movie.state == MovieState::Idle ? MovieState::Playing : MovieState::Idle;
  g_movie.tick = 0;
  g_movie.position = 0;
  g_movie.nextTime = 0;
}

void MovieRecordCommand() {
  if (g_movie.state == MovieState::Playing) return;
  if (g_movie.state == MovieState::Idle) {
    if (MovieFileExists()) {
      if (!CurrentHost().AskYesNo("Warning", kDeleteQuestion)) return;
      std::remove(kMovieFileName);
    }
    if (GetPowerState() == PowerState::On) PutKey(0);
  }
  g_movie.state = g_movie.state == MovieState::Idle ? MovieState::Recording : MovieState::Idle;
  g_movie.tick = 0;
}

void MovieDeleteCommand() {
  if (g_movie.state != MovieState::Idle || !MovieFileExists()) return;
  if (CurrentHost().AskYesNo("Warning", kDeleteQuestion)) std::remove(kMovieFileName);
}
