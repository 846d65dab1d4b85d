// key_map.cpp: the host key codes of the front panel and the held arrows with their logical
// codes in function mode and in numeric mode. Leans on key_map.h.
#include "kernel/key_map.h"

const KeyMapping kKeyMap[kKeyMapSize] = {
    {0, kKeyPower, kKeyPower},   // power
    {1, kKeySoft1, '1'},         // F1 / 1
    {2, kKeySoft2, '2'},         // F2 / 2 abc
    {3, kKeySoft3, '3'},         // F3 / 3 def
    {4, kKeySoft4, kKeySoft4},   // F4
    {5, kKeyPageUp, '4'},        // PG UP / 4 ghi
    {6, kKeyUp, '5'},            // up / 5 jkl
    {7, kKeyPageDown, '6'},      // PG DN / 6 mno
    {8, kKeyEsc, kKeyEsc},       // ESC
    {9, kKeyLeft, '7'},          // left / 7 pqrs
    {10, kKeyHelp, '8'},         // ? / 8 tuv
    {11, kKeyRight, '9'},        // right / 9 wxyz
    {12, kKeyEnter, kKeyEnter},  // ENTER
    {13, kKeyDel, kKeyDel},      // DEL
    {14, kKeyDown, '0'},         // down / 0 and space
    {15, kKeyPrintScreen, kKeyPrintScreen},
    {16, kKeyStartStop, kKeyStartStop},
    {106, kKeyUpHeld, 0},
    {109, kKeyLeftHeld, 0},
    {111, kKeyRightHeld, 0},
    {114, kKeyDownHeld, 0},
};
