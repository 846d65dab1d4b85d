// device_services.h: what the instrument logic calls of the machine: the display page and
// palette, the key queue, ticks and clock, the non-volatile words, the desktop locale, hooks.
// The host's half of the contract is device_host.h.
#pragma once

#include <cstdint>

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kKeyQueueSize = 256;
constexpr int kNvWordCount = 262144;

struct Rgb {
  uint8_t r, g, b;
};
// Index -> colour; bit 0 blue, bit 1 red, bit 2 green, bit 3 intensity; 8 is black.
extern const Rgb kPalette[16];

// Display.
void SetPixel(int32_t x, int32_t y, int32_t colour);
int32_t GetPixel(int32_t x, int32_t y);
void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
// Inverts a rectangle between two colours: a cell holding background takes foreground, any
// other takes background. Cut to the page; a colour outside the palette writes nothing.
void InvertRectCells(int32_t x, int32_t y, int32_t width, int32_t height, int32_t foreground,
                     int32_t background);
// Writes `height` rows of a one-bit mask at (x, y), `width` columns of each, top row first:
// bit 15 of a row is its leftmost column, columns past the sixteenth are clear. A set bit
// takes ink, a clear one paper; a colour outside the palette leaves its cells as they are.
// Cut to the page.
void DrawMaskRows(int32_t x, int32_t y, int32_t width, int32_t height, const uint16_t* rows,
                  int32_t ink, int32_t paper);

// Keys (host codes; the host puts them with PutKey of device_host.h).
int32_t GetKey();
bool KeyAvailable();

// Time.
void SleepMs(int32_t ms);
uint32_t GetTicks();
// The tick counter and the count of queued keys without pumping, for the acquisition's
// sample timing, which must not wait for the next host timer.
uint32_t GetTicksUnpumped();
// Until the next pump has returned, the logic's next look at the tick counter only asks
// whether it has reached `tick`: the host may let the fast timer's periods before that one
// pass without returning from the pump.
void AwaitTicks(uint32_t tick);
int KeyQueueCount();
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

// The label a soft key (1..4) shows, as drawn: its bytes, font and language column; "" when
// the key is blank. The hosts name the soft keys pressed with it.
void NoteSoftKeyCaption(int32_t k, const char* text, int32_t font, int32_t languageColumn);

// Power and hardware hooks (no effect in the desktop edition).
void SetControlLines(int32_t mask, int32_t on);
void DisplayHook(int32_t arg);
void IdleHook();
void ClockHook();
void GetBootVersion(char* dest);
void GetWlanVersion(char* dest);

// The desktop's user locale identifier; its low 10 bits are the primary language.
int32_t GetDesktopLocaleId();

