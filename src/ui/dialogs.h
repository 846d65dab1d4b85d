// dialogs.h: the two full-screen dialogs of the instrument: a help page (also the message
// window for notices) and a yes/no question on soft keys 3 and 4.
#pragma once

#include <cstdint>

// Shows the markup text bodyId under the title until ESC; every other key is ignored. A body
// of 0 shows nothing. The caller redraws what the page covered. file and line name the call
// for the screen-event observer.
void ShowHelpPage(int32_t titleId, int32_t bodyId, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE());
// True for soft key 3 ("YES"); false for soft key 4 ("NO") or the power key; ESC is ignored.
bool ConfirmYesNo(int32_t titleId, int32_t bodyId, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE());
