// qt_host.h: the device services' host over Qt's event loop: the pump, the two periodic
// timers kept in step with a monotonic clock, the one-shot timer, repaints, boxes and quit.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "host/host.h"

class FrontPanelWindow;

// A periodic timer that never drifts: the due count of periods comes from a monotonic clock,
// and periods that were missed are caught up (at most maxCatchUp at once, then it resyncs).
// While it fires on time it repeats by itself; a late period aims it at the next due time.
// Held, it wakes nobody: its periods fall due on the same step and run, in order, at the
// next CatchUp or Release.
class SteadyTimer : public QObject {
  Q_OBJECT

 public:
  SteadyTimer(int periodMs, int maxCatchUp, std::function<void()> onPeriod, QObject* parent);
  void Start(const QElapsedTimer& clock);
  void Stop();
  bool Active() const { return running_; }
  bool Held() const { return held_; }
  // Stops waking the event loop on every period; with `wake`, wakes it once at
  // `plannedUntil` (ms of the clock). The periods due up to then are slept through on
  // purpose and all run when caught up; later ones count as late.
  void Hold(qint64 plannedUntil, bool wake);
  // Runs the periods due by now; held, the timer stays held.
  void CatchUp();
  // Catches up and wakes the loop again on the timer's step.
  void Release();
  // The clock's ms at which the next period falls due.
  qint64 Due() const { return due_; }

 private:
  void OnTimeout();
  // Runs the periods due by now.
  void RunDue(qint64 now);
  // Fires in inMs, then every period (once only and aimed anew when inMs is off the period).
  void Aim(int inMs);

  int periodMs_;
  int maxCatchUp_;
  std::function<void()> onPeriod_;
  const QElapsedTimer* clock_ = nullptr;
  qint64 due_ = 0;
  qint64 plannedUntil_ = 0;
  bool repeating_ = false;
  bool running_ = false;
  bool held_ = false;
  bool inPeriod_ = false;  // a period runs: a catch-up it causes waits for the next
  QTimer timer_;
};

// The desktop host. While the instrument logic cannot tell one tick period from the next
// and nothing of the window counts them, the tick timer is held: the loop wakes for the
// clock second, the one-shot and the desktop's events only, or also for the period that
// brings the tick counter to the one the logic awaits. The periods slept through run
// before anything else is delivered and before the pump returns.
class QtHost : public QObject, public Host {
  Q_OBJECT

 public:
  explicit QtHost(FrontPanelWindow& window);
  ~QtHost() override;

  // Starts the 1000 ms clock timer and the 50 ms tick timer.
  void StartTimers();
  void StopTimers();
  bool TimersActive() const;
  bool QuitRequested() const { return quitRequested_; }
  // Runs before the program ends: closes the windows and the application.
  void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

  void WaitAndDispatch() override;
  bool StartOneShot(int ms) override;
  bool OneShotFired() const override { return oneShotFired_; }
  void StopOneShot() override;
  void RequestRepaint(const PageRect& changed) override;
  LocalTime DesktopTime() const override;
  int DesktopLocaleId() const override;
  bool AskYesNo(const char* title, const char* text) override;
  void Inform(const char* title, const char* text, bool error) override;
  void Note(const char* text) override;
  std::string TranslateMessage(const char* context, const char* text) override;
  [[noreturn]] void Quit() override;
  // True while the tick timer wakes nobody (tests watch the wakes with it).
  bool TickTimerHeld() const { return fast_.Held(); }

 protected:
  // Every event of the program passes here first: a held tick timer catches up before it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnWindowClosed();
  // True while something counts the tick periods as they come: a key movie, the window's
  // pending announcement, a key caption waiting to expire.
  bool TickPeriodsWatched() const;

  FrontPanelWindow& window_;
  QElapsedTimer clock_;
  SteadyTimer slow_;
  SteadyTimer fast_;
  QTimer oneShot_;
  bool oneShotFired_ = false;
  bool quitRequested_ = false;
  std::function<void()> quitHandler_;
};

// The desktop's local time as calendar fields.
LocalTime DesktopLocalTime();
// The user locale's primary language id (7 German, 16 Italian, 25 Russian, 9 otherwise) with
// the default sub-language in bits 10 and up.
int DesktopLocaleIdOf(int qtLanguage);
