// desktop_figures.cpp: measures the desktop window on the platform Qt is given (offscreen
// unless told): the CPU used while the instrument waits at its main menu, while a DMM meter
// runs and while a key movie plays (against the bare window's figure, when given), and the
// drift of the clock seconds against the desktop clock. Leans on qt_host,
// front_panel_window, front_panel_keys, key_movie and the whole instrument logic.
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/program_state.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/key_movie.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/qt_host.h"

namespace {

// The CPU time of the whole process (every thread), as the scheduler counts it: exact to the
// nanosecond, where the figures of getrusage may come in whole timer ticks.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The CPU and wall time between two moments of the run, in ms from its start.
struct Phase {
  double cpu0 = 0, wall0 = 0, cpu = 0, wall = 0;
  void Measure(int startMs, int endMs) {
    QTimer::singleShot(startMs, Qt::PreciseTimer, [this] {
      cpu0 = CpuSeconds();
      wall0 = WallSeconds();
    });
    QTimer::singleShot(endMs, Qt::PreciseTimer, [this] {
      cpu = CpuSeconds() - cpu0;
      wall = WallSeconds() - wall0;
    });
  }
};

}  // namespace

int main(int argc, char** argv) {
  int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 20;
  int driftSeconds = argc > 2 ? std::atoi(argv[2]) : 600;
  // The key movie played for the third figure; none: not measured. A fourth argument
  // "playback" measures that figure alone, for a profile of the movie without the idle phases.
  const char* moviePath = argc > 3 ? argv[3] : nullptr;
  const bool playbackOnly = argc > 4 && std::strcmp(argv[4], "playback") == 0;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int appArgc = 1;
  QApplication app(appArgc, argv);
  ResetProgramState();
  FrontPanelWindow window(false);
  QtHost host(window);
  SetHost(&host);
  window.ShowCentred();
  host.StartTimers();
  SetVisiblePage(-1);
  SetPowerState(PowerState::Off);

  // The floor: the bare window's figure (trelan-idle-floor) in % of one core, given by the
  // caller who measured it in the same run; 0 when not given.
  const char* floorText = std::getenv("TRELAN_IDLE_FLOOR_PERCENT");
  double floor = floorText != nullptr ? std::atof(floorText) : 0;
  auto report = [floor](const char* where, const Phase& phase) {
    double percent = 100.0 * phase.cpu / phase.wall;
    std::printf("%s: %.3f %% of one core over %.1f s", where, percent, phase.wall);
    if (floor > 0) std::printf(", %.2f x the bare window", percent / floor);
    std::printf("\n");
    std::fflush(stdout);
  };

  if (!playbackOnly) {
    // Idle at the main menu, its clock ticking: switched on, two seconds to settle, then
    // idleSeconds measured. Then into DMM TESTS, AC-DC VOLTAGE, whose meter redraws its
    // unchanged reading several times a second: two seconds to settle, idleSeconds measured,
    // then switched off again.
    Phase menu, meter;
    const int menuEnd = 2000 + idleSeconds * 1000;
    QTimer::singleShot(0, [] { PutKey(0); });
    menu.Measure(2000, menuEnd);
    const char* keys[] = {"DOWN", "DOWN", "DOWN", "ENTER", "ENTER"};
    for (int i = 0; i < 5; ++i) {
      int key = FrontPanelKeyByName(keys[i]);
      QTimer::singleShot(menuEnd + 300 * i, Qt::PreciseTimer,
                         [key] { ReportFrontPanelKey(key, 1); });
    }
    const int meterStart = menuEnd + 1500 + 2000;
    meter.Measure(meterStart, meterStart + idleSeconds * 1000);
    QTimer::singleShot(meterStart + idleSeconds * 1000 + 100, Qt::PreciseTimer, [] { PutKey(0); });
    RunPowerCycleOnce();
    report("idle at the main menu", menu);
    report("a DMM meter running (AC-DC VOLTAGE)", meter);
  } else {
    // The window first settles as the idle phases would leave it: drawn, its fonts loaded.
    QEventLoop settle;
    QTimer::singleShot(3000, &settle, &QEventLoop::quit);
    settle.exec();
  }

  // The key movie plays from the dark instrument, looping, for two seconds of settling and
  // idleSeconds measured. Play again stops it and switches off; when it was between two
  // loops the power key is pressed twice, so that the cycle below ends either way.
  if (moviePath != nullptr) {
    SetMovieFile(moviePath);
    window.RunCommand(kCommandMoviePlay);
    Phase movie;
    bool done = false;
    movie.Measure(2000, 2000 + idleSeconds * 1000);
    QTimer::singleShot(2000 + idleSeconds * 1000 + 100, Qt::PreciseTimer, [&done, &window] {
      bool dark = GetPowerState() == PowerState::Off;
      window.RunCommand(kCommandMoviePlay);
      done = true;
      if (!dark) return;
      PutKey(0);
      QTimer::singleShot(1500, Qt::PreciseTimer, [] { PutKey(0); });
    });
    while (!done) RunPowerCycleOnce();
    report("a key movie playing", movie);
  }

  // Drift: the desktop time at which each clock second arrives, against a steady second.
  uint32_t last = GetClockSeconds();
  double first = 0, latest = 0;
  int seconds = -1;
  double end = WallSeconds() + driftSeconds + 1.5;
  while (WallSeconds() < end) {
    RunMessagePump();
    if (GetClockSeconds() == last) continue;
    last = GetClockSeconds();
    latest = WallSeconds();
    if (seconds < 0) first = latest;
    ++seconds;
  }
  double driftMs = ((latest - first) - seconds) * 1000.0;
  std::printf("clock drift against the desktop clock: %+.1f ms over %d s\n", driftMs, seconds);
  return 0;
}
