// screen_events.cpp: the one observer pointer behind NoteScreenEvent. It belongs to the tool
// that installs it (as the text trace sink does), so the program-start reset leaves it.
#include "gfx/screen_events.h"

namespace {

ScreenEventObserver g_screenObserver = nullptr;

}  // namespace

void SetScreenEventObserver(ScreenEventObserver observer) {
  g_screenObserver = observer;
}

void NoteScreenEvent(const ScreenEvent& event) {
  if (g_screenObserver != nullptr) g_screenObserver(event);
}
