// script_runner.cpp: the command language of the headless runner (key, hold, gap, wait,
// repeat, shot, gif, nvdump, text, expect, expect-not, answer, movie, captions, caption, fill,
// scenario, exercise, end), parsed
// whole before anything runs. Leans on headless_host, text_trace, png_file, gif_recorder,
// front_panel_keys, the memory file, the power cycle and the scenario files.
#include "host/headless/script_runner.h"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/caption_strip.h"
#include "app/program_start.h"
#include "app/program_state.h"
#include "app/exercise.h"
#include "app/scenario_file.h"
#include "base/calendar.h"
#include "gfx/draw.h"
#include "host/atomic_file.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/headless/gif_recorder.h"
#include "host/key_captions.h"
#include "host/headless/headless_host.h"
#include "host/headless/saved_host.h"
#include "host/headless/png_file.h"
#include "app/text_trace.h"
#include "host/key_movie.h"
#include "host/memory_file.h"
#include "kernel/clock.h"
#include "meas/cable_plant.h"

namespace {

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

// The folder of the script file being read ("" for a script given as text): a relative
// scenario file is found beside the script, so a lesson and its cable travel together.
std::string g_scriptFolder;

std::string BesideScript(const std::string& path) {
  if (g_scriptFolder.empty() || path.empty() || path[0] == '/') return path;
  return g_scriptFolder + "/" + path;
}

// Sets the script folder for its lifetime.
class ScriptFolderScope {
 public:
  explicit ScriptFolderScope(const std::string& folder) { g_scriptFolder = folder; }
  ~ScriptFolderScope() { g_scriptFolder.clear(); }
  ScriptFolderScope(const ScriptFolderScope&) = delete;
  ScriptFolderScope& operator=(const ScriptFolderScope&) = delete;
};

std::string FolderOf(const std::string& file) {
  size_t slash = file.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : file.substr(0, slash);
}

std::string LineError(int line, const std::string& what) {
  std::string message = "line ";
  message += std::to_string(line);
  message += ": ";
  message += what;
  message += "\n";
  return message;
}

// A piece of the script inside a message: quoted, cut after 40 bytes. Lines hold no control
// characters by then, so nothing in it can move the terminal's cursor.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  out += s.size() > 40 ? s.substr(0, 40) + "..." : s;
  out += "'";
  return out;
}

// A whole number of milliseconds, digits only, at most kMaxScriptMs.
bool ParseMs(const std::string& s, uint64_t min, uint64_t* out) {
  if (s.empty() || s.size() > 12) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v < min || v > kMaxScriptMs) return false;
  *out = v;
  return true;
}

std::vector<std::string> SplitWords(const std::string& s) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// The line without its comment (a '#' at the start or after a blank) and trailing blanks.
std::string StripComment(const std::string& s) {
  size_t end = s.size();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) {
      end = i;
      break;
    }
  }
  while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
  return s.substr(0, end);
}

// A scale argument: one digit 1 to 4.
bool ParseScale(const std::string& s, int* scale) {
  if (s.size() != 1 || s[0] < '1' || s[0] > '4') return false;
  *scale = s[0] - '0';
  return true;
}

// Parses one line into c; an empty line or a comment leaves c.line 0. False with the
// message on a bad line. clock is the script clock and gap the key gap before the line;
// gifLine the line of the GIF recording under way, 0 for none.
bool ParseLine(std::string text, int line, uint64_t* clock, uint64_t* gap, int* gifLine,
               Command* c, std::string* error) {
  auto bad = [&](const std::string& what) {
    *error = LineError(line, what);
    return false;
  };
  if (line == 1 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  for (unsigned char ch : text) {
    if (ch == 0) return bad("NUL byte in the line");
    if ((ch < 32 && ch != '\t') || ch == 127) {
      char what[48];
      std::snprintf(what, sizeof what, "control character 0x%02X in the line", ch);
      return bad(what);
    }
  }
  text = StripComment(text);
  std::vector<std::string> words = SplitWords(text);
  if (words.empty()) return true;
  const std::string name = words[0];
  std::vector<std::string> args(words.begin() + 1, words.end());
  c->line = line;
  uint64_t ms = 0;
  if (name == "key") {
    c->op = Op::Key;
    if (args.empty()) return bad("key needs at least one key name");
    for (const std::string& k : args) {
      int key = FrontPanelKeyByName(k.c_str());
      if (key < 0) return bad("unknown key " + Quoted(k));
      c->keys.push_back(key);
    }
    *clock += *gap * c->keys.size();
  } else if (name == "hold") {
    c->op = Op::Hold;
    if (args.size() != 2) return bad("hold needs a key name and a time in ms");
    int key = FrontPanelKeyByName(args[0].c_str());
    if (key < 0) return bad("unknown key " + Quoted(args[0]));
    if (!ParseMs(args[1], 1, &ms))
      return bad("bad hold time " + Quoted(args[1]) + ", want 1 to " +
                 std::to_string(kMaxScriptMs) + " ms");
    c->keys.push_back(key);
    c->ms = ms;
    *clock += ms;
  } else if (name == "repeat") {
    // The code a held arrow key puts from its eighth report on, as a movie records it.
    c->op = Op::Repeat;
    if (args.size() != 1) return bad("repeat needs one key name");
    int key = FrontPanelKeyByName(args[0].c_str());
    if (key < 0) return bad("unknown key " + Quoted(args[0]));
    if (kFrontPanelKeys[key].repeatType != 2) return bad(args[0] + " has no repeat code");
    c->keys.push_back(key);
    *clock += *gap;
  } else if (name == "gap" || name == "wait") {
    c->op = name == "gap" ? Op::Gap : Op::Wait;
    if (args.size() != 1 || !ParseMs(args[0], 0, &ms)) {
      std::string what = name + " needs a time in ms, 0 to " + std::to_string(kMaxScriptMs);
      if (args.size() == 1) what += ", not " + Quoted(args[0]);
      return bad(what);
    }
    c->ms = ms;
    if (c->op == Op::Gap)
      *gap = ms;
    else
      *clock += ms;
  } else if (name == "shot") {
    c->op = Op::Shot;
    if (args.empty() || args.size() > 2) return bad("shot needs a file and an optional scale");
    if (args.size() == 2 && !ParseScale(args[1], &c->scale)) return bad("scale must be 1 to 4");
    c->text = args[0];
  } else if (name == "gif") {
    if (!args.empty() && args[0] == "start") {
      c->op = Op::GifStart;
      if (args.size() < 2 || args.size() > 3)
        return bad("gif start needs a file and an optional scale");
      if (args.size() == 3 && !ParseScale(args[2], &c->scale)) return bad("scale must be 1 to 4");
      if (*gifLine != 0)
        return bad("gif start while the recording of line " + std::to_string(*gifLine) +
                   " goes on");
      c->text = args[1];
      *gifLine = line;
    } else if (args.size() == 1 && args[0] == "stop") {
      c->op = Op::GifStop;
      if (*gifLine == 0) return bad("gif stop without a gif start");
      *gifLine = 0;
    } else {
      return bad("gif must be 'start FILE [SCALE]' or 'stop'");
    }
  } else if (name == "nvdump" || name == "text") {
    c->op = name == "text" ? Op::Text : Op::NvDump;
    if (args.size() != 1) return bad(name + " needs a file");
    c->text = args[0];
  } else if (name == "expect" || name == "expect-not") {
    c->op = name == "expect" ? Op::Expect : Op::ExpectNot;
    // The text is everything after the blank that ends the command word.
    size_t start = text.find_first_not_of(" \t");
    size_t wordEnd = start + name.size();
    if (wordEnd + 1 >= text.size()) return bad(name + " needs a text");
    c->text = text.substr(wordEnd + 1);
  } else if (name == "answer") {
    c->op = Op::Answer;
    if (args.size() != 1 || (args[0] != "yes" && args[0] != "no"))
      return bad("answer must be yes or no");
    c->yes = args[0] == "yes";
  } else if (name == "movie") {
    c->op = Op::Movie;
    if (args.size() != 1 || (args[0] != "play" && args[0] != "record" && args[0] != "delete"))
      return bad("movie must be play, record or delete");
    c->movie = args[0] == "play" ? MovieOp::Play
               : args[0] == "record" ? MovieOp::Record
                                     : MovieOp::Delete;
  } else if (name == "captions") {
    c->op = Op::Captions;
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
      return bad("captions must be on or off");
    c->yes = args[0] == "on";
  } else if (name == "caption") {
    c->op = Op::Caption;
    // The text is everything after the blanks that end the command word; none clears.
    size_t start = text.find_first_not_of(" \t");
    size_t from = text.find_first_not_of(" \t", start + name.size());
    if (from != std::string::npos) {
      auto caption = std::make_shared<LessonCaption>();
      std::string why;
      if (!EncodeLessonCaption(text.substr(from), caption.get(), &why)) return bad(why);
      c->caption = caption;
    }
  } else if (name == "scenario") {
    c->op = Op::Scenario;
    if (args.size() != 1) return bad("scenario needs a file or none");
    if (args[0] != "none") {
      // Read with the script: a refused file is a bad script, and nothing runs.
      auto scenario = std::make_shared<CableScenario>();
      std::string why;
      if (!LoadScenarioFile(BesideScript(args[0]), scenario.get(), &why)) return bad(why);
      c->scenario = scenario;
    }
  } else if (name == "exercise") {
    c->op = Op::Exercise;
    if (args.size() == 1 && args[0] == "reveal") {
      c->yes = false;
    } else if (args.size() == 3 && args[0] == "answer") {
      c->yes = true;
      if (args[1] != "a" && args[1] != "b") return bad("the wire must be a or b");
      c->keys.push_back(args[1] == "a" ? 0 : 1);
      char* end = nullptr;
      const double m = std::strtod(args[2].c_str(), &end);
      if (args[2].empty() || *end != 0 || !(m >= 0.0 && m <= 100000.0))
        return bad("bad distance " + Quoted(args[2]) + ", want 0 to 100000 m");
      c->metres = static_cast<float>(m);
    } else {
      return bad("exercise must be 'answer WIRE METRES' or 'reveal'");
    }
  } else if (name == "fill") {
    c->op = Op::Fill;
    if (args.size() != 1 || args[0].empty() || args[0].size() > 2 ||
        args[0].find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(args[0]) > 15)
      return bad("fill needs a colour index 0 to 15");
    c->scale = std::stoi(args[0]);
  } else if (name == "end") {
    c->op = Op::End;
    if (!args.empty()) return bad("end takes no arguments");
  } else {
    return bad("unknown command " + Quoted(name));
  }
  if (*clock > kMaxScriptMs)
    return bad("the script runs past " + std::to_string(kMaxScriptMs) +
               " ms (24 hours) of virtual time");
  return true;
}

// Reads the script byte by byte from next (which returns EOF at the end) and checks every
// line; false with a message on the first bad one. A line is never held beyond its limit.
// The lines up to the end of the script go to kept (when not null), for the run to read
// again: a command takes its place in memory only as it runs.
bool ParseScript(const std::function<int()>& next, std::string* kept, std::string* error) {
  uint64_t clock = 0, gap = kDefaultGapMs;
  int line = 0, gifLine = 0;
  std::string text;
  for (bool more = true; more;) {
    text.clear();
    int ch;
    while ((ch = next()) != EOF && ch != '\n') {
      if (text.size() == kMaxLineBytes) {
        *error = LineError(line + 1, "longer than " + std::to_string(kMaxLineBytes) + " bytes");
        return false;
      }
      text.push_back(static_cast<char>(ch));
    }
    more = ch != EOF;
    if (!more && text.empty()) break;
    ++line;
    Command c;
    if (!ParseLine(text, line, &clock, &gap, &gifLine, &c, error)) return false;
    if (kept != nullptr) {
      *kept += text;
      *kept += '\n';
    }
    if (c.line != 0 && c.op == Op::End) break;
  }
  return true;
}

// A checked script read again, one command at a time, as the run reaches it.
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

// The GIF recording of a run, between gif start and gif stop (or the end of the run).
struct GifRun {
  std::unique_ptr<GifRecorder> recorder;
  std::string file;
  int line = 0;
  bool captions = false;  // `captions on`: shots and recordings carry the key caption strip
};

// The state of one run: the host, the text trace, the GIF recording and where messages go.
struct Run {
  HeadlessHost* host;
  TextTrace* trace;
  std::string* errors;
  GifRun* gif;
  std::string* output;  // the exercise's lines; nullptr: standard output
  bool lesson = false;  // a lesson exported as a GIF: the runner's own outputs skipped
};

void Print(const Run& run, const std::string& text) {
  if (run.output != nullptr) {
    *run.output += text;
  } else {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
  }
}

// Starts recording the display (and, with captions on, the strip) into file.
void StartGif(const Run& run, const std::string& file, int scale, int line) {
  GifRun& gif = *run.gif;
  gif.recorder = std::make_unique<GifRecorder>(scale, run.host->Now(), gif.captions);
  gif.file = file;
  gif.line = line;
  gif.recorder->ShowDisplay(run.host->Now());
  GifRecorder* recorder = gif.recorder.get();
  HeadlessHost* h = run.host;
  h->SetRepaintObserver([recorder, h] { recorder->ShowDisplay(h->Now(), h->LastRepaint()); });
  if (gif.captions) {
    h->SetFastTimerObserver([recorder, h, seen = KeyCaptionsVersion()]() mutable {
      if (KeyCaptionsVersion() == seen) return;
      seen = KeyCaptionsVersion();
      recorder->ShowCaptions(h->Now());
    });
  }
}

// The commands a lesson's GIF leaves out: they write files or judge the run.
bool RunnerOnly(Op op) {
  switch (op) {
    case Op::Shot: case Op::GifStart: case Op::GifStop: case Op::NvDump: case Op::Text:
    case Op::Expect: case Op::ExpectNot: case Op::Captions:
      return true;
    default:
      return false;
  }
}

void Fail(const Run& run, int code, const std::string& message) {
  *run.errors += message;
  run.host->Finish(code);
}

// The run under way, for the movie file's failures, and the line of the movie command that
// runs (0 while the movie records keys or plays).
const Run* g_movieRun = nullptr;
int g_movieLine = 0;

// A movie file that cannot be played, recorded to or deleted, or a record that cannot be
// written: the run ends there with the reason, exit status 2.
void MovieFileFailed(const std::string& text) {
  if (g_movieRun == nullptr) return;
  std::string message = g_movieLine > 0 ? LineError(g_movieLine, text) : "movie: " + text + "\n";
  Fail(*g_movieRun, kRunBadScript, message);
}

void CannotWrite(const Run& run, int line, const std::string& file, const std::string& why) {
  std::string what = "cannot write " + Quoted(file);
  if (!why.empty()) what += ": " + why;
  Fail(run, kRunBadScript, LineError(line, what));
}

// Ends the GIF recording under way, if any, and writes its file; false with the reason.
bool FinishGif(const Run& run, std::string* why) {
  GifRun& gif = *run.gif;
  if (!gif.recorder) return true;
  run.host->SetRepaintObserver(nullptr);
  run.host->SetFastTimerObserver(nullptr);
  bool ok = gif.recorder->Finish(run.host->Now(), gif.file, why);
  gif.recorder.reset();
  return ok;
}

// The reports of a held key, each scheduled when the one before it has run: at once, after
// 500 ms, then every 100 ms while the hold lasts.
// The first report takes its place among the script's actions when an order is given.
void ScheduleHoldReport(HeadlessHost* host, int key, uint64_t start, uint64_t ms, int count,
                        uint64_t offset, const uint64_t* order = nullptr) {
  auto report = [=] {
    ReportFrontPanelKey(key, count > 255 ? 255 : count);
    uint64_t next = count == 1 ? 500 : offset + 100;
    if (next < ms) ScheduleHoldReport(host, key, start, ms, count + 1, next);
  };
  if (order != nullptr)
    host->ScheduleInOrder(start + offset, *order, report);
  else
    host->Schedule(start + offset, report);
}

}  // namespace

void ScheduleHeldKey(HeadlessHost& host, int key, uint64_t at, uint64_t ms) {
  ScheduleHoldReport(&host, key, at, ms, 1, 0);
}

namespace {

// Where the run stands in its script: the script clock and key gap after the commands
// handed to the host so far, and the order of the next action among the script's.
struct ScriptPlace {
  uint64_t clock = 0, gap = kDefaultGapMs;
  uint64_t order = 0;
};

// Hands the actions of command c to the host, each in its place among the script's actions
// as if the whole script had been handed over at the start.
void ScheduleCommand(const Run& run, const Command& c, ScriptPlace* place) {
  HeadlessHost* host = run.host;
  uint64_t& clock = place->clock;
  uint64_t& gap = place->gap;
  auto at = [host, place](uint64_t when, std::function<void()> action) {
    host->ScheduleInOrder(when, place->order++, std::move(action));
  };
  if (run.lesson && RunnerOnly(c.op)) return;
  {
    const int line = c.line;
    switch (c.op) {
      case Op::Key:
        for (int key : c.keys) {
          at(clock, [key] { ReportFrontPanelKey(key, 1); });
          clock += gap;
        }
        break;
      case Op::Hold:
        ScheduleHoldReport(host, c.keys[0], clock, c.ms, 1, 0, &place->order);
        ++place->order;
        clock += c.ms;
        break;
      case Op::Repeat: {
        int32_t code = 100 + c.keys[0];
        at(clock, [code] {
          if (IsMoviePlaying()) return;
          NoteKeyCaption(code);
          PutKey(code);
        });
        clock += gap;
        break;
      }
      case Op::Gap:
        gap = c.ms;
        break;
      case Op::Wait:
        clock += c.ms;
        break;
      case Op::Shot: {
        std::string file = c.text;
        int scale = c.scale;
        at(clock, [run, file, scale, line] {
          std::string why;
          if (!WritePagePng(file.c_str(), scale, run.gif->captions, &why)) {
            CannotWrite(run, line, file, why);
          }
        });
        break;
      }
      case Op::GifStart: {
        std::string file = c.text;
        int scale = c.scale;
        at(clock, [run, file, scale, line] { StartGif(run, file, scale, line); });
        break;
      }
      case Op::GifStop:
        at(clock, [run, line] {
          std::string why;
          if (!FinishGif(run, &why)) CannotWrite(run, line, run.gif->file, why);
        });
        break;
      case Op::NvDump: {
        std::string file = c.text;
        at(clock, [run, file, line] {
          std::vector<unsigned char> bytes(kNvWordCount * 2);
          const uint16_t* words = NvWordsData();
          for (int i = 0; i < kNvWordCount; ++i) {
            bytes[2 * i] = static_cast<unsigned char>(words[i]);
            bytes[2 * i + 1] = static_cast<unsigned char>(words[i] >> 8);
          }
          std::string why;
          if (!WriteFileAtomically(file, bytes.data(), bytes.size(), &why))
            CannotWrite(run, line, file, why);
        });
        break;
      }
      case Op::Text: {
        std::string file = c.text;
        at(clock, [run, file, line] {
          std::string lines = run.trace->Format();
          std::string why;
          if (!WriteFileAtomically(file, lines, &why))
            CannotWrite(run, line, file, why);
        });
        break;
      }
      case Op::Expect:
      case Op::ExpectNot: {
        bool want = c.op == Op::Expect;
        std::string text = c.text;
        at(clock, [run, want, text, line] {
          if (run.trace->Contains(text) != want) {
            Fail(run, kRunExpectFailed,
                 LineError(line, (want ? "expected " : "did not expect ") + text));
          }
        });
        break;
      }
      case Op::Answer: {
        bool yes = c.yes;
        at(clock, [host, yes] { host->SetNextAnswer(yes); });
        break;
      }
      case Op::Movie: {
        MovieOp what = c.movie;
        at(clock, [what, line] {
          // A failure ends the run through the movie's failure hook, naming this line.
          g_movieLine = line;
          if (what == MovieOp::Play)
            MoviePlayCommand();
          else if (what == MovieOp::Record)
            MovieRecordCommand();
          else
            MovieDeleteCommand();
          g_movieLine = 0;
        });
        break;
      }
      case Op::Scenario: {
        std::shared_ptr<const CableScenario> scenario = c.scenario;
        at(clock, [scenario] { UseCableScenario(scenario.get()); });
        break;
      }
      case Op::Exercise: {
        const bool answer = c.yes;
        const int wire = answer ? c.keys[0] : 0;
        const float metres = c.metres;
        at(clock, [run, answer, wire, metres, line] {
          if (ActiveCableScenario() == nullptr) {
            Fail(run, kRunBadScript,
                 LineError(line, "exercise needs a scenario in use (scenario FILE or "
                                 "--scenario FILE)"));
            return;
          }
          const bool wasShown = ExerciseFaultsShown();
          std::string text;
          if (answer) {
            char verdict[kExerciseLineBytes];
            JudgeExerciseAnswer(wire, metres, verdict, sizeof verdict);
            text = std::string(verdict) + "\n";
          } else {
            RevealExercise();
          }
          // The faults follow the reveal, and the answer that reveals them.
          if (!answer || (!wasShown && ExerciseFaultsShown())) {
            char faults[kExerciseFaultsBytes];
            FormatScenarioFaults(faults, sizeof faults);
            text += "Faults:\n  ";
            for (const char* p = faults; *p; ++p) text += *p == '\n' ? std::string("\n  ") : std::string(1, *p);
            text += "\n";
          }
          Print(run, text);
        });
        break;
      }
      case Op::Captions: {
        bool on = c.yes;
        at(clock, [run, on] { run.gif->captions = on; });
        break;
      }
      case Op::Caption: {
        std::shared_ptr<const LessonCaption> caption = c.caption;
        at(clock, [caption] { SetLessonCaption(caption.get()); });
        break;
      }
      case Op::Fill: {
        // Straight into the page: no clear screen, no status bar, the text trace untouched.
        int colour = c.scale;
        at(clock, [colour] { FillRect(0, 0, kScreenWidth, kScreenHeight, colour); });
        break;
      }
      case Op::End:
        at(clock, [host] { host->Finish(kRunDone); });
        return;
    }
  }
}

bool HasActions(Op op) {
  return op != Op::Gap && op != Op::Wait;
}

// The script handed to the host a piece at a time: each step hands over every command due
// by the virtual time now, then waits as an action of its own at the time of the next one.
struct ScriptFeed {
  Run run;
  ScriptCursor cursor;
  ScriptPlace place;
  Command next;
  bool haveNext = false;
};

void FeedScript(ScriptFeed* feed) {
  HeadlessHost* host = feed->run.host;
  for (;;) {
    if (!feed->haveNext && !feed->cursor.Next(&feed->next)) {
      host->ScheduleInOrder(feed->place.clock, feed->place.order++,
                            [host] { host->Finish(kRunDone); });
      return;
    }
    feed->haveNext = true;
    const Command& c = feed->next;
    if (HasActions(c.op) && feed->place.clock > host->Now()) {
      host->ScheduleInOrder(feed->place.clock, feed->place.order, [feed] { FeedScript(feed); });
      return;
    }
    feed->haveNext = false;
    ScheduleCommand(feed->run, c, &feed->place);
    if (c.op == Op::End) return;
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool ParseClockArgument(const char* text, LocalTime* out) {
  // Exactly DD/MM/YYYY-hh:mm:ss: digits where the pattern has digits, no signs or blanks.
  static constexpr char kPattern[] = "00/00/0000-00:00:00";
  if (std::strlen(text) != sizeof kPattern - 1) return false;
  for (size_t i = 0; i < sizeof kPattern - 1; ++i) {
    if (kPattern[i] == '0' ? !IsDigit(text[i]) : text[i] != kPattern[i]) return false;
  }
  auto number = [text](int at, int digits) {
    int v = 0;
    for (int i = 0; i < digits; ++i) v = v * 10 + (text[at + i] - '0');
    return v;
  };
  CalendarFields fields = MakeCalendarFields(number(6, 4), number(3, 2), number(0, 2),
                                             number(11, 2), number(14, 2), number(17, 2));
  if (!IsValidDateTime(fields)) return false;
  *out = LocalTime{fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second};
  return true;
}

namespace {

// Runs a checked script.
int RunCommands(const std::string& script, const RunnerOptions& options, std::string* errors) {
  auto host = std::make_unique<HeadlessHost>(options.clock, options.localeId);
  TextTrace trace;
  SavedHost saved;  // restores before host and trace go
  ResetProgramState();
  SetHost(host.get());
  SetTextTraceSink(&trace);
  // A memory file another program holds is refused before anything runs: two programs on
  // one file would lose each other's work.
  if (!options.memoryFile.empty() &&
      OpenMemoryFileAtStart(options.memoryFile) == MemoryOpen::InUse) {
    for (const std::string& m : host->Messages()) *errors += "message: " + m + "\n";
    return kRunBadScript;
  }
  if (options.scenario) UseCableScenario(&*options.scenario);
  GifRun gif;
  Run run{host.get(), &trace, errors, &gif, options.output, !options.lessonGif.empty()};
  if (run.lesson) {
    gif.captions = options.gifCaptions;
    StartGif(run, options.lessonGif, options.gifScale, 0);
  }
  g_movieRun = &run;
  SetMovieFailureHook(MovieFileFailed);
  ScriptFeed feed{run, ScriptCursor(script), ScriptPlace{}, Command{}, false};
  FeedScript(&feed);
  if (options.watchdogMs > 0) host->StartWatchdog(options.watchdogMs);
  int code = kRunDone;
  try {
    // The program starts as on the desktop: clock from the local time, the instrument off.
    StartProgram(*host);
  } catch (const HeadlessQuit& quit) {
    code = quit.exitCode;
  }
  SetMovieFailureHook(nullptr);
  g_movieRun = nullptr;
  g_movieLine = 0;
  // A recording still under way at the end of the run ends with it.
  std::string why;
  if (gif.recorder) {
    std::string file = gif.file;
    int line = gif.line;
    if (!FinishGif(run, &why)) {
      std::string what = "cannot write " + Quoted(file) + ": " + why;
      *errors += line > 0 ? LineError(line, what) : what + "\n";
      if (code == kRunDone) code = kRunBadScript;
    }
  }
  // The program's exit switches the instrument off as POWER does and writes the memory file,
  // as the window's does.
  if (!SaveMemoryFileAtExit() && code == kRunDone) code = kRunBadScript;
  for (const std::string& m : host->Messages()) *errors += "message: " + m + "\n";
  return code;
}

}  // namespace

int RunScriptText(const std::string& script, const RunnerOptions& options, std::string* errors) {
  if (!CheckScriptText(script, errors)) return kRunBadScript;
  return RunCommands(script, options, errors);
}

bool CheckScriptText(const std::string& script, std::string* errors) {
  size_t at = 0;
  return ParseScript(
      [&script, &at]() -> int {
        return at < script.size() ? static_cast<unsigned char>(script[at++]) : EOF;
      },
      nullptr, errors);
}

bool ScriptActions(const std::string& script, std::vector<ScriptAction>* actions,
                   uint64_t* endMs, std::string* errors, const std::string& file) {
  ScriptFolderScope folder(FolderOf(file));
  if (!CheckScriptText(script, errors)) return false;
  actions->clear();
  ScriptCursor cursor(script);
  uint64_t clock = 0, gap = kDefaultGapMs;
  Command c;
  auto add = [&](uint64_t ms, ScriptActionKind kind) -> ScriptAction& {
    ScriptAction a;
    a.ms = ms;
    a.kind = kind;
    a.line = c.line;
    actions->push_back(std::move(a));
    return actions->back();
  };
  // The words of each command, as the parse met them.
  static constexpr const char* kWords[] = {
      "key", "hold", "repeat", "gap", "wait", "shot", "gif start", "gif stop", "nvdump", "text",
      "expect", "expect-not", "answer", "movie", "captions", "caption", "fill", "scenario",
      "exercise", "end"};
  static_assert(sizeof kWords / sizeof *kWords == static_cast<size_t>(Op::End) + 1);
  while (cursor.Next(&c)) {
    const size_t first = actions->size();
    switch (c.op) {
      case Op::Key:
        for (int key : c.keys) {
          add(clock, ScriptActionKind::Code).code = KeyReportCode(key, 1);
          clock += gap;
        }
        break;
      case Op::Hold: {
        // The reports of ScheduleHoldReport: at once, after 500 ms, then every 100 ms.
        for (uint64_t offset = 0, count = 1; offset < c.ms;
             offset = count == 1 ? 500 : offset + 100, ++count) {
          int32_t code = KeyReportCode(c.keys[0], count > 255 ? 255 : static_cast<int>(count));
          if (code >= 0) add(clock + offset, ScriptActionKind::Code).code = code;
        }
        clock += c.ms;
        break;
      }
      case Op::Repeat:
        add(clock, ScriptActionKind::Code).code = 100 + c.keys[0];
        clock += gap;
        break;
      case Op::Gap:
        gap = c.ms;
        break;
      case Op::Wait:
        clock += c.ms;
        break;
      case Op::Caption:
        add(clock, ScriptActionKind::Caption).caption = c.caption;
        break;
      case Op::Scenario:
        add(clock, ScriptActionKind::Scenario).scenario = c.scenario;
        break;
      case Op::Answer:
        add(clock, ScriptActionKind::Answer).yes = c.yes;
        break;
      case Op::End:
        break;
      default:
        add(clock, ScriptActionKind::Other);
        break;
    }
    for (size_t i = first; i < actions->size(); ++i)
      (*actions)[i].command = kWords[static_cast<int>(c.op)];
  }
  // A hold's later reports may fall after the actions of the lines that follow it.
  std::stable_sort(actions->begin(), actions->end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.ms < b.ms; });
  *endMs = clock;
  return true;
}

int RunScriptFile(const char* path, const RunnerOptions& options) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    std::fprintf(stderr, "%s: cannot read: %s\n", path, std::strerror(errno));
    return kRunBadScript;
  }
  // A read error (a directory, a device that fails) ends the bytes like the end of the file;
  // it is told apart here, before anything runs.
  std::string script;
  std::string errors;
  ScriptFolderScope folder(FolderOf(path));
  bool parsed = ParseScript([f]() -> int { return std::getc(f); }, &script, &errors);
  int readErrno = std::ferror(f) ? errno : 0;
  bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError) {
    std::fprintf(stderr, "%s: cannot read: %s\n", path, std::strerror(readErrno));
    return kRunBadScript;
  }
  int code = parsed ? RunCommands(script, options, &errors) : kRunBadScript;
  std::fputs(errors.c_str(), stderr);
  return code;
}
