// movie_to_gif.h: a key movie played headless on virtual time and written as an animated GIF
// of what the display showed during one loop of it.
#pragma once

#include <optional>
#include <string>

#include "host/host.h"
#include "meas/cable_scenario.h"

struct MovieGifOptions {
  int scale = 1;  // 1 to 4
  LocalTime clock{2026, 1, 1, 8, 0, 0};
  int localeId = 9;
  int watchdogMs = 5000;
  // The instrument's memory the movie plays from (a memory file, only read); none: factory
  // defaults.
  std::string memoryFile;
  // Every frame carries the key caption strip below the display.
  bool captions = false;
  // The simulated cable the movie measures on; none: the demo readings.
  std::optional<CableScenario> scenario;
};

// Plays the movie from program start (the instrument off) until the player starts it over, a
// second after its last key, recording the display all the while. Exit codes as the runner's:
// 0 written, 2 a movie that is missing or not a whole key movie, a memory file that is missing
// or refused, or a GIF that cannot be written, 3 the watchdog. Messages go to errors, each naming its file.
int ConvertMovieToGif(const std::string& movie, const std::string& gif,
                      const MovieGifOptions& options, std::string* errors);
