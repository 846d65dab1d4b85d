// key_movie_fuzz.cpp: an arbitrary movie file played into the running program: any key
// codes at any ticks, a partial last record. Leans on the runner's movie command and a
// working directory of its own.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "host/headless/script_runner.h"
#include "host/key_movie.h"

namespace {

// The movie file lives in the working directory: one of this process's own, entered for
// each input and left again, so that the fuzzer's own relative paths keep working.
const std::string& OwnDirectory() {
  static std::string dir;
  if (!dir.empty()) return dir;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") +
                        "/trelan-movie-fuzz-XXXXXX";
  FUZZ_REQUIRE(mkdtemp(pattern.data()) != nullptr);
  dir = pattern;
  std::atexit([] {
    std::remove((dir + "/" + kMovieFileName).c_str());
    rmdir(dir.c_str());
  });
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int home = open(".", O_RDONLY | O_DIRECTORY);
  FUZZ_REQUIRE(home >= 0 && chdir(OwnDirectory().c_str()) == 0);
  std::FILE* f = std::fopen(kMovieFileName, "wb");
  FUZZ_REQUIRE(f != nullptr);
  FUZZ_REQUIRE(std::fwrite(data, 1, size, f) == size);
  FUZZ_REQUIRE(std::fclose(f) == 0);
  RunnerOptions options;
  options.watchdogMs = 0;
  std::string errors;
  // Twenty seconds of playing: the movie's keys reach every screen they open.
  int code = RunScriptText("movie play\nwait 20000\n", options, &errors);
  FUZZ_REQUIRE(code == kRunDone);
  FUZZ_REQUIRE(fchdir(home) == 0);
  close(home);
  return 0;
}
