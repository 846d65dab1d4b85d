// desktop_figures.cpp: measures the desktop window on the offscreen platform: the CPU used
// while the instrument is off and the power cycle waits for the power key, and the drift of
// the clock seconds against the desktop clock. Leans on qt_host and front_panel_window.
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "host/device_host.h"
#include "host/program_state.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/qt_host.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 30;
  int driftSeconds = argc > 2 ? std::atoi(argv[2]) : 600;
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

  // Idle: the power cycle's wait for the power key, which arrives after idleSeconds.
  QTimer::singleShot(idleSeconds * 1000, [] { PutKey(0); });
  double cpu0 = CpuSeconds(), wall0 = WallSeconds();
  while (GetKey() != 0) {
  }
  double idleCpu = CpuSeconds() - cpu0, idleWall = WallSeconds() - wall0;
  std::printf("idle at the start-up loop: %.3f %% of one core over %.1f s\n",
              100.0 * idleCpu / idleWall, idleWall);
  std::fflush(stdout);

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
