// status_bar.cpp: date and time at the left of the top nine rows and the battery symbol at
// the right, drawn in device colours. Leans on draw, calendar and device_services.
#include "gfx/status_bar.h"

#include "gfx/draw.h"
#include "gfx/gfx_state.h"
#include "host/device_services.h"
#include "base/calendar.h"

namespace {
StatusBarState& g_status = gGfxFloor.statusBar;
}  // namespace

int StatusBarMode() { return g_status.mode; }
void SetBatteryLevel(int percent) { g_status.battery = percent; }
int BatteryLevel() { return g_status.battery; }

void SetStatusBarMode(int mode) {
  g_status.mode = mode;
  DrawStatusBar();
}

void DrawStatusBar() {
  if (g_status.mode == 0) return;
  DrawState saved = CurrentDrawState();
  SelectFont(0);
  SetNormalColours();
  FillRectColour(0, 0, 320, 9, 15);
  CalendarFields now = SecondsToDate(GetClockSeconds());
  SetCursor(1, 0);
  PrintFormatted("%02d/%02d/%04d-%02d:%02d:%02d", now.day, now.month, now.year, now.hour,
                 now.minute, now.second);
  FillRectColour(300, 1, 18, 7, 15);
  Frame(300, 1, 18, 7, 0);
  FillRectColour(298, 3, 3, 3, 0);
  int level = g_status.battery;
  if (level > 100) {
    FillRectColour(300, 1, 18, 7, 0);
    HLine(300, 4, 6, 15);
    SetPixel(304, 3, 15);
    SetPixel(303, 2, 15);
    SetPixel(304, 5, 15);
    SetPixel(303, 6, 15);
  } else if (level > 1) {
    int fill = level * 18 / 100;
    FillRectColour(318 - fill, 1, fill, 7, 0);
  }
  RestoreDrawState(saved);
}
