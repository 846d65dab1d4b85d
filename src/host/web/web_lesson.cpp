// web_lesson.cpp: the browser edition's lessons: a runner script from the page read by the
// runner's own parse into timed actions, which the page plays on its real time; the caption
// strip drawn for the page. Leans on script_parse, the key captions, the caption strip and the
// cable plant; the timing and the page's side are in trelan.js.
#include <emscripten.h>

#include <string>
#include <vector>

#include "app/caption_strip.h"
#include "host/device_host.h"
#include "host/headless/script_parse.h"
#include "host/key_captions.h"
#include "meas/cable_plant.h"

namespace {

std::vector<ScriptAction> g_actions;
uint64_t g_endMs = 0;
uint8_t g_strip[kCaptionStripWidth * kCaptionStripHeight * 3];

}  // namespace

extern "C" {
// Reads the lesson (text, the file at path in the page's file system, whose folder relative
// scenario files are read from) into its actions. "" when it would play, else the file's name
// and the parse's message for its first bad line; the lesson read before is dropped either way.
EMSCRIPTEN_KEEPALIVE const char* trelan_lesson_load(const char* text, const char* path) {
  static std::string error;
  error.clear();
  g_actions.clear();
  g_endMs = 0;
  std::string why;
  if (!ScriptActions(text, &g_actions, &g_endMs, &why, path)) {
    g_actions.clear();
    std::string name = path;
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    error = name + ": " + why;
  }
  return error.c_str();
}

// The actions read: how many, and the time the lesson ends (ms from its start).
EMSCRIPTEN_KEEPALIVE int trelan_lesson_count() { return static_cast<int>(g_actions.size()); }
EMSCRIPTEN_KEEPALIVE double trelan_lesson_end_ms() { return static_cast<double>(g_endMs); }

// Action i's field: 0 its time (ms), 1 its kind (ScriptActionKind), 2 its host code, 3 its
// line; -1 outside the lesson.
EMSCRIPTEN_KEEPALIVE double trelan_lesson_action(int i, int field) {
  if (i < 0 || i >= static_cast<int>(g_actions.size())) return -1;
  const ScriptAction& a = g_actions[i];
  switch (field) {
    case 0: return static_cast<double>(a.ms);
    case 1: return static_cast<int>(a.kind);
    case 2: return a.code;
    case 3: return a.line;
    default: return -1;
  }
}

// Carries out caption or scenario action i (the page queues the keys for the pump itself):
// 1 when the scenario in use changed.
EMSCRIPTEN_KEEPALIVE int trelan_lesson_apply(int i) {
  if (i < 0 || i >= static_cast<int>(g_actions.size())) return 0;
  const ScriptAction& a = g_actions[i];
  if (a.kind == ScriptActionKind::Caption) SetLessonCaption(a.caption.get());
  if (a.kind != ScriptActionKind::Scenario) return 0;
  InstallCableScenario(a.scenario.get());
  return 1;
}

// The lesson ended or was stopped: its caption goes, the instrument stays as it is.
EMSCRIPTEN_KEEPALIVE void trelan_lesson_clear_caption() { SetLessonCaption(nullptr); }

// 1 when the instrument is on: a lesson starts by switching it off, as the runner starts.
EMSCRIPTEN_KEEPALIVE int trelan_power_is_on() { return GetPowerState() == PowerState::On; }

// The caption strip as the window draws it, RGB, kCaptionStripWidth × kCaptionStripHeight.
EMSCRIPTEN_KEEPALIVE const uint8_t* trelan_caption_strip() {
  CaptionStripToRgb(1, g_strip);
  return g_strip;
}
EMSCRIPTEN_KEEPALIVE int trelan_caption_strip_height() { return kCaptionStripHeight; }
}
