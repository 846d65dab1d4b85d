// fuzz_support.h: what the fuzz targets share: a fresh program state with the headless host
// installed, and stopping at once on a broken promise so that the fuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

// A working folder of the process's own under TMPDIR, made once: the files a target writes
// (memory files, GIFs, a script's outputs) stay inside it.
inline const std::string& FuzzFolder() {
  static std::string dir;
  if (!dir.empty()) return dir;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/trelan-fuzz-XXXXXX";
  FUZZ_REQUIRE(mkdtemp(pattern.data()) != nullptr);
  dir = pattern;
  std::atexit([] { std::system(("rm -rf '" + dir + "'").c_str()); });
  return dir;
}

// Runs body with the working directory in FuzzFolder(), and back after it, so that the
// fuzzer's own relative paths keep working.
template <typename Body>
void InFuzzFolder(Body body) {
  int home = open(".", O_RDONLY | O_DIRECTORY);
  FUZZ_REQUIRE(home >= 0 && chdir(FuzzFolder().c_str()) == 0);
  body();
  FUZZ_REQUIRE(fchdir(home) == 0);
  close(home);
}

// Writes size bytes to path (relative to the working directory).
inline void WriteFuzzFile(const char* path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path, "wb");
  FUZZ_REQUIRE(f != nullptr);
  FUZZ_REQUIRE(size == 0 || std::fwrite(data, 1, size, f) == size);
  FUZZ_REQUIRE(std::fclose(f) == 0);
}
