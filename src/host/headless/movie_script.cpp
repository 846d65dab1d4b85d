// movie_script.cpp: the movie's 5-byte records (key code, little-endian tick) written as script
// lines and read back from a script's actions. Leans on key_movie's check, the runner's parse,
// the caption strip's key names and atomic_file.
#include "host/headless/movie_script.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/caption_strip.h"
#include "host/atomic_file.h"
#include "host/front_panel_keys.h"
#include "host/headless/script_runner.h"
#include "host/key_movie.h"

namespace {

constexpr uint64_t kTickMs = 50;
// The player shows the last key this long before it starts the movie over.
constexpr uint64_t kLastKeyShownMs = 1000;

// Binary mode keeps movie bytes unchanged. An empty file is a success with empty bytes. After a
// read error bytes may hold the part read so far, so use it only on true. The reason leaves out
// the path, which the callers put in front.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* why) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    *why = std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  bytes->clear();
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->append(buffer, got);
  bool failed = std::ferror(f) != 0;
  // Saved before fclose, which may change errno.
  int error = errno;
  std::fclose(f);
  if (failed) *why = std::string("cannot read: ") + std::strerror(error);
  return !failed;
}

}  // namespace

// The clock holds the time the waits written so far add up to, and key lines do not advance it,
// which is why the script starts with gap 0. Records at ticks 2, 2 and 5 give wait 100, two keys,
// wait 150 and the third key.
std::string MovieBytesToScript(const std::string& movie) {
  std::string out =
      "# A key movie as a script: one key per line at its time, in 50 ms steps.\n"
      "# repeat is the code a held arrow key puts from its eighth report on.\n"
      "gap 0\n";
  uint64_t clock = 0;
  // Only whole records are read; up to four bytes left at the end are ignored.
  for (size_t at = 0; at + 5 <= movie.size(); at += 5) {
    const unsigned char* r = reinterpret_cast<const unsigned char*>(movie.data() + at);
    int code = r[0];
    // The top byte is widened before its shift, because as an int a value of 128 or more would
    // reach the sign bit. Bytes 2C 01 00 00 give tick 300, which is 15000 ms.
    uint64_t tick = r[1] | (r[2] << 8) | (r[3] << 16) | (static_cast<uint64_t>(r[4]) << 24);
    // A tick equal to or below the clock adds no wait, which also keeps the unsigned subtraction
    // from wrapping.
    if (tick * kTickMs > clock) {
      out += "wait " + std::to_string(tick * kTickMs - clock) + "\n";
      clock = tick * kTickMs;
    }
    // Codes from 100 up are a key's repeat: 103 becomes a repeat line for key 3.
    bool held = code >= 100;
    KeyCaption name;
    name.key = held ? code - 100 : code;
    name.count = 1;
    out += held ? "repeat " : "key ";
    out += FrontPanelKeyName(name.key);
    out += "  # " + KeyCaptionText(name) + (held ? " held" : "") + "\n";
  }
  // Within the runner's day even for a movie that fills it.
  out += "wait " + std::to_string(std::min(kLastKeyShownMs, kMaxScriptMs - clock)) +
         "  # the player shows the last key a second, then starts over\n";
  return out;
}

// Warnings are appended and stay valid when the result is false. A script that does not parse
// leaves movie untouched.
bool ScriptToMovieBytes(const std::string& script, std::string* movie, std::string* warnings,
                        std::string* why, const std::string& file) {
  std::vector<ScriptAction> actions;
  uint64_t endMs = 0;
  why->clear();
  if (!ScriptActions(script, &actions, &endMs, why, file)) return false;
  movie->clear();
  int lastWarned = 0;
  for (const ScriptAction& a : actions) {
    if (a.kind != ScriptActionKind::Code) {
      // One line can yield several actions, so a run of them from the same line is warned about
      // once.
      if (a.line != lastWarned)
        *warnings += "line " + std::to_string(a.line) + ": " + a.command +
                     " left out: a movie holds only keys\n";
      lastWarned = a.line;
      continue;
    }
    // Rounds down: a key at 120 ms gets tick 2, which plays at 100 ms. Keys inside the same 50 ms
    // share a tick and keep their order.
    uint64_t tick = a.ms / kTickMs;
    unsigned char record[5] = {static_cast<unsigned char>(a.code),
                               static_cast<unsigned char>(tick),
                               static_cast<unsigned char>(tick >> 8),
                               static_cast<unsigned char>(tick >> 16),
                               static_cast<unsigned char>(tick >> 24)};
    movie->append(reinterpret_cast<const char*>(record), sizeof record);
  }
  if (movie->empty()) {
    *why = "the script presses no key; a movie needs one";
    return false;
  }
  return true;
}

int ConvertMovieToScript(const std::string& movie, const std::string& script,
                         std::string* errors) {
  int32_t lastTick = 0;
  std::string why, bytes;
  // The check runs first, so a file that is not a whole movie is never converted; why comes from
  // whichever step failed.
  if (!CheckMovieFile(movie, &lastTick, &why) || !ReadWholeFile(movie, &bytes, &why)) {
    *errors += movie + ": " + why + "\n";
    return kRunBadScript;
  }
  if (!WriteFileAtomically(script, MovieBytesToScript(bytes), &why)) {
    *errors += script + ": cannot write: " + why + "\n";
    return kRunBadScript;
  }
  return kRunDone;
}

int ConvertScriptToMovie(const std::string& script, const std::string& movie,
                         std::string* errors) {
  std::string text, why, bytes, warnings;
  if (!ReadWholeFile(script, &text, &why)) {
    *errors += script + ": " + why + "\n";
    return kRunBadScript;
  }
  bool made = ScriptToMovieBytes(text, &bytes, &warnings, &why, script);
  // Puts the script's name before each warning, and does so before the result is tested, so a
  // failed conversion still reports them.
  for (size_t at = 0, end; (end = warnings.find('\n', at)) != std::string::npos; at = end + 1)
    *errors += script + ": warning: " + warnings.substr(at, end + 1 - at);
  if (!made) {
    *errors += script + ": " + why + (why.empty() || why.back() != '\n' ? "\n" : "");
    return kRunBadScript;
  }
  // Reached only with a complete movie in memory, so a bad script does not touch an existing movie
  // file.
  if (!WriteFileAtomically(movie, bytes, &why)) {
    *errors += movie + ": cannot write: " + why + "\n";
    return kRunBadScript;
  }
  return kRunDone;
}
