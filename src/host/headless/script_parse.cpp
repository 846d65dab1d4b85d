// script_parse.cpp: the lines of a runner script parsed and checked, and a checked script
// turned into timed actions. Leans on front_panel_keys, the key captions and scenario_file.
#include "host/headless/script_parse.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/caption_strip.h"
#include "app/scenario_file.h"
#include "host/front_panel_keys.h"

namespace script_parse {
namespace {

// The folder of the script file being read ("" for a script given as text): a relative
// scenario file is found beside the script, so a lesson and its cable travel together.
std::string g_scriptFolder;

std::string BesideScript(const std::string& path) {
  if (g_scriptFolder.empty() || path.empty() || path[0] == '/') return path;
  return g_scriptFolder + "/" + path;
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

}  // namespace

ScriptFolderScope::ScriptFolderScope(const std::string& folder) { g_scriptFolder = folder; }
ScriptFolderScope::~ScriptFolderScope() { g_scriptFolder.clear(); }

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

}  // namespace script_parse

using script_parse::Command;
using script_parse::FolderOf;
using script_parse::Op;
using script_parse::ParseScript;
using script_parse::ScriptCursor;
using script_parse::ScriptFolderScope;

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
