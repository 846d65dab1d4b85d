// key_map.cpp: looking a host key code up in the key map. Leans on the table in data/.
#include "kernel/key_map.h"

int32_t MapHostKey(int32_t hostCode, bool numericMode) {
  for (const KeyMapping& row : kKeyMap) {
    if (row.hostCode == hostCode) return numericMode ? row.numericCode : row.functionCode;
  }
  return 0;
}
