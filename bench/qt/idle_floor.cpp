// idle_floor.cpp: the floor for the desktop window's idle figure: a bare Qt window of the
// same size with the same 20 Hz and 1 Hz timers and nothing behind them. Leans on QtWidgets.
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

// The CPU time of the whole process (every thread), as the scheduler counts it: exact to the
// nanosecond, where the figures of getrusage may come in whole timer ticks.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 20;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int appArgc = 1;
  QApplication app(appArgc, argv);
  QWidget window;
  window.setFixedSize(340, 525);
  window.show();
  unsigned ticks = 0, seconds = 0;
  QTimer fast, slow;
  fast.setTimerType(Qt::PreciseTimer);
  slow.setTimerType(Qt::PreciseTimer);
  QObject::connect(&fast, &QTimer::timeout, [&] { ticks += 5; });
  QObject::connect(&slow, &QTimer::timeout, [&] { ++seconds; });
  fast.start(50);
  slow.start(1000);

  // Measured as the window is: after two seconds of settling, for idleSeconds.
  double cpu0 = 0;
  QElapsedTimer wall;
  QTimer::singleShot(2000, Qt::PreciseTimer, [&] {
    cpu0 = CpuSeconds();
    wall.start();
  });
  QTimer::singleShot(2000 + idleSeconds * 1000, Qt::PreciseTimer, [&] {
    double cpu = CpuSeconds() - cpu0, elapsed = wall.elapsed() / 1000.0;
    std::printf("idle floor, a bare window with the same timers: %.3f %% of one core over %.1f s"
                " (%u ticks)\n",
                100.0 * cpu / elapsed, elapsed, ticks / 5);
    app.quit();
  });
  return app.exec();
}
