// headless_host.cpp: virtual time for tests and the script runner: no wall-clock waiting,
// ticks and clock seconds advance exactly as the timers say. Leans on device_services.
#include "host/headless/headless_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>

#include "host/device_host.h"

namespace {
int64_t WallMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

HeadlessHost::HeadlessHost(LocalTime start, int localeId) : start_(start), localeId_(localeId) {
  lastPumpWallMs_ = WallMs();
}

HeadlessHost::~HeadlessHost() {
  StopWatchdog();
  if (watchdog_.joinable()) watchdog_.join();
}

void HeadlessHost::StopWatchdog() {
  {
    std::lock_guard<std::mutex> lock(watchdogMutex_);
    watchdogStop_ = true;
  }
  watchdogWake_.notify_all();
}

void HeadlessHost::StartWatchdog(int wallMs) {
  watchdogMs_ = wallMs;
  lastPumpWallMs_ = WallMs();
  if (watchdog_.joinable()) {
    if (!watchdogStop_) return;  // running: it reads the new limit
    watchdog_.join();            // stopped by a finished run: start afresh
  }
  watchdogStop_ = false;
  watchdog_ = std::thread([this] {
    while (!watchdogStop_) {
      int limit = watchdogMs_.load();
      if (!insidePump_ && WallMs() - lastPumpWallMs_.load() > limit) {
        std::fprintf(stderr,
                     "watchdog: the instrument logic ran for more than %d s without pumping, "
                     "at virtual time %llu ms\n",
                     limit / 1000, static_cast<unsigned long long>(virtualNow_.load()));
        std::fflush(stderr);
        _exit(3);
      }
      std::unique_lock<std::mutex> lock(watchdogMutex_);
      watchdogWake_.wait_for(lock, std::chrono::milliseconds(50),
                             [this] { return watchdogStop_.load(); });
    }
  });
}

void HeadlessHost::Schedule(uint64_t at, std::function<void()> run) {
  actions_.emplace(std::make_pair(at, nextOrder_++), std::move(run));
}

void HeadlessHost::ScheduleInOrder(uint64_t at, uint64_t order, std::function<void()> run) {
  // A multimap inserts after the equal keys already there: among equal orders the later
  // added runs later.
  actions_.emplace(std::make_pair(at, order < kLateOrder ? order : kLateOrder - 1),
                   std::move(run));
}

void HeadlessHost::WaitAndDispatch() {
  // From here to the end the host works, not the instrument logic: the watchdog waits.
  insidePump_ = true;
  struct LeavePump {
    HeadlessHost* host;
    ~LeavePump() {
      host->lastPumpWallMs_ = WallMs();
      host->insidePump_ = false;
    }
  } leave{this};
  uint64_t due = std::min(nextFast_, nextSlow_);
  if (oneShotArmed_ && !oneShotFired_) due = std::min(due, oneShotDue_);
  if (!actions_.empty()) due = std::min(due, actions_.begin()->first.first);
  if (due > now_) now_ = due;
  virtualNow_ = now_;
  if (virtualLimit_ != 0 && now_ > virtualLimit_) Finish(kVirtualTimeLimitExit);
  while (nextFast_ <= now_) {
    nextFast_ += 50;
    HostFastTimer();
    if (fastTimerObserver_) fastTimerObserver_();
  }
  while (nextSlow_ <= now_) {
    nextSlow_ += 1000;
    HostSlowTimer();
  }
  if (oneShotArmed_ && !oneShotFired_ && oneShotDue_ <= now_) oneShotFired_ = true;
  while (!actions_.empty() && actions_.begin()->first.first <= now_) {
    // Take it out first: an action may schedule more actions, or end the run.
    std::function<void()> run = std::move(actions_.begin()->second);
    actions_.erase(actions_.begin());
    run();
  }
}

bool HeadlessHost::StartOneShot(int ms) {
  oneShotArmed_ = true;
  oneShotFired_ = false;
  oneShotDue_ = now_ + static_cast<uint64_t>(ms > 0 ? ms : 0);
  return true;
}

bool HeadlessHost::AskYesNo(const char* title, const char* text) {
  bool answer = nextAnswer_;
  nextAnswer_ = true;
  messages_.push_back(std::string(title) + ": " + text + (answer ? " [yes]" : " [no]"));
  return answer;
}

void HeadlessHost::Inform(const char* title, const char* text, bool error) {
  messages_.push_back(std::string(error ? "error " : "") + title + ": " + text);
}

void HeadlessHost::Finish(int exitCode) {
  StopWatchdog();
  throw HeadlessQuit{exitCode};
}
