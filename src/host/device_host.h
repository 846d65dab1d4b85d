// device_host.h: the host's half of the device services: putting keys, the power state and
// the visible page, the page cells, the timers, the power cycle and the key movie's hooks.
// Leans on device_services; only the hosts and the program's wiring see this header.
#pragma once

#include <cstdint>

#include "host/device_services.h"

enum class PowerState : int { Off = 0, On = 1, PowerOffPending = 2 };

// Host side only: the key movie recorder sees the code first, then it enters the queue.
void PutKey(int32_t code);

// The message pump of every waiting service.
void RunMessagePump();
// While the pump runs: true when its caller cannot tell one fast timer period from the next
// until the pump returns: GetKey and SleepMs return only with a key or when the one-shot has
// fired, and a KeyAvailable is taken for an idle poll of the keys and the clock when the logic
// read no ticks since the pump before it returned. A host may then let fast periods pass
// without returning, so long as it runs every one of them, in order, before the pump returns.
bool FastTimerUnseen();
// While the pump runs: true when the logic asked only whether the tick counter has reached
// *tick (AwaitTicks). A host may then let the fast periods before the one that brings the
// counter there pass without returning, running every one of them, in order, before the
// pump returns.
bool TicksAwaited(uint32_t* tick);

// Host side: power state, visible page, the page cells, the timers, the power cycle.
PowerState GetPowerState();
void SetPowerState(PowerState state);
int VisiblePage();  // -1 dark, 0 the page
void SetVisiblePage(int page);
const uint32_t* FrameCells();
// The page through the palette as RGB bytes, each cell scale × scale pixels: rgb holds
// 320 × scale × 240 × scale × 3 bytes.
void PageToRgb(int scale, uint8_t* rgb);
bool DisplayChanged();
void HostSlowTimer();  // every 1000 ms: clock seconds + 1, up to kLastClockSecond
void HostFastTimer();  // every 50 ms: ticks + 5, then one key movie step
// The tick counter for the host's own bookkeeping (no read by the logic is counted).
uint32_t HostTicks();
const uint16_t* NvWordsData();
// Test seam of a power failure: from now on only the first `writes` writes (each
// WriteNvWords or MoveNvWords call is one) change the words; negative: all of them, as at
// program start. NvWriteCount is the number of writes asked for since the last setting.
void SetNvWriteLimit(int32_t writes);
int32_t NvWriteCount();

// The key movie's hooks: the recorder sees every code put, before it enters the queue; the
// step runs every 50 ms after the tick counter advanced. Null hooks do nothing.
using KeyRecorder = void (*)(int32_t code);
using TimerStep = void (*)();
void SetKeyMovieHooks(KeyRecorder recorder, TimerStep step);

// The routine the power cycle runs while the instrument is on (the start-up routine, set by
// the program's wiring; until then the power cycle runs nothing).
using InstrumentEntry = void (*)();
void SetInstrumentEntry(InstrumentEntry entry);

// One turn of the host's power loop: dark display, wait for the power key, run the
// instrument, drain the queue. RunPowerCycle repeats it for ever.
void RunPowerCycleOnce();
[[noreturn]] void RunPowerCycle();
