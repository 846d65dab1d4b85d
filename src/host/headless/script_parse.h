// script_parse.h: the runner's script language read and checked line by line before anything
// runs, and a checked script as timed actions for the players other than the runner (the key
// movie, the window's and the page's lessons). Leans on the front-panel keys, the key captions
// and the scenario files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/key_captions.h"
#include "meas/cable_scenario.h"

// Limits of a script: a line holds at most kMaxLineBytes bytes (its line end not counted),
// and its commands together take at most kMaxScriptMs of virtual time (24 hours).
constexpr size_t kMaxLineBytes = 4096;
constexpr uint64_t kMaxScriptMs = 24ull * 60 * 60 * 1000;
// The time after each key of `key` until a `gap` says otherwise.
constexpr uint64_t kDefaultGapMs = 150;

// Only the parse that the runner does first: true when the script would run, else false
// with the message in errors.
bool CheckScriptText(const std::string& script, std::string* errors);

// One action of a checked script at its time on the script's clock, for players other than
// the runner (the key movie, the window's lessons).
enum class ScriptActionKind {
  Code,      // a host code put into the queue: a key, or a held key's repeat code 100 + key
  Caption,   // the lesson caption from here on; null clears
  Scenario,  // the cable scenario from here on; null for the demo readings
  Answer,    // how the next message box is answered
  Other,     // a command only the runner can carry out (shot, nvdump, text, expect, ...)
};
struct ScriptAction {
  uint64_t ms = 0;
  ScriptActionKind kind = ScriptActionKind::Other;
  int line = 0;
  int32_t code = 0;   // Code
  bool yes = true;    // Answer
  std::string command;  // the command word of the line
  std::shared_ptr<const LessonCaption> caption;
  std::shared_ptr<const CableScenario> scenario;
};
// The actions of a script in time order (ties in script order), up to its end; endMs gets the
// time the script ends. False with the message of the first bad line, as the runner's parse.
// file is where the script was read from: relative scenario files are found beside it.
bool ScriptActions(const std::string& script, std::vector<ScriptAction>* actions,
                   uint64_t* endMs, std::string* errors, const std::string& file = "");

// The parse's own pieces, shared with the runner that carries the commands out.
namespace script_parse {

enum class Op {
  Key, Hold, Repeat, Gap, Wait, Shot, GifStart, GifStop, NvDump, Text, Expect, ExpectNot, Answer,
  Movie, Captions, Caption, Fill, Scenario, Exercise, End
};
enum class MovieOp { Play, Record, Delete };

// One script line, parsed once: everything the command needs when it runs.
struct Command {
  int line = 0;
  Op op = Op::End;
  std::vector<int> keys;  // key: the keys in order; hold: the one key
  uint64_t ms = 0;        // hold, gap, wait
  int scale = 1;          // shot, gif start; fill: the colour index
  std::string text;       // the file of shot, gif start, nvdump and text; the text of expect
  bool yes = true;        // answer
  MovieOp movie = MovieOp::Play;
  std::shared_ptr<const CableScenario> scenario;  // scenario FILE, read with the script
  float metres = 0;                               // exercise answer; keys[0] the wire
  std::shared_ptr<const LessonCaption> caption;   // caption TEXT; none for a bare caption
};

// "line N: what" and its line end.
std::string LineError(int line, const std::string& what);
// A piece of the script inside a message: quoted, cut after 40 bytes.
std::string Quoted(const std::string& s);
// The folder of a script file, "" when it names none.
std::string FolderOf(const std::string& file);

// Sets the folder that relative scenario files are read from, for its lifetime.
class ScriptFolderScope {
 public:
  explicit ScriptFolderScope(const std::string& folder);
  ~ScriptFolderScope();
  ScriptFolderScope(const ScriptFolderScope&) = delete;
  ScriptFolderScope& operator=(const ScriptFolderScope&) = delete;
};

// Parses one line into c; an empty line or a comment leaves c.line 0. False with the
// message on a bad line. clock is the script clock and gap the key gap before the line;
// gifLine the line of the GIF recording under way, 0 for none.
bool ParseLine(std::string text, int line, uint64_t* clock, uint64_t* gap, int* gifLine,
               Command* c, std::string* error);
// Reads the script byte by byte from next (which returns EOF at the end) and checks every
// line; false with a message on the first bad one. A line is never held beyond its limit.
// The lines up to the end of the script go to kept (when not null), for the run to read
// again: a command takes its place in memory only as it runs.
bool ParseScript(const std::function<int()>& next, std::string* kept, std::string* error);

class ScriptCursor {
 public:
  explicit ScriptCursor(const std::string& text) : text_(text) {}
  // The next command into c; false at the end of the script.
  bool Next(Command* c) {
    while (!ended_ && at_ < text_.size()) {
      size_t end = text_.find('\n', at_);
      if (end == std::string::npos) end = text_.size();
      std::string line = text_.substr(at_, end - at_);
      at_ = end + 1;
      *c = Command{};
      std::string error;
      // The first pass has checked every line: a failure here would be a fault of the
      // runner, and ends the script where it stands.
      if (!ParseLine(line, ++line_, &clock_, &gap_, &gifLine_, c, &error)) return false;
      if (c->line == 0) continue;
      ended_ = c->op == Op::End;
      return true;
    }
    return false;
  }

 private:
  const std::string& text_;
  size_t at_ = 0;
  int line_ = 0;
  uint64_t clock_ = 0, gap_ = kDefaultGapMs;
  int gifLine_ = 0;
  bool ended_ = false;
};

}  // namespace script_parse
