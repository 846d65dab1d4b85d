// desktop_program.h: the desktop program: the application, the front-panel window, the Qt
// host, the clock from the desktop's local time, and the power cycle that never returns.
#pragma once

// Runs the desktop window until the user ends the program (exit code 0).
[[noreturn]] void RunDesktop(int argc, char** argv, bool developerMode);
