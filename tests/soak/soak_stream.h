// soak_stream.h: the monkey's key streams: every front-panel key, holds, the power key at a
// low rate and gaps of up to seconds, drawn from a seed; written out as a runner script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One thing the monkey does: press key (or hold it for holdMs), then wait gapMs before the
// next. Times are virtual milliseconds; the next event starts at holdMs + gapMs.
struct SoakEvent {
  uint8_t key = 0;
  uint32_t holdMs = 0;  // 0: a single press
  uint32_t gapMs = 0;
};

// SplitMix64: small, fast, and the same numbers on every compiler and library.
class SoakRandom {
 public:
  explicit SoakRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // Uniform in 0 .. n - 1 (n > 0).
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>((Next() >> 32) * n >> 32); }

 private:
  uint64_t state_;
};

// The stream of chunk `chunk` of the run with `seed`: count events, the first the power key
// that switches the instrument on. Chunks are independent program runs.
std::vector<SoakEvent> MakeSoakStream(uint64_t seed, uint32_t chunk, uint32_t count);

// The virtual time the events take, from the first press to the end of the last gap.
uint64_t SoakStreamMs(const std::vector<SoakEvent>& events);

// The events as a script of the headless runner (key, hold, gap, wait), then `tailMs` of
// waiting; the header comment names what it reproduces.
std::string SoakScript(const std::vector<SoakEvent>& events, uint64_t tailMs,
                       const std::string& header);

// Reads back what SoakScript writes (key, hold, gap and wait lines; comments and blank lines
// skipped). False with the line's number in *badLine on anything else.
bool ParseSoakScript(const std::string& text, std::vector<SoakEvent>* events, uint64_t* tailMs,
                     int* badLine);
