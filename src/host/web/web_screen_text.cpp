// web_screen_text.cpp: the display's text in reading order and the soft keys' labels, which the
// page reads after a repaint. Leans on app/text_trace, gfx/screen_events and the visible page.
#include "host/web/web_screen_text.h"

#include <emscripten.h>

#include "app/text_trace.h"
#include "gfx/draw.h"
#include "gfx/screen_events.h"
#include "host/device_host.h"

namespace {

TextTrace g_trace;

void OnScreenEvent(const ScreenEvent& event) {
  // A soft key's box painted over: its old label is gone from the page.
  if (event.kind != ScreenEventKind::SoftKeyCleared) return;
  SoftKeyArea box = SoftKeyBoxArea(event.index);
  g_trace.Erase(box.x, box.y, box.width, box.height);
}

}  // namespace

void StartWebScreenText() {
  SetTextTraceSink(&g_trace);
  SetScreenEventObserver(OnScreenEvent);
}

// The page's lookups, called while the pump sleeps. Both are empty while the display is dark.
extern "C" {
// The screen's text lines, top to bottom, each row left to right (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* trelan_screen_text() {
  static std::string text;
  text = VisiblePage() == 0 ? g_trace.ReadingText() : std::string();
  return text.c_str();
}
// What soft key 1..4 reads on this screen, "" when its box is blank.
EMSCRIPTEN_KEEPALIVE const char* trelan_soft_key_label(int softKey) {
  static std::string label;
  label.clear();
  if (VisiblePage() == 0 && softKey >= 1 && softKey <= 4) {
    SoftKeyArea box = SoftKeyBoxArea(softKey);
    label = g_trace.TextIn(box.x, box.y, box.width, box.height);
  }
  return label.c_str();
}
}
