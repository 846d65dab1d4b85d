// script_runner.cpp: the command language of the headless runner (key, hold, gap, wait,
// shot, nvdump, text, expect, expect-not, answer, movie, end), parsed whole before anything
// runs. Leans on headless_host, text_trace, png_file, front_panel_keys and the power cycle.
#include "host/headless/script_runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "host/device_services.h"
#include "host/front_panel_keys.h"
#include "host/headless/headless_host.h"
#include "host/headless/png_file.h"
#include "host/headless/text_trace.h"
#include "host/key_movie.h"
#include "host/program_state.h"
#include "kernel/calendar.h"

namespace {

struct Command {
  int line = 0;
  std::string name;
  std::vector<std::string> args;
  std::string rest;  // the text after the command word, for expect
};

bool ParseNumber(const std::string& s, long min, long max, long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != 0 || v < min || v > max) return false;
  *out = v;
  return true;
}

std::string LineError(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what + "\n";
}

// Splits the script into commands; false with a message on the first bad line.
bool ParseScript(const std::string& script, std::vector<Command>* commands, std::string* error) {
  std::istringstream in(script);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos || text[start] == '#') continue;
    Command c;
    c.line = line;
    size_t wordEnd = text.find_first_of(" \t", start);
    c.name = text.substr(start, wordEnd == std::string::npos ? std::string::npos : wordEnd - start);
    if (wordEnd != std::string::npos && wordEnd + 1 <= text.size())
      c.rest = text.substr(wordEnd + 1);
    std::istringstream words(wordEnd == std::string::npos ? "" : text.substr(wordEnd));
    std::string w;
    while (words >> w) c.args.push_back(w);
    auto bad = [&](const std::string& what) {
      *error = LineError(line, what);
      return false;
    };
    long n;
    if (c.name == "key") {
      if (c.args.empty()) return bad("key needs at least one key name");
      for (const std::string& k : c.args) {
        if (FrontPanelKeyByName(k.c_str()) < 0) return bad("unknown key '" + k + "'");
      }
    } else if (c.name == "hold") {
      if (c.args.size() != 2) return bad("hold needs a key name and a time in ms");
      if (FrontPanelKeyByName(c.args[0].c_str()) < 0) return bad("unknown key '" + c.args[0] + "'");
      if (!ParseNumber(c.args[1], 1, 100000000, &n))
        return bad("bad hold time '" + c.args[1] + "'");
    } else if (c.name == "gap" || c.name == "wait") {
      if (c.args.size() != 1 || !ParseNumber(c.args[0], 0, 1000000000, &n))
        return bad(c.name + " needs a time in ms");
    } else if (c.name == "shot") {
      if (c.args.empty() || c.args.size() > 2)
        return bad("shot needs a file and an optional scale");
      if (c.args.size() == 2 && !ParseNumber(c.args[1], 1, 4, &n))
        return bad("scale must be 1 to 4");
    } else if (c.name == "nvdump" || c.name == "text") {
      if (c.args.size() != 1) return bad(c.name + " needs a file");
    } else if (c.name == "expect" || c.name == "expect-not") {
      if (c.rest.empty()) return bad(c.name + " needs a text");
    } else if (c.name == "answer") {
      if (c.args.size() != 1 || (c.args[0] != "yes" && c.args[0] != "no"))
        return bad("answer must be yes or no");
    } else if (c.name == "movie") {
      if (c.args.size() != 1 ||
          (c.args[0] != "play" && c.args[0] != "record" && c.args[0] != "delete"))
        return bad("movie must be play, record or delete");
    } else if (c.name == "end") {
      if (!c.args.empty()) return bad("end takes no arguments");
    } else {
      return bad("unknown command '" + c.name + "'");
    }
    commands->push_back(std::move(c));
  }
  return true;
}

// The state of one run: the host, the text trace and where messages go.
struct Run {
  HeadlessHost* host;
  TextTrace* trace;
  std::string* errors;
};

void Fail(const Run& run, int code, const std::string& message) {
  *run.errors += message;
  run.host->Finish(code);
}

// Report number `count` of a front-panel key, as the window delivers it: nothing while a
// key movie plays.
void PressFrontPanelKey(int key, int count) {
  if (IsMoviePlaying()) return;
  int32_t code = KeyReportCode(key, count);
  if (code >= 0) PutKey(code);
}

void Schedule(const Run& run, const std::vector<Command>& commands) {
  uint64_t clock = 0, gap = 150;
  for (const Command& c : commands) {
    HeadlessHost& host = *run.host;
    if (c.name == "key") {
      for (const std::string& k : c.args) {
        int key = FrontPanelKeyByName(k.c_str());
        host.Schedule(clock, [key] { PressFrontPanelKey(key, 1); });
        clock += gap;
      }
    } else if (c.name == "hold") {
      int key = FrontPanelKeyByName(c.args[0].c_str());
      uint64_t ms = std::stoul(c.args[1]);
      // The key window reports 1 at once, 2 after 500 ms, then one every 100 ms.
      int count = 1;
      for (uint64_t t = 0; t < ms; t = (count == 1) ? 500 : t + 100, ++count) {
        host.Schedule(clock + t,
                      [key, count] { PressFrontPanelKey(key, count > 255 ? 255 : count); });
      }
      clock += ms;
    } else if (c.name == "gap") {
      gap = std::stoul(c.args[0]);
    } else if (c.name == "wait") {
      clock += std::stoul(c.args[0]);
    } else if (c.name == "shot") {
      std::string file = c.args[0];
      int scale = c.args.size() == 2 ? std::stoi(c.args[1]) : 1;
      int line = c.line;
      host.Schedule(clock, [run, file, scale, line] {
        if (!WritePagePng(file.c_str(), scale))
          Fail(run, kRunBadScript, LineError(line, "cannot write '" + file + "'"));
      });
    } else if (c.name == "nvdump") {
      std::string file = c.args[0];
      int line = c.line;
      host.Schedule(clock, [run, file, line] {
        std::vector<unsigned char> bytes(kNvWordCount * 2);
        const uint16_t* words = NvWordsData();
        for (int i = 0; i < kNvWordCount; ++i) {
          bytes[2 * i] = static_cast<unsigned char>(words[i]);
          bytes[2 * i + 1] = static_cast<unsigned char>(words[i] >> 8);
        }
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        if (!out) Fail(run, kRunBadScript, LineError(line, "cannot write '" + file + "'"));
      });
    } else if (c.name == "text") {
      std::string file = c.args[0];
      int line = c.line;
      host.Schedule(clock, [run, file, line] {
        std::ofstream out(file, std::ios::binary);
        out << run.trace->Format();
        if (!out) Fail(run, kRunBadScript, LineError(line, "cannot write '" + file + "'"));
      });
    } else if (c.name == "expect" || c.name == "expect-not") {
      bool want = c.name == "expect";
      std::string text = c.rest;
      int line = c.line;
      host.Schedule(clock, [run, want, text, line] {
        if (run.trace->Contains(text) != want) {
          Fail(run, kRunExpectFailed,
               LineError(line, (want ? "expected " : "did not expect ") + text));
        }
      });
    } else if (c.name == "answer") {
      bool yes = c.args[0] == "yes";
      host.Schedule(clock, [run, yes] { run.host->SetNextAnswer(yes); });
    } else if (c.name == "movie") {
      std::string what = c.args[0];
      int line = c.line;
      host.Schedule(clock, [run, what, line] {
        bool ok = true;
        if (what == "play")
          MoviePlayCommand();
        else if (what == "record")
          ok = MovieRecordCommand();
        else
          ok = MovieDeleteCommand();
        // The box's text follows among the messages.
        if (!ok) Fail(run, kRunBadScript, LineError(line, "movie " + what + " failed"));
      });
    } else if (c.name == "end") {
      host.Schedule(clock, [run] { run.host->Finish(kRunDone); });
      return;
    }
  }
  HeadlessHost* h = run.host;
  h->Schedule(clock, [h] { h->Finish(kRunDone); });
}

}  // namespace

bool ParseClockArgument(const char* text, LocalTime* out) {
  LocalTime t;
  char tail = 0;
  if (std::sscanf(text, "%2d/%2d/%4d-%2d:%2d:%2d%c", &t.day, &t.month, &t.year, &t.hour, &t.minute,
                  &t.second, &tail) != 6)
    return false;
  if (t.year < 2000 || t.year > 2099 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > MonthLength(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  *out = t;
  return true;
}

int RunScriptText(const std::string& script, const RunnerOptions& options, std::string* errors) {
  std::vector<Command> commands;
  std::string parseError;
  if (!ParseScript(script, &commands, &parseError)) {
    *errors += parseError;
    return kRunBadScript;
  }
  ResetProgramState();
  auto host = std::make_unique<HeadlessHost>(options.clock, options.localeId);
  TextTrace trace;
  SetHost(host.get());
  SetTextTraceSink(&trace);
  Run run{host.get(), &trace, errors};
  Schedule(run, commands);
  if (options.watchdogMs > 0) host->StartWatchdog(options.watchdogMs);
  int code = kRunDone;
  try {
    // The program starts as on the desktop: clock from the local time, the instrument off.
    const LocalTime& t = options.clock;
    SetClockSeconds(
        DateToSeconds(MakeCalendarFields(t.year, t.month, t.day, t.hour, t.minute, t.second)));
    SetPowerState(PowerState::Off);
    RunPowerCycle();
  } catch (const HeadlessQuit& quit) {
    code = quit.exitCode;
  }
  for (const std::string& m : host->Messages()) *errors += "message: " + m + "\n";
  SetTextTraceSink(nullptr);
  SetHost(nullptr);
  return code;
}

int RunScriptFile(const char* path, const RunnerOptions& options) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot read\n";
    return kRunBadScript;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string errors;
  int code = RunScriptText(text.str(), options, &errors);
  std::cerr << errors;
  return code;
}
