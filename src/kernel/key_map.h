// key_map.h: the fixed translation of host key codes into the logical key codes that screens
// see, with one column for function mode and one for numeric mode. Leans on nothing.
#pragma once

#include <cstdint>

// Logical key codes.
constexpr int32_t kKeyHelp = 17;
constexpr int32_t kKeyUp = 18;
constexpr int32_t kKeyDown = 19;
constexpr int32_t kKeyLeft = 20;
constexpr int32_t kKeyRight = 21;
constexpr int32_t kKeyEnter = 22;
constexpr int32_t kKeyEsc = 23;
constexpr int32_t kKeyPageUp = 25;
constexpr int32_t kKeyPageDown = 26;
constexpr int32_t kKeyStartStop = 27;
constexpr int32_t kKeyDel = 29;
constexpr int32_t kKeyPower = 64;
constexpr int32_t kKeySoft1 = 65;
constexpr int32_t kKeySoft2 = 66;
constexpr int32_t kKeySoft3 = 67;
constexpr int32_t kKeySoft4 = 68;
constexpr int32_t kKeyPrintScreen = 83;
constexpr int32_t kKeyHeld = 4096;  // added to UP, DOWN, LEFT, RIGHT while the key is held
constexpr int32_t kKeyUpHeld = kKeyHeld + kKeyUp;
constexpr int32_t kKeyDownHeld = kKeyHeld + kKeyDown;
constexpr int32_t kKeyLeftHeld = kKeyHeld + kKeyLeft;
constexpr int32_t kKeyRightHeld = kKeyHeld + kKeyRight;

struct KeyMapping {
  int32_t hostCode = 0;
  int32_t functionCode = 0;
  int32_t numericCode = 0;
};

constexpr int kKeyMapSize = 21;
extern const KeyMapping kKeyMap[kKeyMapSize];

// The logical code of a host code in the given mode; 0 for a code the table does not know.
int32_t MapHostKey(int32_t hostCode, bool numericMode);
