// shot_and_gif_bench.cpp: the page shots against the 24-bit RGB picture through libpng's filter
// search, and the GIF recordings against the same movie recorded without them and against
// gifsicle -O3 of the same file when that tool is installed. Leans on png_file, gif_recorder
// and script_runner.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/caption_strip.h"
#include "host/atomic_file.h"
#include "host/device_host.h"
#include "host/headless/png_file.h"
#include "host/headless/script_runner.h"

extern char** environ;

namespace {

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path().string() + "/trelan-bench-" +
         std::to_string(getpid()) + "-" + name;
}

bool Run(const std::string& script) {
  RunnerOptions options;
  options.watchdogMs = 0;
  std::string errors;
  return RunScriptText(script, options, &errors) == kRunDone;
}

// Onto the AC-DC meter: a page of text, frames, a bar and readings.
const std::string kToMeter =
    "key POWER\nwait 1500\nkey ENTER\nwait 500\nkey DOWN DOWN DOWN ENTER ENTER\nwait 2000\n";

// A shot at scale 2 with captions, as the runner writes it, against the same picture as
// 24-bit RGB through libpng's filter search (how the shots were written before).
void ShotAgainstRgbShot(benchmark::State& state) {
  if (!Run(kToMeter)) {
    state.SkipWithError("the script failed");
    return;
  }
  const std::string path = TempPath("shot.png");
  const int scale = 2, width = kScreenWidth * scale;
  const int height = (kScreenHeight + kCaptionStripHeight) * scale;
  double shot = 0, rgbShot = 0;
  size_t shotBytes = 0, rgbBytes = 0;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3), png;
  for (auto _ : state) {
    double t0 = WallSeconds();
    for (int i = 0; i < 10; ++i) WritePagePng(path.c_str(), scale, true);
    double t1 = WallSeconds();
    for (int i = 0; i < 10; ++i) {
      PageToRgb(scale, rgb.data());
      CaptionStripToRgb(scale, rgb.data() + static_cast<size_t>(width) * kScreenHeight * scale * 3);
      EncodeRgbPng(width, height, rgb.data(), &png);
      WriteFileAtomically(path, png.data(), png.size(), nullptr);
    }
    double t2 = WallSeconds();
    shot += t1 - t0;
    rgbShot += t2 - t1;
    rgbBytes = png.size();
    EncodePagePng(scale, true, &png);
    shotBytes = png.size();
  }
  std::remove(path.c_str());
  double n = 10.0 * static_cast<double>(state.iterations());
  state.counters["shot_us"] = 1e6 * shot / n;
  state.counters["rgb_shot_us"] = 1e6 * rgbShot / n;
  state.counters["rgb_per_shot"] = rgbShot / shot;
  state.counters["shot_bytes"] = static_cast<double>(shotBytes);
  state.counters["rgb_bytes"] = static_cast<double>(rgbBytes);
}
BENCHMARK(ShotAgainstRgbShot)->Unit(benchmark::kMillisecond)->Iterations(5);

// A movie of menus, the meter's readings and a return to the menu, with the key captions.
const std::string kMovie =
    "captions on\nkey POWER\nwait 1500\nkey ENTER\nwait 800\nkey DOWN DOWN UP DOWN DOWN ENTER\nwait 800\n"
    "key ENTER\nwait 6000\nkey ESC ESC\nwait 800\nkey DOWN ENTER START\nwait 20000\n"
    "key ESC F3 ESC ESC\nwait 1000\n";

// gifsicle -O3 of the file into out; false when the tool is missing or fails.
bool Gifsicle(const std::string& in, const std::string& out) {
  std::string o3 = "-O3", dashO = "-o";
  std::vector<char*> argv = {const_cast<char*>("gifsicle"), o3.data(),
                             const_cast<char*>(in.c_str()), dashO.data(),
                             const_cast<char*>(out.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int spawned = posix_spawnp(&child, "gifsicle", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// The movie recorded at one scale: its run time against the same run without the recording,
// and its size against gifsicle -O3 of the same file.
void GifAgainstGifsicle(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const std::string gif = TempPath("movie.gif"), squeezed = TempPath("movie-O3.gif");
  const std::string recorded = "captions on\ngif start " + gif + " " + std::to_string(scale) + "\n" +
                               kMovie + "gif stop\n";
  double withGif = 0, without = 0;
  for (auto _ : state) {
    double t0 = WallSeconds();
    bool ok = Run(kMovie);
    double t1 = WallSeconds();
    ok = Run(recorded) && ok;
    double t2 = WallSeconds();
    if (!ok) {
      state.SkipWithError("the script failed");
      return;
    }
    without += t1 - t0;
    withGif += t2 - t1;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["gif_ms"] = 1e3 * (withGif - without) / n;
  state.counters["run_with_gif_per_without"] = withGif / without;
  std::error_code error;
  auto bytes = std::filesystem::file_size(gif, error);
  state.counters["gif_bytes"] = error ? -1.0 : static_cast<double>(bytes);
  if (!error && Gifsicle(gif, squeezed)) {
    auto o3 = std::filesystem::file_size(squeezed, error);
    if (!error) {
      state.counters["gifsicle_O3_bytes"] = static_cast<double>(o3);
      state.counters["gif_per_gifsicle_O3"] = static_cast<double>(bytes) / static_cast<double>(o3);
    }
  } else {
    state.SetLabel("gifsicle not installed: no size comparison");
  }
  std::remove(gif.c_str());
  std::remove(squeezed.c_str());
}
BENCHMARK(GifAgainstGifsicle)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
