// desktop_program.h: the desktop program: the application, the front-panel window, the Qt
// host, the clock from the desktop's local time, and the power cycle that never returns.
#pragma once

#include <string>

#include "meas/cable_scenario.h"

// Runs the desktop window until the user ends the program (exit code 0). Returns 1 with a
// message, before anything starts, when there is no display to open the window on. A memory
// file, when named, is read before the power cycle starts; so is the scenario, when given.
// kioskIdleMinutes above 0 opens the window as a kiosk with that idle time.
int RunDesktop(int argc, char** argv, bool developerMode, const std::string& memoryFile,
               int kioskIdleMinutes = 0, const CableScenario* scenario = nullptr);

// Whether a window system can be reached: a platform chosen in QT_QPA_PLATFORM, or an X11 or
// Wayland display in the environment.
bool DesktopDisplayAvailable();
