// menu_engine.h: constant menu tables and the one engine that draws and runs them: items at
// fixed or relative positions, soft keys, help pages, nesting and the close-all result.
#pragma once

#include <cstdint>

// An action or soft-key handler gets its label and returns what the menu does next.
using MenuAction = int (*)(int32_t label);
// Called while an item is the current one; draws information about that item.
using MenuFocusHook = void (*)(int32_t label);

constexpr int kMenuStay = 0;          // stay and redraw
constexpr int kMenuClose = 1;         // close every menu up to the top level
constexpr int kMenuStayNoRedraw = 2;  // stay; the action left its own picture

struct MenuSoftKey {
  uint16_t label = 0;  // 0: no soft key
  MenuAction handler = nullptr;
};

// y > 0 is the absolute top of the label; y < 0 places it 1 - y * font height pixels below
// the previous visible label. A record whose x or y is 0 (after item 0) ends the list.
struct MenuItem {
  int16_t x = 0;
  int16_t y = 0;
  uint16_t label = 0;  // 0: no label, no highlight
  MenuFocusHook focus = nullptr;
  MenuAction action = nullptr;  // what ENTER runs; every item has one
  int16_t helpTitle = 0;
  int16_t helpBody = 0;  // 0: no help page
};

struct MenuTable {
  uint16_t title = 0;       // centred on x = 160 at y = 11; 0 for none
  uint16_t background = 0;  // markup text drawn under the title; 0 for none
  MenuSoftKey softKeys[4] = {};
  const MenuItem* items = nullptr;
};

// Runs the menu from item firstItem until it is left: 0 on ESC (never at the top level), 1 on
// the power key or when an action asked to close.
int RunMenu(const MenuTable& table, int firstItem);
void DrawMenu(const MenuTable& table);
int MenuItemY(const MenuTable& table, int index);
int MenuItemCount(const MenuTable& table);

// The transfer format captions (1096..1099) are shown only while this flag is set.
bool TransferFormatFlag();
void SetTransferFormatFlag(bool on);
bool MenuLabelVisible(int32_t label);

// Number of engine calls currently inside an action, and the last action's result.
int MenuDepth();
int LastMenuResult();
