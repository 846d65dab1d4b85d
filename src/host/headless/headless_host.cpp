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
  watchdogStop_ = true;
  if (watchdog_.joinable()) watchdog_.join();
}

void HeadlessHost::StartWatchdog(int wallMs) {
  lastPumpWallMs_ = WallMs();
  watchdog_ = std::thread([this, wallMs] {
    while (!watchdogStop_) {
      if (WallMs() - lastPumpWallMs_.load() > wallMs) {
        std::fprintf(stderr,
                     "watchdog: the instrument logic ran for more than %d s without pumping, "
                     "at virtual time %llu ms\n",
                     wallMs / 1000, static_cast<unsigned long long>(virtualNow_.load()));
        std::fflush(stderr);
        _exit(3);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
}

void HeadlessHost::Schedule(uint64_t at, std::function<void()> run) {
  // Keep the list sorted by time; among equal times the later added runs later.
  auto pos = std::upper_bound(actions_.begin() + static_cast<long>(nextAction_), actions_.end(), at,
                              [](uint64_t t, const TimedAction& a) { return t < a.at; });
  actions_.insert(pos, TimedAction{at, std::move(run)});
}

void HeadlessHost::WaitAndDispatch() {
  lastPumpWallMs_ = WallMs();
  uint64_t due = std::min(nextFast_, nextSlow_);
  if (oneShotArmed_ && !oneShotFired_) due = std::min(due, oneShotDue_);
  if (nextAction_ < actions_.size()) due = std::min(due, actions_[nextAction_].at);
  if (due > now_) now_ = due;
  virtualNow_ = now_;
  if (virtualLimit_ != 0 && now_ > virtualLimit_) Finish(kVirtualTimeLimitExit);
  while (nextFast_ <= now_) {
    nextFast_ += 50;
    HostFastTimer();
  }
  while (nextSlow_ <= now_) {
    nextSlow_ += 1000;
    HostSlowTimer();
  }
  if (oneShotArmed_ && !oneShotFired_ && oneShotDue_ <= now_) oneShotFired_ = true;
  while (nextAction_ < actions_.size() && actions_[nextAction_].at <= now_) {
    // Copy out first: an action may schedule more actions.
    std::function<void()> run = actions_[nextAction_].run;
    ++nextAction_;
    run();
  }
  lastPumpWallMs_ = WallMs();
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
  watchdogStop_ = true;
  throw HeadlessQuit{exitCode};
}
