// dialogs.cpp: the help page and the yes/no question, drawn from the text table and waiting
// on logical keys. Leans on draw, text_table, markup_text and key_input.
#include "ui/dialogs.h"

#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "gfx/screen_events.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "gfx/text_ids.h"

namespace {

void DrawDialog(int32_t titleId, int32_t bodyId, const char* file, int line) {
  ScreenEvent event;
  event.kind = ScreenEventKind::Dialog;
  event.label = bodyId;
  event.file = file;
  event.line = line;
  NoteScreenEvent(event);
  ClearScreen();
  SetCursor(160, 9);
  if (titleId != 0) PrintTextCentred(titleId);
  DrawMarkupText(bodyId);
}

}  // namespace

void ShowHelpPage(int32_t titleId, int32_t bodyId, const char* file, int line) {
  if (bodyId == 0) return;
  DrawDialog(titleId, bodyId, file, line);
  // The power key is ignored here: the escape key the host queues after it closes the page.
  while (GetLogicalKey() != kKeyEsc) {
  }
}

bool ConfirmYesNo(int32_t titleId, int32_t bodyId, const char* file, int line) {
  DrawDialog(titleId, bodyId, file, line);
  DrawSoftKeyText(3, txt::kYes);
  DrawSoftKeyText(4, txt::kNo);
  for (;;) {
    int32_t key = GetLogicalKey();
    if (key == kKeySoft3) return true;
    if (key == kKeySoft4 || key == kKeyPower) return false;
  }
}
