// movie_to_gif.cpp: one loop of a key movie, played by the key movie's own player on the
// headless host, into the GIF recorder. Leans on key_movie, headless_host and gif_recorder.
#include "host/headless/movie_to_gif.h"

#include <functional>
#include <memory>
#include <vector>

#include "app/program_start.h"
#include "app/program_state.h"
#include "host/device_host.h"
#include "host/headless/gif_recorder.h"
#include "host/headless/headless_host.h"
#include "host/headless/script_runner.h"
#include "host/key_captions.h"
#include "host/key_movie.h"
#include "host/memory_file.h"
#include "meas/cable_plant.h"

namespace {

// The player is looked at every fast-timer period, after the timers due then.
constexpr uint64_t kCheckMs = 50;

void ScheduleEndCheck(HeadlessHost* host, uint64_t at) {
  host->Schedule(at, [host, at] {
    if (MovieLoopsPlayed() > 0 || !IsMoviePlaying()) host->Finish(kRunDone);
    ScheduleEndCheck(host, at + kCheckMs);
  });
}

}  // namespace

int ConvertMovieToGif(const std::string& movie, const std::string& gif,
                      const MovieGifOptions& options, std::string* errors) {
  int32_t lastTick = 0;
  std::string why;
  if (!CheckMovieFile(movie, &lastTick, &why)) {
    *errors += movie + ": " + why + "\n";
    return kRunBadScript;
  }
  std::vector<uint16_t> words;
  if (!options.memoryFile.empty()) {
    switch (ReadMemoryFile(options.memoryFile, &words, &why)) {
      case MemoryRead::Loaded:
        break;
      case MemoryRead::Missing:
        *errors += options.memoryFile + ": cannot read the memory file: there is no such file\n";
        return kRunBadScript;
      case MemoryRead::Refused:
        *errors += options.memoryFile + ": the memory file is refused: " + why + "\n";
        return kRunBadScript;
    }
  }
  auto host = std::make_unique<HeadlessHost>(options.clock, options.localeId);
  ResetProgramState();
  // The words only: no file is in use, so none is written.
  if (!words.empty()) LoadMemoryFileWords(words);
  if (options.scenario) InstallCableScenario(&*options.scenario);
  SetMovieFile(movie);
  // The movie ends a second after its last key; the limit only guards against a file that
  // changes under the player.
  host->SetVirtualTimeLimit(static_cast<uint64_t>(lastTick) * 50 + 60 * 1000);
  GifRecorder recorder(options.scale, 0, options.captions);
  HeadlessHost* h = host.get();
  h->SetRepaintObserver([&recorder, h] { recorder.ShowDisplay(h->Now(), h->LastRepaint()); });
  if (options.captions) {
    h->SetFastTimerObserver([&recorder, h, seen = KeyCaptionsVersion()]() mutable {
      if (KeyCaptionsVersion() == seen) return;
      seen = KeyCaptionsVersion();
      recorder.ShowCaptions(h->Now());
    });
  }
  h->Schedule(0, [h, &recorder] {
    recorder.ShowDisplay(h->Now());
    MoviePlayCommand();
  });
  ScheduleEndCheck(h, kCheckMs);
  if (options.watchdogMs > 0) h->StartWatchdog(options.watchdogMs);
  int code = kRunDone;
  try {
    StartProgram(*h);
  } catch (const HeadlessQuit& quit) {
    code = quit.exitCode;
  }
  h->SetRepaintObserver(nullptr);
  h->SetFastTimerObserver(nullptr);
  SetHost(nullptr);
  for (const std::string& m : h->Messages()) *errors += "message: " + m + "\n";
  if (code != kRunDone) {
    *errors += movie + ": the movie did not play to its end (exit " + std::to_string(code) +
               "); nothing written\n";
    return code == kVirtualTimeLimitExit ? kRunBadScript : code;
  }
  if (!recorder.Finish(h->Now(), gif, &why)) {
    *errors += gif + ": cannot write: " + why + "\n";
    return kRunBadScript;
  }
  return kRunDone;
}
