// host.h: what the instrument needs from the machine it runs on, implemented by the
// headless host (virtual time) and the Qt window. Neither host knows a screen.
#pragma once

#include <cstdint>
#include <string>

struct LocalTime {
  int year = 2026, month = 1, day = 1, hour = 8, minute = 0, second = 0;
};

// A rectangle of the display page in page pixels.
struct PageRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Host {
 public:
  // Blocks until at least one event is queued, then dispatches all queued ones. Timer
  // events call HostSlowTimer() / HostFastTimer() of the device services.
  virtual void WaitAndDispatch() = 0;
  // One-shot timer for SleepMs; false when it cannot be created.
  virtual bool StartOneShot(int ms) = 0;
  virtual bool OneShotFired() const = 0;
  virtual void StopOneShot() = 0;
  // The page changed inside `changed` and the power state shows it: repaint that part of the
  // display windows.
  virtual void RequestRepaint(const PageRect& changed) = 0;
  virtual LocalTime DesktopTime() const = 0;
  // The user locale's identifier; its low 10 bits are the primary language (7, 16, 25 ...).
  virtual int DesktopLocaleId() const = 0;
  // Warning box with Yes and No buttons; true for Yes.
  virtual bool AskYesNo(const char* title, const char* text) = 0;
  // Information box, or an error box when error is set.
  virtual void Inform(const char* title, const char* text, bool error) = 0;
  // A confirmation the user may miss without harm (the window's status bar); a host without
  // a place for it drops it.
  virtual void Note(const char* text) { (void)text; }
  // The template of a host message in the host's language; the runner keeps the English.
  virtual std::string TranslateMessage(const char* context, const char* text) {
    (void)context;
    return text;
  }
  // Ends the program at once with exit code 0, wherever the logic is.
  [[noreturn]] virtual void Quit() = 0;
  virtual ~Host() = default;
};

void SetHost(Host* host);
Host& CurrentHost();
bool HasHost();
