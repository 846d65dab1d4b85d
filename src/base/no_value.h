// no_value.h: the markers for a quantity that was not measured or cannot be computed, as
// floats and as 16-bit and 32-bit fixed-point parameters. Leans on nothing.
#pragma once

#include <cstdint>

constexpr float NO_VALUE = 1e20f;        // not measured: any float at or above it
constexpr float CANNOT_COMPUTE = 1e21f;  // a value that cannot be computed
constexpr int32_t kNoValue16 = -32768;
constexpr int32_t kNoValue32 = INT32_MIN;

// A quantity that was measured (or computed): below the not-measured marker.
constexpr bool Present(float v) { return v < NO_VALUE; }
// A reading that physics keeps positive: a negative one from noise or an offset counts as 0.
constexpr float NotBelowZero(float v) { return v < 0.0f ? 0.0f : v; }
