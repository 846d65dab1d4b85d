// screen_events.h: an observer of what the screens offer and what the keys choose there
// (menu items, soft keys, help pages, dialogs), for the screen atlas's coverage check.
// A tool installs it like the text trace sink; without one every note is a no-op.
#pragma once

#include <cstdint>

enum class ScreenEventKind {
  MenuItem,        // ENTER ran a menu item's action: table, index
  MenuSoftKey,     // a menu's soft key ran its handler: table, index 0..3
  MenuHelp,        // HELP showed a menu item's help page: table, index
  SoftKeyShown,    // soft key index 1..4 now reads label
  SoftKeyCleared,  // soft key index 1..4 is blank again
  SoftKeyPressed,  // a soft key 1..4 was read as a logical key
  Dialog,          // a help page, notice or question was drawn: label the body, where the call
};

struct ScreenEvent {
  ScreenEventKind kind = ScreenEventKind::MenuItem;
  const void* table = nullptr;
  int index = 0;
  int32_t label = 0;
  const char* file = nullptr;  // Dialog: the source file and line of the call
  int line = 0;
};

using ScreenEventObserver = void (*)(const ScreenEvent& event);
void SetScreenEventObserver(ScreenEventObserver observer);
void NoteScreenEvent(const ScreenEvent& event);
