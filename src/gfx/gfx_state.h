// gfx_state.h: the mutable state of the drawing floor, one plain struct per module gathered
// in GfxFloorState, as the program starts; ResetProgramState assigns it its default. Leans on
// draw.h and language.h.
#pragma once

#include <cstdint>

#include "gfx/draw.h"
#include "gfx/language.h"

// The pen and what watches the drawing.
struct DrawModuleState {
  DrawState pen;
  TextTraceSink* trace = nullptr;
  // What every cleared page carries on top, set by the program's wiring (the status bar).
  void (*afterClearScreen)() = nullptr;
  // Counts the cleared pages, so that a drawing that remembers what it drew knows whether
  // that is still on the display.
  uint32_t screenClears = 0;
};

struct StatusBarState {
  int mode = 0;
  int battery = 0;
};

// The language selector points at the constant English or at the language parameter.
inline constexpr int32_t kConstantEnglish = kLanguageEnglish;

struct GfxFloorState {
  DrawModuleState draw;
  StatusBarState statusBar;
  const int32_t* languageSelector = &kConstantEnglish;
};

inline GfxFloorState gGfxFloor;
