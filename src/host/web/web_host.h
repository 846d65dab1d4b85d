// web_host.h: the device services' host in a web page: the pump yields to the browser's
// event loop, timers from its monotonic clock, the page's key reports and movie commands.
#pragma once

#include <cstdint>
#include <string>

#include "host/device_services.h"
#include "host/host.h"

// Events the page queues for the pump (trelan.js, Module.trelan.events).
enum class WebEvent : int {
  None = 0,
  KeyReport = 1,      // a: key number, b: report count
  MovieCommand = 2,   // a: 0 play, 1 record, 2 delete
  MemoryCommand = 3,  // a: WebMemoryCommand (web_memory.h)
  LessonCode = 4,     // a: a lesson's host code, put as the movie puts keys; b: 1 uncaptioned
};

class WebHost : public Host {
 public:
  // Starts the 1000 ms clock timer and the 50 ms tick timer from now.
  void StartTimers();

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
  // The page's words for the template, in the page's language (page_texts.js).
  std::string TranslateMessage(const char* context, const char* text) override;
  [[noreturn]] void Quit() override;

 private:
  // Runs the periods of both timers that are due at now (ms of the monotonic clock), the
  // pump having planned to wake at wake.
  void RunDueTimers(double now, double wake);
  // The earliest time anything of ours is due, the fast timer left out unless withFast.
  double NextDue(bool withFast) const;
  void DispatchPageEvents();

  double slowDue_ = 0, fastDue_ = 0, oneShotDue_ = 0;
  bool oneShotArmed_ = false, oneShotFired_ = false;
  uint8_t rgba_[kScreenWidth * kScreenHeight * 4] = {};
};

// The user locale's id for a BCP 47 language tag ("de-AT" -> 7 German ...), default sub-language.
int WebLocaleIdOf(const char* languageTag);
