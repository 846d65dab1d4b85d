// front_panel_keys.h: the seventeen front-panel keys: position and size in the main window,
// caption, repeat type, PC keys and characters, and how a key's reports become host codes.
#pragma once

#include <cstdint>

constexpr int kFrontPanelKeyCount = 17;

// PC keys that press a front-panel key; each host maps its own key codes onto these.
enum class PcKey : int {
  None = 0, F1, F2, F3, F4, F12, PageUp, PageDown, Up, Down, Left, Right,
  Escape, Return, Backspace, LetterC, LetterS,
};

struct FrontPanelKey {
  int x, y, width, height;
  const char* caption;   // the main legend, e.g. "F2"
  const char* subLabel;  // the numeric-mode legend, e.g. "2 abc"; "" for none
  int repeatType;        // 0 first press only; 1 every report; 2 held code from the 8th report
  PcKey pcKey1, pcKey2;
  char pcChar1, pcChar2;
  int upBitmap, downBitmap;
};

extern const FrontPanelKey kFrontPanelKeys[kFrontPanelKeyCount];

// Names of the keys 0..16 for scripts: POWER F1 F2 F3 F4 PGUP UP PGDN ESC LEFT HELP RIGHT
// ENTER DEL DOWN PRINT START; digits name the key that carries them. -1 when unknown.
int FrontPanelKeyByName(const char* name);
const char* FrontPanelKeyName(int key);

// The host code that report number `count` of key k puts into the queue, or -1 for none:
// repeat type 0 puts k on the first report only, type 1 on every report, type 2 k while the
// count is below 8 and k + 100 from the eighth report on.
int32_t KeyReportCode(int key, int count);

// Report number `count` of key k as the front panel delivers it: the code of KeyReportCode
// goes into the queue, and nothing at all while a key movie plays. Both hosts report keys here.
void ReportFrontPanelKey(int key, int count);

// The first key pressed by a PC key or a PC character, or -1.
int FrontPanelKeyForPcKey(PcKey key);
int FrontPanelKeyForPcChar(char c);
