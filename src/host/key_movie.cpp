// key_movie.cpp: the key movie recorder and player over "TRELANmv.dat", 5-byte records of a
// key code and a little-endian movie tick. Leans on device_services and host.
#include "host/key_movie.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/device_host.h"
#include "host/device_state.h"
#include "host/host.h"
#include "host/host_message.h"
#include "host/key_captions.h"

namespace {

MovieRecorder& g_movie = gDeviceLayer.movie;

bool MovieFileExists() {
  struct stat info{};
  return stat(g_movie.path.c_str(), &info) == 0;
}

// Something other than a regular file in the movie file's place (a folder): the reason, else "".
std::string NotAMovieFile() {
  struct stat info{};
  if (stat(g_movie.path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
  return S_ISDIR(info.st_mode) ? HostMessage(TRELAN_MESSAGE("KeyMovie", "it is a folder"))
                                : HostMessage(TRELAN_MESSAGE("KeyMovie", "it is not a regular file"));
}

// The last key of the movie stays on the display this long before the movie starts over.
constexpr int32_t kLastKeyShownTicks = 20;

// The question before a movie file is replaced or deleted.
bool AskDelete() {
  return CurrentHost().AskYesNo(HostMessage(TRELAN_MESSAGE("KeyMovie", "Warning")).c_str(),
                                HostMessage(TRELAN_MESSAGE("KeyMovie", "Delete existing movie?")).c_str());
}

// A template of the movie file's path (%1) and the reason (%2).
void ReportFileError(const char* context, const char* pattern, const std::string& reason) {
  std::string text = HostMessage(context, pattern, {"'" + g_movie.path + "'", reason});
  CurrentHost().Inform(HostMessage(TRELAN_MESSAGE("KeyMovie", "Error")).c_str(), text.c_str(), true);
  if (g_movie.failureHook != nullptr) g_movie.failureHook(text);
}

void ReportFileError(const char* context, const char* pattern, int error) {
  ReportFileError(context, pattern, std::strerror(error));
}

void RestartMovie() {
  g_movie.tick = 0;
  g_movie.position = 0;
  g_movie.nextTime = 0;
  g_movie.delivered = false;
  g_movie.atEnd = false;
}

}  // namespace

bool IsMoviePlaying() {
  return g_movie.state == MovieState::Playing;
}
MovieState GetMovieState() {
  return g_movie.state;
}

void RecordKey(int32_t code) {
  if (g_movie.state != MovieState::Recording) return;
  std::FILE* f = std::fopen(g_movie.path.c_str(), "ab");
  if (f == nullptr) return;  // a record that cannot be written is lost
  long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
  uint32_t t = static_cast<uint32_t>(g_movie.tick);
  unsigned char record[5] = {static_cast<unsigned char>(code), static_cast<unsigned char>(t),
                             static_cast<unsigned char>(t >> 8),
                             static_cast<unsigned char>(t >> 16),
                             static_cast<unsigned char>(t >> 24)};
  bool written = std::fwrite(record, 1, sizeof record, f) == sizeof record;
  written = std::fclose(f) == 0 && written;
  if (written) return;
  // A part of a record would shift every later one: cut the file back to its whole records
  // and end the recording, saying why.
  int error = errno;
  if (size >= 0 && truncate(g_movie.path.c_str(), size) != 0) {
    // Nothing more can be done about the file; the recording ends all the same.
  }
  g_movie.state = MovieState::Idle;
  ReportFileError(TRELAN_MESSAGE("KeyMovie", "The recording stopped: cannot write %1: %2"), error);
}

void MovieStep() {
  // The tick wraps like the 32-bit counter it is instead of overflowing.
  g_movie.tick = static_cast<int32_t>(static_cast<uint32_t>(g_movie.tick) + 1u);
  if (g_movie.state != MovieState::Playing || g_movie.tick < g_movie.nextTime) return;
  if (g_movie.atEnd) {
    // A second after the last key: the instrument has acted on it and its screen was seen.
    // Now switch off and start over.
    RestartMovie();
    ++g_movie.loops;
    if (GetPowerState() == PowerState::On) PutKey(0);
    return;
  }
  // A key is put once, even when its following record cannot be read at this step.
  if (g_movie.position != 0 && !g_movie.delivered) {
    NoteKeyCaption(g_movie.nextKey);
    PutKey(g_movie.nextKey);
    g_movie.delivered = true;
  }
  std::FILE* f = std::fopen(g_movie.path.c_str(), "rb");
  if (f == nullptr) return;
  if (std::fseek(f, g_movie.position, SEEK_SET) == 0) {
    unsigned char record[5];
    size_t got = std::fread(record, 1, sizeof record, f);
    if (got == sizeof record) {
      g_movie.nextKey = record[0];
      g_movie.nextTime = static_cast<int32_t>(record[1] | (record[2] << 8) | (record[3] << 16) |
                                              (static_cast<uint32_t>(record[4]) << 24));
      g_movie.position += 5;
      g_movie.delivered = false;
    } else if (g_movie.position != 0) {
      // The end of the file, or a trailing partial record, which ends the movie as well.
      // A file without a whole record leaves the player waiting.
      g_movie.atEnd = true;
      g_movie.nextTime =
          static_cast<int32_t>(static_cast<uint32_t>(g_movie.tick) + kLastKeyShownTicks);
    }
  }
  std::fclose(f);
}

bool MoviePlayCommand() {
  if (g_movie.state == MovieState::Recording) return true;
  if (g_movie.state == MovieState::Idle && !MovieFileExists()) {
    CurrentHost().Inform(HostMessage(TRELAN_MESSAGE("KeyMovie", "Warning")).c_str(),
                         HostMessage(TRELAN_MESSAGE("KeyMovie", "Movie not found.")).c_str(), true);
    return true;
  }
  if (g_movie.state == MovieState::Idle) {
    std::string wrong = NotAMovieFile();
    if (!wrong.empty()) {
      ReportFileError(TRELAN_MESSAGE("KeyMovie", "Cannot play %1: %2"), wrong);
      return false;
    }
  }
  if (GetPowerState() == PowerState::On) PutKey(0);
  g_movie.state = g_movie.state == MovieState::Idle ? MovieState::Playing : MovieState::Idle;
  RestartMovie();
  g_movie.loops = 0;
  return true;
}

bool MovieRecordCommand() {
  if (g_movie.state == MovieState::Playing) return true;
  if (g_movie.state == MovieState::Idle) {
    if (MovieFileExists() && !AskDelete()) return true;
    // The recording starts from an empty file, truncated in place: a file that cannot be
    // written stays as it was and the recording does not start.
    std::FILE* f = std::fopen(g_movie.path.c_str(), "wb");
    if (f == nullptr || std::fclose(f) != 0) {
      ReportFileError(TRELAN_MESSAGE("KeyMovie", "Cannot record to %1: %2"), errno);
      return false;
    }
    if (GetPowerState() == PowerState::On) PutKey(0);
  }
  g_movie.state = g_movie.state == MovieState::Idle ? MovieState::Recording : MovieState::Idle;
  g_movie.tick = 0;
  return true;
}

bool MovieDeleteCommand() {
  if (g_movie.state != MovieState::Idle || !MovieFileExists()) return true;
  std::string wrong = NotAMovieFile();
  if (!wrong.empty()) {
    ReportFileError(TRELAN_MESSAGE("KeyMovie", "Cannot delete %1: %2"), wrong);
    return false;
  }
  if (!AskDelete()) return true;
  // unlink, not remove: an empty folder put in the file's place meanwhile stays.
  if (unlink(g_movie.path.c_str()) == 0) return true;
  ReportFileError(TRELAN_MESSAGE("KeyMovie", "Cannot delete %1: %2"), errno);
  return false;
}

bool MovieWaitingForFirstKey(int32_t* ticksLeft) {
  // The first record has been read (the position is just past it) and is not yet due.
  if (g_movie.state != MovieState::Playing || g_movie.position != 5 || g_movie.delivered ||
      g_movie.atEnd || g_movie.tick >= g_movie.nextTime)
    return false;
  *ticksLeft = g_movie.nextTime - g_movie.tick;
  return true;
}

void SetMovieFailureHook(void (*hook)(const std::string& text)) {
  g_movie.failureHook = hook;
}

void SetMovieFile(const std::string& path) {
  g_movie.path = path;
}
const std::string& MovieFile() {
  return g_movie.path;
}
int MovieLoopsPlayed() {
  return g_movie.loops;
}

bool CheckMovieFile(const std::string& path, int32_t* lastTick, std::string* why) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    *why = std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  long count = 0;
  int32_t last = 0;
  std::string fault;
  unsigned char record[5];
  size_t got = 0;
  while (fault.empty() && (got = std::fread(record, 1, sizeof record, f)) == sizeof record) {
    ++count;
    int code = record[0];
    int32_t tick = static_cast<int32_t>(record[1] | (record[2] << 8) | (record[3] << 16) |
                                        (static_cast<uint32_t>(record[4]) << 24));
    bool known = code <= 16 || code == 106 || code == 109 || code == 111 || code == 114;
    std::string at = "record " + std::to_string(count) + " ";
    if (!known)
      fault = at + "has the key code " + std::to_string(code) + ", which no key puts";
    else if (tick < 0 || tick > kMaxMovieTick)
      fault = at + "has the tick " + std::to_string(tick) + ", outside 0 to " +
              std::to_string(kMaxMovieTick) + " (24 hours)";
    else if (tick < last)
      fault = at + "lies before the one ahead of it (tick " + std::to_string(tick) + " after " +
              std::to_string(last) + ")";
    last = tick;
  }
  bool readError = std::ferror(f) != 0;
  int readErrno = errno;
  std::fclose(f);
  if (readError) {
    *why = std::string("cannot read: ") + std::strerror(readErrno);
    return false;
  }
  if (fault.empty() && got != 0)
    fault = "ends in a partial record (" + std::to_string(got) + " of 5 bytes)";
  if (fault.empty() && count == 0) fault = "holds no key record";
  if (!fault.empty()) {
    *why = "not a whole key movie: " + fault;
    return false;
  }
  *lastTick = last;
  return true;
}
