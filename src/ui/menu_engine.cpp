// menu_engine.cpp: draws a menu table and runs it: highlight, arrows with wrap-around, actions
// and soft keys with their result codes, help pages. Leans on draw, text_table, markup_text,
// key_input and dialogs.
#include "ui/menu_engine.h"

#include "gfx/draw.h"
#include "gfx/markup_text.h"
#include "gfx/screen_events.h"
#include "gfx/text_table.h"
#include "kernel/key_input.h"
#include "ui/dialogs.h"
#include "ui/ui_state.h"

namespace {

// Draws a constant menu table and loops over keys, running the action or soft-key handler chosen
// and using its result to stay, redraw or close. Submenus are nested RunMenu calls made from
// inside actions, and the shared depth counter tells each call whether it is the top level.
// Visibility depends on the shared transfer flag, which a focus hook may change, so it is tested
// again at each use.
constexpr int32_t kFirstTransferCaption = 1096;
constexpr int32_t kLastTransferCaption = 1099;

MenuEngineState& g_menu = gUiFloor.menu;

bool ItemVisible(const MenuItem& item) {
  return MenuLabelVisible(item.label);
}

int FontHeight() {
  return CurrentDrawState().fontHeight;
}

void NoteMenuEvent(ScreenEventKind kind, const MenuTable& table, int index) {
  ScreenEvent event;
  event.kind = kind;
  event.table = &table;
  event.index = index;
  NoteScreenEvent(event);
}

}  // namespace

bool TransferFormatFlag() {
  return g_menu.transferFormat;
}
void SetTransferFormatFlag(bool on) {
  g_menu.transferFormat = on;
}

bool MenuLabelVisible(int32_t label) {
  if (label >= kFirstTransferCaption && label <= kLastTransferCaption) return g_menu.transferFormat;
  return true;
}

int MenuDepth() {
  return g_menu.depth;
}
int LastMenuResult() {
  return g_menu.lastResult;
}

int MenuItemCount(const MenuTable& table) {
  if (!table.items) return 0;
  // Item 0 is counted without a test, so a table with items has at least one even if its first x
  // or y is 0.
  int n = 1;
  while (table.items[n].x != 0 && table.items[n].y != 0) ++n;
  return n;
}

int MenuItemY(const MenuTable& table, int index) {
  int y = 0;
  for (int i = 0; i <= index; ++i) {
    const MenuItem& item = table.items[i];
    // A negative y counts font heights: with the previous visible label at 40, a font height of 10
    // and y = -1, the result is 40 + 1 + 10 = 51.
    int itemY = item.y > 0 ? item.y : y + 1 - item.y * FontHeight();
    if (i == index) return itemY;
    // Invisible items do not move the reference, so relative items after them close the gap.
    if (ItemVisible(item)) y = itemY;
  }
  return y;
}

void DrawMenu(const MenuTable& table) {
  ClearScreen();
  if (table.title != 0) {
    SetCursor(160, 11);
    PrintTextCentred(table.title);
  }
  if (table.background != 0) DrawMarkupText(table.background);
  int count = MenuItemCount(table);
  for (int i = 0; i < count; ++i) {
    const MenuItem& item = table.items[i];
    if (item.label == 0 || !ItemVisible(item)) continue;
    SetCursor(item.x, MenuItemY(table, i));
    PrintText(item.label);
  }
  for (int k = 0; k < 4; ++k) {
    const MenuSoftKey& key = table.softKeys[k];
    if (key.label != 0 && MenuLabelVisible(key.label)) DrawSoftKeyText(k + 1, key.label);
  }
}

int RunMenu(const MenuTable& table, int firstItem) {
  DrawMenu(table);
  const int count = MenuItemCount(table);
  // An empty table is drawn but returns at once, since the loop below needs a valid item to index.
  if (count == 0) return 0;
  int i = firstItem < 0 ? 0 : firstItem;
  while (i < count && !ItemVisible(table.items[i])) ++i;
  int32_t key = 0;
  for (;;) {
    if (i >= count) i = 0;
    if (key == kKeyEnter || (key >= kKeySoft1 && key <= kKeySoft4)) {
      // The depth is raised only around the call, so a menu opened by the action sees a nonzero
      // depth and lets ESC leave it.
      ++g_menu.depth;
      // A soft key without a visible label or handler keeps this result and merely redraws the
      // menu.
      int result = kMenuStay;
      if (key == kKeyEnter) {
        const MenuItem& item = table.items[i];
        NoteMenuEvent(ScreenEventKind::MenuItem, table, i);
        result = item.action(item.label);
      } else {
        const MenuSoftKey& soft = table.softKeys[key - kKeySoft1];
        if (soft.handler && soft.label != 0 && MenuLabelVisible(soft.label)) {
          NoteMenuEvent(ScreenEventKind::MenuSoftKey, table, key - kKeySoft1);
          result = soft.handler(soft.label);
        }
      }
      --g_menu.depth;
      g_menu.lastResult = result;
      // Any result other than 0 or 2 closes a nested menu, and its kMenuClose then closes the
      // caller in the same way. At depth 0 the menu is redrawn instead, which ends the chain.
      if (result == kMenuStayNoRedraw) {
      } else if (result != kMenuStay && g_menu.depth != 0) {
        return kMenuClose;
      } else {
        DrawMenu(table);
      }
    }
    if (key == kKeyPower) return kMenuClose;
    if (key == kKeyHelp) {
      if (table.items[i].helpBody != 0) NoteMenuEvent(ScreenEventKind::MenuHelp, table, i);
      ShowHelpPage(table.items[i].helpTitle, table.items[i].helpBody);
      DrawMenu(table);
    }
    // Forward is also the direction when no arrow was pressed, for a current item that has become
    // invisible.
    int direction = 1;
    if (key == kKeyUp || key == kKeyUpHeld) {
      direction = -1;
      --i;
    } else if (key == kKeyDown || key == kKeyDownHeld) {
      ++i;
    }
    // Wrap around, stepping over invisible items in the direction of the move; a table whose
    // items are all invisible keeps its index.
    for (int guard = 0; guard <= count; ++guard) {
      if (i < 0) i = count - 1;
      if (i >= count) i = 0;
      if (ItemVisible(table.items[i])) break;
      i += direction;
    }
    const MenuItem& item = table.items[i];
    // The hook runs before every key wait, even if the selection has not moved, and before
    // visibility is read, because it can change the transfer flag.
    if (item.focus) item.focus(item.label);
    const bool highlight = item.label != 0 && ItemVisible(item);
    const int32_t y = MenuItemY(table, i);
    const int32_t width = highlight ? TextIdWidth(item.label) + 1 : 0;
    if (highlight) InvertRect(item.x, y, width, FontHeight());
    key = GetLogicalKey();
    // The second inversion uses the same rectangle and restores the label before an action or a
    // move draws anything.
    if (highlight) InvertRect(item.x, y, width, FontHeight());
    // At the top level ESC becomes 0, so the loop goes round without an action and the menu stays
    // open.
    if (key == kKeyEsc && g_menu.depth == 0) key = 0;
    if (key == kKeyEsc) return kMenuStay;
  }
}
