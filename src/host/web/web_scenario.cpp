// web_scenario.cpp: the browser edition's cable scenarios: a scenario the page's file readers
// read from a file (web_readers.cpp) installed as the cable in use, or the demo readings again.
// Leans on the cable plant and web_handover; the page's side is in trelan.js.
#include <emscripten.h>

#include "host/web/web_handover.h"
#include "meas/cable_plant.h"

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* trelan_handover_layout() { return WebHandoverLayout(); }

// The page's Scenario › Open and its examples: the bytes of the scenario the readers read
// become the cable in use. The cable lies outside the instrument: it stays over power cycles.
EMSCRIPTEN_KEEPALIVE void trelan_install_scenario(const uint8_t* bytes) {
  const CableScenario scenario = FromHandedBytes<CableScenario>(bytes);
  InstallCableScenario(&scenario);
}

// Scenario › Demo readings: no scenario in use.
EMSCRIPTEN_KEEPALIVE void trelan_use_demo_readings() {
  InstallCableScenario(nullptr);
}

// The size of the bytes trelan_install_scenario takes.
EMSCRIPTEN_KEEPALIVE int trelan_scenario_size() { return sizeof(CableScenario); }

// The scenario in use: which 0 its title ("" when it has none: the page names it in its own
// words), 1 its notes; null without a scenario.
EMSCRIPTEN_KEEPALIVE const char* trelan_scenario_text(int which) {
  const CableScenario* scenario = ActiveCableScenario();
  if (scenario == nullptr) return nullptr;
  if (which == 0) return scenario->title;
  return scenario->notes;
}
}
