// kiosk_session.h: the kiosk's turns between the looping key movie and a visitor, on any
// clock in milliseconds, without Qt, so that the window and its tests drive it alike.
#pragma once

#include <cstdint>

class KioskSession {
 public:
  enum class Phase : int { Demo = 0, SwitchingOff = 1, Visitor = 2 };
  // What the window does after a step.
  enum class Action : int {
    None = 0,
    PlayMovie,    // start the movie loop (it switches the instrument off first)
    StopMovie,    // the movie ends and the instrument is switched off for the visitor
    PowerOn,      // the instrument is dark: switch it on for the visitor
  };

  explicit KioskSession(int64_t idleMs) : idleMs_(idleMs) {}
  Phase CurrentPhase() const { return phase_; }
  int64_t IdleMs() const { return idleMs_; }

  // The kiosk opens: the movie loops.
  Action Start();
  // A key or click of a visitor at time now: the first one ends the movie.
  Action Input(int64_t now);
  // Time passes: the visitor's instrument is switched on once it is dark, and after the
  // idle time without input the movie loops again.
  Action Tick(int64_t now, bool instrumentDark);

 private:
  int64_t idleMs_;
  Phase phase_ = Phase::Demo;
  int64_t lastInput_ = 0;
};
