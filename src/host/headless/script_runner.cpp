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

using script_parse::Command;
using script_parse::LineError;
using script_parse::MovieOp;
using script_parse::Op;
using script_parse::ParseScript;
using script_parse::Quoted;
using script_parse::ScriptCursor;
using script_parse::FolderOf;
using script_parse::ScriptFolderScope;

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
