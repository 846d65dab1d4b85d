// kiosk_session.cpp: the kiosk's three phases: the movie, switching off for a visitor, the
// visitor's instrument until the idle time runs out. Leans on nothing but its clock values.
#include "host/qt/kiosk_session.h"

KioskSession::Action KioskSession::Start() {
  phase_ = Phase::Demo;
  return Action::PlayMovie;
}

KioskSession::Action KioskSession::Input(int64_t now) {
  lastInput_ = now;
  if (phase_ != Phase::Demo) return Action::None;
  phase_ = Phase::SwitchingOff;
  return Action::StopMovie;
}

KioskSession::Action KioskSession::Tick(int64_t now, bool instrumentDark) {
  switch (phase_) {
    case Phase::Demo:
      return Action::None;
    case Phase::SwitchingOff:
      if (!instrumentDark) return Action::None;
      phase_ = Phase::Visitor;
      lastInput_ = now;
      return Action::PowerOn;
    case Phase::Visitor:
      if (now - lastInput_ < idleMs_) return Action::None;
      phase_ = Phase::Demo;
      return Action::PlayMovie;
  }
  return Action::None;
}
