// stray_state.cpp: a module that keeps a counter and a function-local buffer of its own,
// outside every layer state, for the state check to refuse.
#include <cstdint>

namespace {
int32_t g_counter = 3;
}

int32_t CountStray() { return ++g_counter; }

const char* StrayBuffer(char c) {
  static char buffer[2];
  buffer[0] = c;
  return buffer;
}
