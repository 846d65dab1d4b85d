// headless_host.h: the host on virtual time: the pump jumps the clock to the earliest due
// event (the two timers, the SleepMs one-shot, a scripted action) and dispatches all due then.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/host.h"

// Thrown by Quit to leave the instrument logic from wherever it is; the runner catches it.
constexpr int kVirtualTimeLimitExit = 4;

struct HeadlessQuit {
  int exitCode;
};

class HeadlessHost : public Host {
 public:
  HeadlessHost(LocalTime start, int localeId);
  ~HeadlessHost() override;

  // Actions run in the pump when virtual time reaches them, in the order they were added
  // among those due at the same time, after the timers due then.
  void Schedule(uint64_t at, std::function<void()> run);
  // An action handed over ahead of those of Schedule (a script fed a piece at a time): among
  // the actions due at the same time it runs by `order`, before every one added with
  // Schedule; equal orders run in the order added.
  void ScheduleInOrder(uint64_t at, uint64_t order, std::function<void()> run);
  uint64_t Now() const { return now_; }
  int RepaintCount() const { return repaints_; }
  const PageRect& LastRepaint() const { return lastRepaint_; }
  void SetNextAnswer(bool yes) { nextAnswer_ = yes; }
  const std::vector<std::string>& Messages() const { return messages_; }
  // Ends the run with this exit code (Quit ends it with 0).
  [[noreturn]] void Finish(int exitCode);
  // Ends the run with exit code 4 once virtual time passes ms (0: no limit); keeps a test
  // of a screen that never returns from running for ever.
  void SetVirtualTimeLimit(uint64_t ms) { virtualLimit_ = ms; }
  // Watchdog: exit 3 when the instrument logic runs this long in wall time without pumping.
  // The host's own work inside the pump (timers, scripted actions) is not counted. A second
  // call sets the new limit on the running watchdog.
  void StartWatchdog(int wallMs);
  // Scripted actions not yet run.
  size_t PendingActions() const { return actions_.size(); }

  void WaitAndDispatch() override;
  bool StartOneShot(int ms) override;
  bool OneShotFired() const override { return oneShotFired_; }
  void StopOneShot() override { oneShotArmed_ = false; }
  void RequestRepaint(const PageRect& changed) override {
    ++repaints_;
    lastRepaint_ = changed;
    if (repaintObserver_) repaintObserver_();
  }
  // Runs at every repaint, when the display shows what the page holds (a GIF recording).
  void SetRepaintObserver(std::function<void()> observer) {
    repaintObserver_ = std::move(observer);
  }
  // Runs after every fast timer period (the key captions change on the timer).
  void SetFastTimerObserver(std::function<void()> observer) {
    fastTimerObserver_ = std::move(observer);
  }
  LocalTime DesktopTime() const override { return start_; }
  int DesktopLocaleId() const override { return localeId_; }
  bool AskYesNo(const char* title, const char* text) override;
  void Inform(const char* title, const char* text, bool error) override;
  [[noreturn]] void Quit() override { Finish(0); }

 private:
  LocalTime start_;
  int localeId_;
  uint64_t now_ = 0;
  uint64_t virtualLimit_ = 0;
  uint64_t nextFast_ = 50, nextSlow_ = 1000;
  bool oneShotArmed_ = false, oneShotFired_ = false;
  uint64_t oneShotDue_ = 0;
  // Virtual milliseconds and order to action; among equal times by order, Schedule's orders
  // counting up from kLateOrder. An action is dropped once run, so a long run keeps only
  // what is still to come.
  static constexpr uint64_t kLateOrder = uint64_t{1} << 63;
  std::multimap<std::pair<uint64_t, uint64_t>, std::function<void()>> actions_;
  uint64_t nextOrder_ = kLateOrder;
  int repaints_ = 0;
  PageRect lastRepaint_;
  std::function<void()> repaintObserver_;
  std::function<void()> fastTimerObserver_;
  bool nextAnswer_ = true;
  std::vector<std::string> messages_;
  std::atomic<int64_t> lastPumpWallMs_{0};
  std::atomic<bool> insidePump_{false};
  std::atomic<int> watchdogMs_{0};
  std::atomic<uint64_t> virtualNow_{0};
  std::atomic<bool> watchdogStop_{false};
  // Wakes the watchdog from its wait when the run stops, so that the end of a run does not
  // wait out the watchdog's period.
  std::mutex watchdogMutex_;
  std::condition_variable watchdogWake_;
  void StopWatchdog();
  std::thread watchdog_;
};
