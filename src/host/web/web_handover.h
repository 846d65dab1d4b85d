// web_handover.h: what the page's two programs, the instrument and the file readers, must agree
// on to pass a scenario or a lesson caption as the bytes of its plain structure.
// Leans on the cable scenario and the key captions; both programs are built from one tree.
#pragma once

#include <cstdio>
#include <type_traits>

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
