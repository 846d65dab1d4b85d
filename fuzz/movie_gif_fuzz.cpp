// movie_gif_fuzz.cpp: arbitrary bytes as a key movie: the movie check, and for a movie it
// accepts that lasts at most two minutes the conversion into a GIF, which must then be
// written whole. Leans on key_movie and movie_to_gif.
#include <sys/stat.h>

#include <string>

#include "fuzz_support.h"
#include "host/headless/movie_to_gif.h"
#include "host/headless/script_runner.h"
#include "host/key_movie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InFuzzFolder([&] {
    WriteFuzzFile("fuzz.dat", data, size);
    int32_t lastTick = -1;
    std::string why;
    bool whole = CheckMovieFile("fuzz.dat", &lastTick, &why);
    if (whole) FUZZ_REQUIRE(size > 0 && size % 5 == 0);
    if (!whole) {
      FUZZ_REQUIRE(!why.empty());
      return;
    }
    FUZZ_REQUIRE(lastTick >= 0 && lastTick <= kMaxMovieTick);
    if (lastTick > 2 * 60 * 20) return;
    std::remove("fuzz.gif");
    MovieGifOptions options;
    options.watchdogMs = 0;
    std::string errors;
    FUZZ_REQUIRE(ConvertMovieToGif("fuzz.dat", "fuzz.gif", options, &errors) == kRunDone);
    struct stat info{};
    FUZZ_REQUIRE(stat("fuzz.gif", &info) == 0 && info.st_size > 0);
  });
  return 0;
}
