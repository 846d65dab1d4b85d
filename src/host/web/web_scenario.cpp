// web_scenario.cpp: the browser edition's cable scenarios: a file's text from the page read by
// the same parser as the window's, installed as the cable in use, or the demo readings again.
// Leans on scenario_file and the cable plant; the page's side is in trelan.js.
#include <emscripten.h>

#include <string>

#include "app/scenario_file.h"
#include "meas/cable_plant.h"

extern "C" {
// The page's Scenario › Open and its examples: text (the file named name) becomes the cable in
// use. "" when it did, else the parser's reason ("NAME:LINE: KEY: reason"), the scenario in
// use staying. The cable lies outside the instrument: it stays over power cycles.
EMSCRIPTEN_KEEPALIVE const char* trelan_open_scenario(const char* text, const char* name) {
  static std::string error;
  error.clear();
  CableScenario scenario;
  if (!ParseScenarioText(text, name, &scenario, &error)) {
    if (error.empty()) error = std::string(name) + ": not a scenario";
    return error.c_str();
  }
  InstallCableScenario(&scenario);
  return "";
}

// Scenario › Demo readings: no scenario in use.
EMSCRIPTEN_KEEPALIVE void trelan_use_demo_readings() {
  InstallCableScenario(nullptr);
}

// The scenario in use: which 0 its title ("" when it has none: the page names it in its own
// words), 1 its notes; null without a scenario.
EMSCRIPTEN_KEEPALIVE const char* trelan_scenario_text(int which) {
  const CableScenario* scenario = ActiveCableScenario();
  if (scenario == nullptr) return nullptr;
  if (which == 0) return scenario->title;
  return scenario->notes;
}
}
