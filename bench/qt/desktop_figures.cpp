// desktop_figures.cpp: measures the desktop window on the offscreen platform: the CPU used
// while the instrument waits at its main menu, and the drift of the clock seconds against the
// desktop clock. Leans on qt_host, front_panel_window and the whole instrument logic.
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/program_state.h"
#include "host/device_host.h"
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
  int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 20;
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

  // Idle at the main menu, its clock ticking: switched on, two seconds to settle, then
  // idleSeconds measured, then switched off again.
  double cpu0 = 0, wall0 = 0, idleCpu = 0, idleWall = 0;
  QTimer::singleShot(0, [] { PutKey(0); });
  QTimer::singleShot(2000, Qt::PreciseTimer, [&] {
    cpu0 = CpuSeconds();
    wall0 = WallSeconds();
  });
  QTimer::singleShot(2000 + idleSeconds * 1000, Qt::PreciseTimer, [&] {
    idleCpu = CpuSeconds() - cpu0;
    idleWall = WallSeconds() - wall0;
    PutKey(0);
  });
  RunPowerCycleOnce();
  std::printf("idle at the main menu: %.3f %% of one core over %.1f s\n",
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
