// front_panel_keys.cpp: the table of the seventeen front-panel keys and the rules that turn
// their press reports into host key codes. Leans on the device services, the key movie
// and the key captions.
#include "host/front_panel_keys.h"

#include <cstring>

#include "host/device_host.h"
#include "host/key_captions.h"
#include "host/key_movie.h"

// clang-format off
const FrontPanelKey kFrontPanelKeys[kFrontPanelKeyCount] = {
    //  x    y   w   h  caption   sub       rep  PC key 1           PC key 2      chars      bitmaps
    {272,  10, 36, 22, "POWER",  "",        0, PcKey::F12,       PcKey::None, 0,   0,   100, 200},
    { 32, 290, 36, 36, "F1",     "1",       0, PcKey::F1,        PcKey::None, '1', 0,   101, 201},
    {112, 290, 36, 36, "F2",     "2 abc",   0, PcKey::F2,        PcKey::None, '2', 0,   102, 202},
    {192, 290, 36, 36, "F3",     "3 def",   0, PcKey::F3,        PcKey::None, '3', 0,   103, 203},
    {272, 290, 36, 36, "F4",     "",        0, PcKey::F4,        PcKey::None, 0,   0,   104, 204},
    { 32, 335, 36, 36, "PG UP",  "4 ghi",   0, PcKey::PageUp,    PcKey::None, '4', 0,   105, 205},
    {112, 335, 36, 36, "\xE2\x86\x91", "5 jkl", 2, PcKey::Up,    PcKey::None, '5', 0,   106, 206},
    {192, 335, 36, 36, "PG DN",  "6 mno",   0, PcKey::PageDown,  PcKey::None, '6', 0,   107, 207},
    {272, 335, 36, 36, "ESC",    "",        0, PcKey::Escape,    PcKey::None, 0,   0,   108, 208},
    { 32, 380, 36, 36, "\xE2\x86\x90", "7 pqrs", 2, PcKey::Left, PcKey::None, '7', 0,   109, 209},
    {112, 380, 36, 36, "?",      "8 tuv",   0, PcKey::None,      PcKey::None, '8', '?', 110, 210},
    {192, 380, 36, 36, "\xE2\x86\x92", "9 wxyz", 2, PcKey::Right, PcKey::None, '9', 0,  111, 211},
    {272, 380, 36, 36, "ENTER",  "",        0, PcKey::Return,    PcKey::None, 0,   0,   112, 212},
    { 32, 425, 36, 36, "DEL",    "",        1, PcKey::Backspace, PcKey::None, 0,   0,   113, 213},
    {112, 425, 36, 36, "\xE2\x86\x93", "0 \xE2\x90\xA3", 2, PcKey::Down, PcKey::None, '0', 0, 114, 214},
    {192, 425, 36, 36, "PRINT",  "SCREEN",  0, PcKey::LetterC,   PcKey::None, 0,   0,   115, 215},
    {272, 425, 36, 36, "START",  "STOP",    0, PcKey::LetterS,   PcKey::None, 0,   0,   116, 216},
};
// clang-format on

namespace {
// The position in this list is the key number, so the order must follow the rows of
// kFrontPanelKeys: entry 6 is "UP" and row 6 is the up arrow. The same number is the host code
// that the key puts into the queue.
const char* const kKeyNames[kFrontPanelKeyCount] = {
    "POWER", "F1", "F2",   "F3",    "F4",    "PGUP", "UP",  "PGDN",  "ESC",
    "LEFT",  "HELP", "RIGHT", "ENTER", "DEL", "DOWN", "PRINT", "START",
};
// The key that carries each digit 0..9.
constexpr int kDigitKeys[10] = {14, 1, 2, 3, 5, 6, 7, 9, 10, 11};
}  // namespace

// A lone digit is looked up first, so "7" gives key 9 (LEFT), while "12" falls through to the
// names and ends as -1. The comparison is exact, including case. An empty name matches nothing; a
// null one must not be passed.
int FrontPanelKeyByName(const char* name) {
  if (name[0] >= '0' && name[0] <= '9' && name[1] == 0) return kDigitKeys[name[0] - '0'];
  for (int k = 0; k < kFrontPanelKeyCount; ++k) {
    if (std::strcmp(name, kKeyNames[k]) == 0) return k;
  }
  return -1;
}

// A number outside the table gives an empty string instead of null, so the -1 of a failed lookup
// can be passed straight in.
const char* FrontPanelKeyName(int key) {
  return (key >= 0 && key < kFrontPanelKeyCount) ? kKeyNames[key] : "";
}

// Reports are counted from 1. UP (key 6, type 2) gives 6 for reports 1 to 7 and 106 from the
// eighth; F1 gives 1 once and then -1. Zero cannot stand for "no code", because it is the code of
// POWER.
int32_t KeyReportCode(int key, int count) {
  if (key < 0 || key >= kFrontPanelKeyCount || count < 1) return -1;
  switch (kFrontPanelKeys[key].repeatType) {
    case 0: return count == 1 ? key : -1;
    case 1: return key;
    default: return count < 8 ? key : key + 100;
  }
}

// The movie test comes before everything else, so a press during playback leaves neither a caption
// nor a queued code. Caption and queue receive the same code, including the +100 of a held key.
void ReportFrontPanelKey(int key, int count) {
  if (IsMoviePlaying()) return;
  int32_t code = KeyReportCode(key, count);
  if (code < 0) return;
  NoteKeyCaption(code);
  PutKey(code);
}

// None has to be turned away before the search: rows without a second PC key hold None there, so
// it would otherwise match POWER, the first row.
int FrontPanelKeyForPcKey(PcKey key) {
  if (key == PcKey::None) return -1;
  for (int k = 0; k < kFrontPanelKeyCount; ++k) {
    if (kFrontPanelKeys[k].pcKey1 == key || kFrontPanelKeys[k].pcKey2 == key) return k;
  }
  return -1;
}

// Zero marks an unused character slot and is refused for the same reason as PcKey::None. Both
// slots are searched, so '8' and '?' each lead to key 10.
int FrontPanelKeyForPcChar(char c) {
  if (c == 0) return -1;
  for (int k = 0; k < kFrontPanelKeyCount; ++k) {
    if (kFrontPanelKeys[k].pcChar1 == c || kFrontPanelKeys[k].pcChar2 == c) return k;
  }
  return -1;
}
