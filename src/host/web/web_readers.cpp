// web_readers.cpp: the page's file readers, a program of their own that the page loads when a
// scenario or a lesson is first opened: the window's scenario parser and the runner's parse.
// Leans on scenario_file, script_parse and web_handover; the page's side is in trelan.js.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/scenario_file.h"
#include "host/headless/script_parse.h"
#include "host/web/web_handover.h"

namespace {

CableScenario g_scenario;
std::vector<ScriptAction> g_actions;
uint64_t g_endMs = 0;
std::string g_error;

// The file's name without its folder.
std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* trelan_handover_layout() { return WebHandoverLayout(); }

// A scenario file's text (the file named name): "" when it reads, its bytes then at
// trelan_scenario_bytes(); else the parser's reason ("NAME:LINE: KEY: reason").
EMSCRIPTEN_KEEPALIVE const char* trelan_read_scenario(const char* text, const char* name) {
  g_error.clear();
  CableScenario scenario;
  if (!ParseScenarioText(text, name, &scenario, &g_error)) {
    if (g_error.empty()) g_error = std::string(name) + ": not a scenario";
    return g_error.c_str();
  }
  g_scenario = scenario;
  return "";
}

EMSCRIPTEN_KEEPALIVE const uint8_t* trelan_scenario_bytes() {
  return reinterpret_cast<const uint8_t*>(&g_scenario);
}

// A lesson (text, the file at path in this program's file system, whose folder relative
// scenario files are read from) as its actions: "" when it would play, else the file's name
// and the parse's message for its first bad line; the lesson read before is dropped.
EMSCRIPTEN_KEEPALIVE const char* trelan_read_lesson(const char* text, const char* path) {
  g_error.clear();
  g_actions.clear();
  g_endMs = 0;
  std::string why;
  if (!ScriptActions(text, &g_actions, &g_endMs, &why, path)) {
    g_actions.clear();
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    g_error = NameOf(path) + ": " + why;
  }
  return g_error.c_str();
}

EMSCRIPTEN_KEEPALIVE int trelan_read_lesson_count() { return static_cast<int>(g_actions.size()); }
EMSCRIPTEN_KEEPALIVE double trelan_read_lesson_end_ms() { return static_cast<double>(g_endMs); }

// Action i's field (LessonActionField).
EMSCRIPTEN_KEEPALIVE double trelan_read_lesson_action(int i, int field) {
  return LessonActionField(g_actions, i, field);
}

// Action i's caption or scenario as its structure's bytes; null when it has none (a caption
// action that clears, a scenario action back to the demo readings, any other action).
EMSCRIPTEN_KEEPALIVE const uint8_t* trelan_read_lesson_caption(int i) {
  if (i < 0 || i >= static_cast<int>(g_actions.size()) || !g_actions[i].caption) return nullptr;
  return reinterpret_cast<const uint8_t*>(g_actions[i].caption.get());
}
EMSCRIPTEN_KEEPALIVE const uint8_t* trelan_read_lesson_scenario(int i) {
  if (i < 0 || i >= static_cast<int>(g_actions.size()) || !g_actions[i].scenario) return nullptr;
  return reinterpret_cast<const uint8_t*>(g_actions[i].scenario.get());
}
}
