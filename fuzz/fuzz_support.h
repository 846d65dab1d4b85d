// fuzz_support.h: what the fuzz targets share: a fresh program state with the headless host
// installed, and stopping at once on a broken promise so that the fuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/program_state.h"
#include "host/headless/headless_host.h"

// One headless host for the whole fuzzing process; each input starts from program start.
inline HeadlessHost& FreshProgram() {
  static HeadlessHost host(LocalTime{}, 9);
  ResetProgramState();
  SetHost(&host);
  return host;
}

#define FUZZ_REQUIRE(condition)                                                          \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);      \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)
