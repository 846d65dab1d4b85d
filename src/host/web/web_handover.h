// web_handover.h: what the page's two programs, the instrument and the file readers, must agree
// on to pass a scenario or a lesson caption as the bytes of its plain structure.
// Leans on the cable scenario and the key captions; both programs are built from one tree.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include "host/key_captions.h"
#include "meas/cable_scenario.h"

static_assert(std::is_trivially_copyable_v<CableScenario>, "a scenario passes as its bytes");
static_assert(std::is_trivially_copyable_v<LessonCaption>, "a caption passes as its bytes");

// The version and the two structures' sizes: the page hands nothing over between programs
// whose texts differ (files of two builds on one server).
inline const char* WebHandoverLayout() {
  static char text[64];
  std::snprintf(text, sizeof text, "%s %zu %zu", TRELAN_VERSION, sizeof(CableScenario),
                sizeof(LessonCaption));
  return text;
}

// The structure whose bytes the other program handed over at bytes.
template <typename Plain>
Plain FromHandedBytes(const uint8_t* bytes) {
  Plain plain;
  std::memcpy(&plain, bytes, sizeof plain);
  return plain;
}

// Field of action i of a lesson, as both programs give it to the page: 0 its time (ms), 1 its
// kind (ScriptActionKind), 2 its host code, 3 its line; -1 outside the lesson or the fields.
template <typename Action>
double LessonActionField(const std::vector<Action>& actions, int i, int field) {
  if (i < 0 || i >= static_cast<int>(actions.size())) return -1;
  const Action& a = actions[i];
  switch (field) {
    case 0: return static_cast<double>(a.ms);
    case 1: return static_cast<int>(a.kind);
    case 2: return a.code;
    case 3: return a.line;
    default: return -1;
  }
}
