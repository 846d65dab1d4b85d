// key_input.cpp: logical keys from the key queue through the key map, the once-a-second
// status bar refresh and the blinking cursor wait. Leans on device_services, draw, status_bar.
#include "kernel/key_input.h"

#include "gfx/draw.h"
#include "gfx/screen_events.h"
#include "gfx/status_bar.h"
#include "host/device_services.h"
#include "kernel/kernel_state.h"

namespace {

KeyInputState& g_keys = gKernelFloor.keys;

constexpr uint32_t kBlinkTicks = 60;
constexpr int kBatteryLevel = 75;

}  // namespace

void SetNumericMode(int mode) {
  if (mode == 0) g_keys.numericMode = false;
  if (mode == 1) g_keys.numericMode = true;
  if (mode == 2) g_keys.numericMode = !g_keys.numericMode;
}

bool NumericMode() {
  return g_keys.numericMode;
}

bool IdlePoll() {
  uint32_t now = GetClockSeconds();
  if (!g_keys.secondSeen || now != g_keys.lastSecond) {
    g_keys.secondSeen = true;
    g_keys.lastSecond = now;
    SetBatteryLevel(kBatteryLevel);
    DrawStatusBar();
  }
  IdleHook();
  return KeyAvailable();
}

int32_t GetLogicalKey() {
  if (!KeyAvailable()) {
    while (!IdlePoll()) {
    }
  }
  int32_t key = MapHostKey(GetKey(), g_keys.numericMode);
  if (key >= kKeySoft1 && key <= kKeySoft4) {
    ScreenEvent event;
    event.kind = ScreenEventKind::SoftKeyPressed;
    event.index = key - kKeySoft1 + 1;
    NoteScreenEvent(event);
  }
  return key;
}

namespace {

// Blinks until a key is waiting or, with a deadline, until the tick counter reaches it.
bool BlinkUntilKey(int32_t x, int32_t y, int32_t w, int32_t h, bool bounded, uint32_t deadline) {
  InvertRect(x, y, w, h);
  bool inverted = true;
  // The blink clock starts at the first poll without a key, so that a key already waiting
  // costs no extra pump.
  bool started = false;
  uint32_t changed = 0;
  bool key = true;
  while (!IdlePoll()) {
    uint32_t now = GetTicks();
    if (bounded && static_cast<int32_t>(now - deadline) >= 0) {
      key = false;
      break;
    }
    if (!started) {
      started = true;
      changed = now;
    } else if (now - changed > kBlinkTicks) {
      InvertRect(x, y, w, h);
      inverted = !inverted;
      changed = now;
    }
  }
  if (inverted) InvertRect(x, y, w, h);
  return key;
}

}  // namespace

void WaitKeyBlinking(int32_t x, int32_t y, int32_t w, int32_t h) {
  BlinkUntilKey(x, y, w, h, false, 0);
}

bool WaitKeyBlinkingUntil(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t deadline) {
  return BlinkUntilKey(x, y, w, h, true, deadline);
}
