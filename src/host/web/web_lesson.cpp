// web_lesson.cpp: the browser edition's lessons: the timed actions the page's file readers read
// from a runner script (web_readers.cpp), kept for the page, which plays them on its real time;
// the caption strip drawn for the page. Leans on the key captions, the caption strip, the cable
// plant and web_handover; the timing and the page's side are in trelan.js.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/caption_strip.h"
#include "host/device_host.h"
#include "host/headless/script_parse.h"
#include "host/key_captions.h"
#include "host/web/web_handover.h"
#include "meas/cable_plant.h"

namespace {

// One action of the lesson as the page plays it.
struct LessonAction {
  uint64_t ms = 0;
  ScriptActionKind kind = ScriptActionKind::Other;
  int line = 0;
  int32_t code = 0;
  std::shared_ptr<const LessonCaption> caption;
  std::shared_ptr<const CableScenario> scenario;
};

std::vector<LessonAction> g_actions;
uint64_t g_endMs = 0;
uint8_t g_strip[kCaptionStripWidth * kCaptionStripHeight * 3];

// A copy of the structure whose bytes are at bytes; null for none.
template <typename Plain>
std::shared_ptr<const Plain> CopyOf(const uint8_t* bytes) {
  if (bytes == nullptr) return nullptr;
  return std::make_shared<const Plain>(FromHandedBytes<Plain>(bytes));
}

}  // namespace

extern "C" {
// A lesson of count actions ending at endMs (ms from its start) begins; the lesson read
// before is dropped.
EMSCRIPTEN_KEEPALIVE void trelan_lesson_load(int count, double endMs) {
  g_actions.clear();
  g_actions.reserve(count > 0 ? count : 0);
  g_endMs = static_cast<uint64_t>(endMs);
}

// The next action: its time, kind, host code and line, and the bytes of its caption and its
// scenario (null for none), as the readers give them.
EMSCRIPTEN_KEEPALIVE void trelan_lesson_add(double ms, int kind, int code, int line,
                                            const uint8_t* caption, const uint8_t* scenario) {
  LessonAction a;
  a.ms = static_cast<uint64_t>(ms);
  a.kind = static_cast<ScriptActionKind>(kind);
  a.code = code;
  a.line = line;
  a.caption = CopyOf<LessonCaption>(caption);
  a.scenario = CopyOf<CableScenario>(scenario);
  g_actions.push_back(std::move(a));
}

// The size of a caption's bytes for trelan_lesson_add.
EMSCRIPTEN_KEEPALIVE int trelan_caption_size() { return sizeof(LessonCaption); }

// The actions read: how many, and the time the lesson ends (ms from its start).
EMSCRIPTEN_KEEPALIVE int trelan_lesson_count() { return static_cast<int>(g_actions.size()); }
EMSCRIPTEN_KEEPALIVE double trelan_lesson_end_ms() { return static_cast<double>(g_endMs); }

// Action i's field (LessonActionField).
EMSCRIPTEN_KEEPALIVE double trelan_lesson_action(int i, int field) {
  return LessonActionField(g_actions, i, field);
}

// Carries out caption or scenario action i (the page queues the keys for the pump itself):
// 1 when the scenario in use changed.
EMSCRIPTEN_KEEPALIVE int trelan_lesson_apply(int i) {
  if (i < 0 || i >= static_cast<int>(g_actions.size())) return 0;
  const LessonAction& a = g_actions[i];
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
