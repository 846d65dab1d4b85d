// scenario_file.h: reading a cable scenario from its TOML file into the plain CableScenario
// that the plant works on, with every key checked. Leans on toml++ and the standard cables.
#pragma once

#include <string>

#include "meas/cable_scenario.h"

// Parses text (named name in messages). False with "NAME:LINE: KEY: reason" in error, and out
// untouched, for a syntax error, an unknown key, a wrong type, a value out of range or a fault
// beyond the cable's end.
bool ParseScenarioText(const std::string& text, const std::string& name, CableScenario* out,
                       std::string* error);
// The same from a file; a file that cannot be read is "NAME: cannot read: reason".
bool LoadScenarioFile(const std::string& path, CableScenario* out, std::string* error);
