// device_services.cpp: the display page, key queue, ticks, clock and non-volatile words of
// the instrument, and the message pump that every waiting service runs. Leans on host.h;
// the key movie reaches it through hooks.
#include "host/device_services.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/device_host.h"
#include "host/device_state.h"
#include "host/host.h"
#include "host/key_captions.h"

const Rgb kPalette[16] = {
    {0, 0, 0},     {0, 0, 128},     {128, 0, 0},   {128, 0, 128},   {0, 128, 0}, {0, 128, 128},
    {128, 128, 0}, {128, 128, 128}, {0, 0, 0},     {0, 0, 255},     {255, 0, 0}, {255, 0, 255},
    {0, 255, 0},   {0, 255, 255},   {255, 255, 0}, {255, 255, 255},
};

namespace {

DeviceServicesState& g_device = gDeviceLayer.services;

bool OnPage(int32_t x, int32_t y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// The callers keep offset + count within the words; the sanitizer build holds them to it.
void CheckNvSpan([[maybe_unused]] const char* service, [[maybe_unused]] int32_t offset,
                 [[maybe_unused]] int32_t count) {
#ifdef TRELAN_CHECK_NV_BOUNDS
  if (count > 0 && (offset < 0 || int64_t{offset} + count > kNvWordCount)) {
    std::fprintf(stderr, "%s: words %d..%lld lie outside the non-volatile words\n", service,
                 offset, static_cast<long long>(int64_t{offset} + count - 1));
    std::abort();
  }
#endif
}

// Widens the changed rectangle to columns x0..x1-1 and rows y0..y1-1.
void MarkChanged(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  DeviceServicesState& d = g_device;
  if (d.changedX1 == 0) {
    d.changedX0 = x0, d.changedY0 = y0, d.changedX1 = x1, d.changedY1 = y1;
  } else {
    d.changedX0 = std::min(d.changedX0, x0), d.changedY0 = std::min(d.changedY0, y0);
    d.changedX1 = std::max(d.changedX1, x1), d.changedY1 = std::max(d.changedY1, y1);
  }
  d.displayChanged = true;
}

}  // namespace

namespace {
// Counts one write; false when the power has failed before it.
bool NvWriteGoesThrough() {
  DeviceServicesState& d = g_device;
  ++d.nvWrites;
  return d.nvWriteLimit < 0 || d.nvWrites <= d.nvWriteLimit;
}
}  // namespace

void SetNvWriteLimit(int32_t writes) {
  g_device.nvWrites = 0;
  g_device.nvWriteLimit = writes;
}

int32_t NvWriteCount() {
  return g_device.nvWrites;
}

void SetPixel(int32_t x, int32_t y, int32_t colour) {
  if (!OnPage(x, y) || colour < 0 || colour >= 16) return;
  uint32_t& cell = g_device.cells[y * kScreenWidth + x];
  if (cell == static_cast<uint32_t>(colour)) return;
  cell = static_cast<uint32_t>(colour);
  MarkChanged(x, y, x + 1, y + 1);
}

int32_t GetPixel(int32_t x, int32_t y) {
  if (!OnPage(x, y)) return 0;
  return static_cast<int32_t>(g_device.cells[y * kScreenWidth + x]);
}

void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour) {
  if (colour < 0 || colour >= 16 || width <= 0 || height <= 0) return;
  // Both corners must lie on the page: a rectangle that reaches past an edge is dropped.
  if (!OnPage(x, y) || !OnPage(x + width - 1, y + height - 1)) return;
  const uint32_t value = static_cast<uint32_t>(colour);
  // Rows the width of the page follow each other without a gap: filled as one.
  const int32_t rows = width == kScreenWidth ? 1 : height;
  const int32_t length = width == kScreenWidth ? width * height : width;
  for (int32_t row = y; row < y + rows; ++row) {
    uint32_t* cell = &g_device.cells[row * kScreenWidth + x];
    int32_t col = 0;
    // Blocks of a fixed length, which the compiler turns into vector stores.
    constexpr int32_t kBlock = 8;
    for (; col + kBlock <= length; col += kBlock) {
      uint32_t* block = cell + col;
      for (int32_t k = 0; k < kBlock; ++k) block[k] = value;
    }
    for (; col < length; ++col) cell[col] = value;
  }
  MarkChanged(x, y, x + width, y + height);
}

void InvertRectCells(int32_t x, int32_t y, int32_t width, int32_t height, int32_t foreground,
                     int32_t background) {
  int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
  int32_t x1 = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + width, kScreenWidth));
  int32_t y1 = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + height, kScreenHeight));
  if (x0 >= x1 || y0 >= y1) return;
  bool foregroundOk = foreground >= 0 && foreground < 16;
  bool backgroundOk = background >= 0 && background < 16;
  if (!foregroundOk && !backgroundOk) return;
  const uint32_t bg = static_cast<uint32_t>(background), fg = static_cast<uint32_t>(foreground);
  for (int32_t row = y0; row < y1; ++row) {
    uint32_t* cell = &g_device.cells[row * kScreenWidth];
    int32_t col = x0;
    if (foregroundOk && backgroundOk) {
      // Blocks of a fixed length, which the compiler turns into vector code.
      constexpr int32_t kBlock = 8;
      for (; col + kBlock <= x1; col += kBlock) {
        uint32_t* block = cell + col;
        for (int32_t k = 0; k < kBlock; ++k) block[k] = block[k] == bg ? fg : bg;
      }
    }
    for (; col < x1; ++col) {
      if (cell[col] == bg) {
        if (foregroundOk) cell[col] = fg;
      } else if (backgroundOk) {
        cell[col] = bg;
      }
    }
  }
  MarkChanged(x0, y0, x1, y1);
}

void DrawMaskRows(int32_t x, int32_t y, int32_t width, int32_t height, const uint16_t* rows,
                  int32_t ink, int32_t paper) {
  int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
  int32_t x1 = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + width, kScreenWidth));
  int32_t y1 = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + height, kScreenHeight));
  if (x0 >= x1 || y0 >= y1) return;
  const bool inkOk = ink >= 0 && ink < 16, paperOk = paper >= 0 && paper < 16;
  if (!inkOk && !paperOk) return;
  const uint32_t on = static_cast<uint32_t>(ink), off = static_cast<uint32_t>(paper);
  // Two neighbouring cells for each pair of bits, first column first, as they lie in a row.
  uint64_t pairs[4] = {};
  if (inkOk && paperOk) {
    for (int i = 0; i < 4; ++i) {
      const uint32_t two[2] = {(i & 2) != 0 ? on : off, (i & 1) != 0 ? on : off};
      std::memcpy(&pairs[i], two, sizeof two);
    }
  }
  // The mask's columns cut off at the left edge; none of its bits is left past sixteen.
  const int64_t skipped = int64_t{x0} - x;
  const int32_t columns = x1 - x0;
  bool changed = false;
  for (int32_t row = y0; row < y1; ++row) {
    uint32_t* cell = &g_device.cells[row * kScreenWidth];
    // The row's bits from the first column on the page, that column in the top bit.
    uint32_t bits = skipped < 16 ? uint32_t{rows[row - y]} << (16 + skipped) : 0;
    if (inkOk && paperOk) {
      int32_t col = x0;
      for (; col + 1 < x1; col += 2, bits <<= 2) std::memcpy(cell + col, &pairs[bits >> 30], 8);
      if (col < x1) cell[col] = (bits >> 31) != 0 ? on : off;
      changed = true;
    } else if (inkOk) {
      // The paper is transparent: only the set bits are visited.
      while (bits != 0) {
        const int k = std::countl_zero(bits);
        if (k >= columns) break;
        bits &= ~(0x80000000u >> k);
        if (cell[x0 + k] == on) continue;
        cell[x0 + k] = on;
        changed = true;
      }
    } else {
      // The ink is transparent: the clear bits take the paper.
      for (int32_t col = x0; col < x1; ++col, bits <<= 1) {
        if ((bits >> 31) != 0 || cell[col] == off) continue;
        cell[col] = off;
        changed = true;
      }
    }
  }
  if (changed) MarkChanged(x0, y0, x1, y1);
}

void SetKeyMovieHooks(KeyRecorder recorder, TimerStep step) {
  g_device.recordKey = recorder;
  g_device.movieStep = step;
}

void PutKey(int32_t code) {
  if (g_device.recordKey != nullptr) g_device.recordKey(code);
  int next = (g_device.writeIndex + 1) % kKeyQueueSize;
  if (next == g_device.readIndex) return;  // full: the code is dropped, the power key too
  g_device.writeIndex = next;
  g_device.keyQueue[next] = code;
  if (code != 0) return;
  // The power key discards the queue; while the instrument runs it refills it with
  // alternating power and escape keys so that every screen unwinds to the main loop. A
  // further power key while that power-off is under way refills the same codes again: it
  // never undoes the power-off, whatever the screens have taken from the queue so far.
  bool running = g_device.power == PowerState::On ||
                 (g_device.power == PowerState::PowerOffPending && g_device.poweringOff);
  g_device.readIndex = 0;
  g_device.writeIndex = 1;
  if (running) {
    g_device.writeIndex = 0;
    for (int i = 0; i < 32; ++i) g_device.keyQueue[i] = (i % 2 == 0) ? 8 : 0;
    g_device.writeIndex = 32;
  }
  g_device.keyQueue[g_device.writeIndex] = 0;
  g_device.power = PowerState::PowerOffPending;
  g_device.poweringOff = running;
}

namespace {
// The message pump for a caller that sees the fast timer's periods (unseen false) or not.
void Pump(bool unseen) {
  g_device.fastTimerUnseen = unseen;
  g_device.awaitedDuringPump = g_device.ticksAwaited;
  g_device.ticksAwaited = false;
  RunMessagePump();
  g_device.fastTimerUnseen = false;
  g_device.awaitedDuringPump = false;
  g_device.ticksRead = false;
}
}  // namespace

// GetKey and SleepMs give the logic control back only with a key or when the one-shot has
// fired; a KeyAvailable after which the logic read no ticks last time is an idle poll of the
// keys and the clock.
int32_t GetKey() {
  while (g_device.readIndex == g_device.writeIndex) Pump(true);
  g_device.readIndex = (g_device.readIndex + 1) % kKeyQueueSize;
  return g_device.keyQueue[g_device.readIndex];
}

bool KeyAvailable() {
  Pump(!g_device.ticksRead);
  return g_device.readIndex != g_device.writeIndex;
}

int KeyQueueCount() {
  return (g_device.writeIndex - g_device.readIndex + kKeyQueueSize) % kKeyQueueSize;
}

void SleepMs(int32_t ms) {
  Host& host = CurrentHost();
  if (!host.StartOneShot(ms)) return;
  while (!host.OneShotFired()) Pump(true);
  host.StopOneShot();
}

uint32_t GetTicks() {
  Pump(false);
  g_device.ticksRead = true;
  return g_device.ticks;
}

void SetClockSeconds(uint32_t seconds) {
  g_device.clockSeconds = seconds < kLastClockSecond ? seconds : kLastClockSecond;
}
uint32_t GetClockSeconds() {
  return g_device.clockSeconds;
}

int32_t ReadNvWord(int32_t offset) {
  CheckNvSpan("ReadNvWord", offset, 1);
  return static_cast<int16_t>(g_device.nvWords[offset]);
}

void ReadNvWords(uint16_t* dest, int32_t offset, int32_t count) {
  CheckNvSpan("ReadNvWords", offset, count);
  for (int32_t i = 0; i < count; ++i) dest[i] = g_device.nvWords[offset + i];
}

void WriteNvWords(int32_t offset, const uint16_t* src, int32_t count) {
  CheckNvSpan("WriteNvWords", offset, count);
  if (!NvWriteGoesThrough()) return;
  for (int32_t i = 0; i < count; ++i) g_device.nvWords[offset + i] = src[i];
}

void MoveNvWords(int32_t dstOffset, int32_t srcOffset, int32_t count) {
  CheckNvSpan("MoveNvWords", dstOffset, count);
  CheckNvSpan("MoveNvWords", srcOffset, count);
  if (!NvWriteGoesThrough()) return;
  for (int32_t i = 0; i < count; ++i)
    g_device.nvWords[dstOffset + i] = g_device.nvWords[srcOffset + i];
}

const uint16_t* NvWordsData() {
  return g_device.nvWords;
}

void SetControlLines(int32_t, int32_t) {}
void DisplayHook(int32_t) {}
void IdleHook() {}
void ClockHook() {}
void GetBootVersion(char* dest) {
  std::memcpy(dest, "1.0", 4);
}
void GetWlanVersion(char* dest) {
  std::memcpy(dest, "1.0", 4);
}

int32_t GetDesktopLocaleId() {
  return CurrentHost().DesktopLocaleId();
}

namespace {
// Eight neighbouring cells at once, in a loop of fixed length the compiler turns into vector
// code.
bool SameEight(const uint32_t* a, const uint32_t* b) {
  uint32_t differ = 0;
  for (int k = 0; k < 8; ++k) differ |= a[k] ^ b[k];
  return differ == 0;
}

// The part of the changed rectangle whose cells differ from what was last shown, taken into
// the shown copy; false when none differs.
bool TakeChangedCells(PageRect* rect) {
  DeviceServicesState& d = g_device;
  const int32_t left = d.changedX0, right = d.changedX1;
  const size_t rowBytes = static_cast<size_t>(right - left) * sizeof d.cells[0];
  int32_t x0 = right, y0 = d.changedY1, x1 = left, y1 = d.changedY0;
  for (int32_t row = d.changedY0; row < d.changedY1; ++row) {
    const uint32_t* cells = &d.cells[row * kScreenWidth];
    uint32_t* shown = &d.shown[row * kScreenWidth];
    if (std::memcmp(cells + left, shown + left, rowBytes) == 0) continue;
    // The row differs somewhere: its first and last differing cells, found eight at a time.
    int32_t first = left, last = right - 1;
    while (first + 8 <= right && SameEight(cells + first, shown + first)) first += 8;
    while (cells[first] == shown[first]) ++first;
    while (last - 7 > first && SameEight(cells + last - 7, shown + last - 7)) last -= 8;
    while (cells[last] == shown[last]) --last;
    std::memcpy(shown + first, cells + first,
                static_cast<size_t>(last + 1 - first) * sizeof *cells);
    x0 = std::min(x0, first), x1 = std::max(x1, last + 1);
    y0 = std::min(y0, row), y1 = row + 1;
  }
  if (d.pageSelected) {
    d.pageSelected = false;
    *rect = PageRect{0, 0, kScreenWidth, kScreenHeight};
    return true;
  }
  *rect = PageRect{x0, y0, x1 - x0, y1 - y0};
  return x1 > x0;
}
}  // namespace

void RunMessagePump() {
  Host& host = CurrentHost();
  if (g_device.displayChanged &&
      (g_device.power == PowerState::Off || g_device.power == PowerState::On)) {
    PageRect rect;
    if (TakeChangedCells(&rect)) host.RequestRepaint(rect);
    // Changes not shown yet (drawn while the power state hid them) stay marked.
    g_device.changedX1 = 0;
  }
  g_device.displayChanged = false;
  host.WaitAndDispatch();
}

PowerState GetPowerState() {
  return g_device.power;
}
void SetPowerState(PowerState state) {
  g_device.power = state;
  g_device.poweringOff = false;
}
int VisiblePage() {
  return g_device.visiblePage;
}
void SetVisiblePage(int page) {
  g_device.visiblePage = page;
  g_device.pageSelected = true;  // a page selection counts as a change of every cell
  MarkChanged(0, 0, kScreenWidth, kScreenHeight);
}
const uint32_t* FrameCells() {
  return g_device.cells;
}

void PageToRgb(int scale, uint8_t* rgb) {
  const int width = kScreenWidth * scale, height = kScreenHeight * scale;
  const uint32_t* cells = FrameCells();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb& c = kPalette[cells[(y / scale) * kScreenWidth + x / scale] & 15];
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  }
}
bool DisplayChanged() {
  return g_device.displayChanged;
}

void HostSlowTimer() {
  if (g_device.clockSeconds < kLastClockSecond) ++g_device.clockSeconds;
}

void HostFastTimer() {
  g_device.ticks += 5;
  ExpireKeyCaptions(g_device.ticks);
  if (g_device.movieStep != nullptr) g_device.movieStep();
}

uint32_t HostTicks() {
  return g_device.ticks;
}

uint32_t GetTicksUnpumped() {
  g_device.ticksRead = true;
  return g_device.ticks;
}

bool FastTimerUnseen() {
  return g_device.fastTimerUnseen;
}

void AwaitTicks(uint32_t tick) {
  g_device.ticksAwaited = true;
  g_device.awaitedTick = tick;
}

bool TicksAwaited(uint32_t* tick) {
  if (!g_device.awaitedDuringPump) return false;
  *tick = g_device.awaitedTick;
  return true;
}
