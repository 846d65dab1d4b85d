// result_screen.h: the one screen that shows every measurement result: right after a
// measurement, between its steps, and when a stored result is opened; with its soft keys
// for saving, cable temperature and length, the cable library and the stored setup.
// Leans on meas_record, result_values, the layouts and the result registry.
#pragma once

#include <cstdint>

constexpr int32_t kResultStored = 0;    // a stored result: SETUP, C.LIBR., no saving
constexpr int32_t kResultNew = 1;       // a new result: SAVE and the cable keys
constexpr int32_t kResultDrawOnly = 2;  // the page drawn over the current display, no keys

// Shows the record by its Type. Returns 27 when a new measurement was asked for (START/STOP,
// new mode), 1 when left with ESC (or by the power key), 0 for a type outside 11..126 (the
// page reads "ERROR") and for type 11 in modes 1 and 2; in draw-only mode 1, or 0 after the
// quick-test and quality-test grids.
int32_t ShowResult(int32_t mode);

// The common block of every page: the overdrive mark, the voltage lists when they matter,
// the fault source voltages.
void ShowResultExtras();

// "Unsaved results will be lost." / "Continue?" on YES (F3) and NO (F4); returns the key,
// or the power key when the instrument is switched off meanwhile. file and line name the call
// for the screen-event observer.
int32_t ConfirmDiscard(const char* file = __builtin_FILE(), int line = __builtin_LINE());

// The soft keys of the result screen in a mode, by the record's type and cable state.
struct ResultSoftKeys {
  bool save = false;         // F1 "SAVE", new mode
  bool temperature = false;  // F2 "TEMP."
  bool length = false;       // F3 "LENGTH"
  bool library = false;      // F4 "C.LIBR."
  bool setup = false;        // F1 "SETUP", stored mode
};
ResultSoftKeys ResultSoftKeysFor(int32_t mode);

// The length entry of F3: 1..32000 m into Length, or no length for an empty or cancelled
// entry.
void EnterResultLength();
