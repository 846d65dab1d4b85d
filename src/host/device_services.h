// device_services.h: the whole contract between the instrument logic and the machine: the
// display page and palette, the key queue, ticks and clock, the non-volatile words, hooks.
#pragma once

#include <cstdint>

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kKeyQueueSize = 256;
constexpr int kNvWordCount = 262144;

enum class PowerState : int { Off = 0, On = 1, PowerOffPending = 2 };

struct Rgb {
  uint8_t r, g, b;
};
// Index -> colour; bit 0 blue, bit 1 red, bit 2 green, bit 3 intensity; 8 is black.
extern const Rgb kPalette[16];

// Display.
void SetPixel(int32_t x, int32_t y, int32_t colour);
int32_t GetPixel(int32_t x, int32_t y);
void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);

// Keys (host codes).
void PutKey(int32_t code);
int32_t GetKey();
bool KeyAvailable();

// Time.
void SleepMs(int32_t ms);
uint32_t GetTicks();
// The tick counter without pumping (host side and tests).
uint32_t GetTicksUnpumped();
// The instrument's calendar ends with 31/12/2099-23:59:59; the clock stops there: the slow
// timer does not advance it further and a later setting reads as that second.
constexpr uint32_t kLastClockSecond = 36525u * 86400u - 1u;  // 100 years of 365.25 days
void SetClockSeconds(uint32_t seconds);
uint32_t GetClockSeconds();

// Non-volatile words.
int32_t ReadNvWord(int32_t offset);
void ReadNvWords(uint16_t* dest, int32_t offset, int32_t count);
void WriteNvWords(int32_t offset, const uint16_t* src, int32_t count);
void MoveNvWords(int32_t dstOffset, int32_t srcOffset, int32_t count);
// Test seam of a power failure: from now on only the first `writes` writes (each
// WriteNvWords or MoveNvWords call is one) change the words; negative: all of them, as at
// program start. NvWriteCount is the number of writes asked for since the last setting.
void SetNvWriteLimit(int32_t writes);
int32_t NvWriteCount();

// Power and hardware hooks (no effect in the desktop edition).
void SetControlLines(int32_t mask, int32_t on);
void DisplayHook(int32_t arg);
void IdleHook();
void ClockHook();
void GetBootVersion(char* dest);
void GetWlanVersion(char* dest);

// The message pump of every waiting service.
void RunMessagePump();

// Host side: power state, visible page, the page cells, the timers, the power cycle.
PowerState GetPowerState();
void SetPowerState(PowerState state);
int VisiblePage();  // -1 dark, 0 the page
void SetVisiblePage(int page);
const uint32_t* FrameCells();
bool DisplayChanged();
void HostSlowTimer();  // every 1000 ms: clock seconds + 1, up to kLastClockSecond
void HostFastTimer();  // every 50 ms: ticks + 5, then one key movie step
const uint16_t* NvWordsData();
int KeyQueueCount();

// One turn of the host's power loop: dark display, wait for the power key, run the
// instrument, drain the queue. RunPowerCycle repeats it for ever.
void RunPowerCycleOnce();
[[noreturn]] void RunPowerCycle();

// Puts every device service back to program start.
void ResetDeviceServices();
