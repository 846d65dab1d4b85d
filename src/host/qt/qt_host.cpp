// qt_host.cpp: waits in Qt's event loop, drives the clock and tick timers from a monotonic
// elapsed timer, and shows the boxes the key movie asks for. Leans on device_services.
#include "host/qt/qt_host.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/device_host.h"
#include "host/key_captions.h"
#include "host/key_movie.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/window_language.h"

namespace {
constexpr int kSlowPeriodMs = 1000;
constexpr int kFastPeriodMs = 50;
constexpr int kTicksPerFastPeriod = 5;  // HostFastTimer's step of the tick counter
// The tick timer catches up at most one second; the clock catches up whatever was missed.
constexpr int kFastMaxCatchUp = 20;
constexpr int kSlowMaxCatchUp = 1 << 30;
constexpr int kSubLanguageDefault = 1 << 10;
}  // namespace

SteadyTimer::SteadyTimer(int periodMs, int maxCatchUp, std::function<void()> onPeriod,
                         QObject* parent)
    : QObject(parent),
      periodMs_(periodMs),
      maxCatchUp_(maxCatchUp),
      onPeriod_(std::move(onPeriod)) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SteadyTimer::OnTimeout);
}

void SteadyTimer::Start(const QElapsedTimer& clock) {
  clock_ = &clock;
  due_ = clock.elapsed() + periodMs_;
  plannedUntil_ = 0;
  running_ = true;
  held_ = false;
  Aim(periodMs_);
}

void SteadyTimer::Stop() {
  timer_.stop();
  running_ = false;
  held_ = false;
}

void SteadyTimer::Hold(qint64 plannedUntil, bool wake) {
  if (!running_) return;
  plannedUntil_ = plannedUntil;
  held_ = true;
  if (!wake) {
    timer_.stop();
    return;
  }
  repeating_ = false;
  timer_.setSingleShot(true);
  timer_.start(static_cast<int>(std::max<qint64>(plannedUntil - clock_->elapsed(), 0)));
}

void SteadyTimer::CatchUp() {
  if (running_ && !inPeriod_) RunDue(clock_->elapsed());
}

void SteadyTimer::Release() {
  if (!held_) return;
  CatchUp();
  held_ = false;
  Aim(static_cast<int>(due_ - clock_->elapsed()));
}

// A repeating timer steps on by itself between periods at no cost to the event loop; one
// aimed at a due time off its step fires once and repeats from there.
void SteadyTimer::Aim(int inMs) {
  if (inMs < 0) inMs = 0;
  repeating_ = inMs == periodMs_;
  timer_.setSingleShot(!repeating_);
  timer_.start(inMs);
}

void SteadyTimer::RunDue(qint64 now) {
  // The periods held up to the planned wake were slept through on purpose and all run; of
  // the later ones, which are late, at most maxCatchUp run, then it starts afresh from now.
  inPeriod_ = true;
  int late = 0;
  while (due_ <= now) {
    if (due_ > plannedUntil_ && late++ == maxCatchUp_) {
      due_ = now + periodMs_;
      break;
    }
    onPeriod_();
    due_ += periodMs_;
  }
  inPeriod_ = false;
}

void SteadyTimer::OnTimeout() {
  qint64 now = clock_->elapsed();
  RunDue(now);
  if (held_ || !running_) return;  // a period stopped it
  const int next = static_cast<int>(due_ - now);
  // Fired on time (the clock's milliseconds may lag the timer's by one), a repeating timer
  // keeps its step; late, it is aimed at the next due time, and an aimed one repeats again.
  if (repeating_ && next >= periodMs_ - 1) return;
  Aim(next);
}

QtHost::QtHost(FrontPanelWindow& window)
    : window_(window),
      slow_(kSlowPeriodMs, kSlowMaxCatchUp, HostSlowTimer, this),
      fast_(kFastPeriodMs, kFastMaxCatchUp,
            [this] {
              HostFastTimer();
              window_.InstrumentTicked();
            },
            this) {
  clock_.start();
  oneShot_.setSingleShot(true);
  oneShot_.setTimerType(Qt::PreciseTimer);
  connect(&oneShot_, &QTimer::timeout, this, [this] { oneShotFired_ = true; });
  connect(&window_, &FrontPanelWindow::Closed, this, &QtHost::OnWindowClosed);
  QCoreApplication::instance()->installEventFilter(this);
}

QtHost::~QtHost() {
  // The timers are destroyed before the QObject, and their going sends events: the filter must
  // not reach them meanwhile.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool QtHost::eventFilter(QObject*, QEvent*) {
  if (fast_.Held()) fast_.CatchUp();
  return false;
}

bool QtHost::TickPeriodsWatched() const {
  if (GetMovieState() != MovieState::Idle || window_.AwaitsTicks()) return true;
  KeyCaption shown[kKeyCaptionsShown];
  return ShownKeyCaptions(shown) > 0;
}

void QtHost::StartTimers() {
  slow_.Start(clock_);
  fast_.Start(clock_);
}

void QtHost::StopTimers() {
  slow_.Stop();
  fast_.Stop();
  oneShot_.stop();
}

bool QtHost::TimersActive() const {
  return slow_.Active() && fast_.Active();
}

void QtHost::WaitAndDispatch() {
  // One pass of the event loop: what it posts (repaints, deferred work) is ready at once for
  // the next pass, which the instrument's wait loop runs straight away without blocking. A
  // second, non-blocking pass here only cost one more poll on every timer period.
  if (!quitRequested_) {
    // Held, the tick timer lets the loop sleep until the clock second, the one-shot, an
    // event or, for a logic that awaits a tick, the period that brings the counter there;
    // the periods slept through run before the pump returns.
    uint32_t awaited = 0;
    if (FastTimerUnseen() && !TickPeriodsWatched()) {
      qint64 planned = slow_.Due();
      if (oneShot_.isActive())
        planned = std::min(planned, clock_.elapsed() + oneShot_.remainingTime());
      fast_.Hold(planned, false);
    } else if (TicksAwaited(&awaited) && !TickPeriodsWatched()) {
      // The period that brings the counter to the awaited tick, the next one at the latest.
      const int32_t ticksLeft = static_cast<int32_t>(awaited - HostTicks());
      const int periods = (ticksLeft + kTicksPerFastPeriod - 1) / kTicksPerFastPeriod;
      if (periods > 1) fast_.Hold(fast_.Due() + qint64{periods - 1} * kFastPeriodMs, true);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    fast_.Release();
  }
  if (quitRequested_) Quit();
}

bool QtHost::StartOneShot(int ms) {
  // Cleared before the start, so that an earlier shot is not taken for this one.
  oneShotFired_ = false;
  oneShot_.start(ms < 0 ? 0 : ms);
  return true;
}

void QtHost::StopOneShot() {
  oneShot_.stop();
  // A shot that has already fired is forgotten too.
  oneShotFired_ = false;
}

void QtHost::RequestRepaint(const PageRect& changed) {
  window_.RepaintDisplays(QRect(changed.x, changed.y, changed.width, changed.height));
}

LocalTime QtHost::DesktopTime() const {
  return DesktopLocalTime();
}

int QtHost::DesktopLocaleId() const {
  return DesktopLocaleIdOf(QLocale::system().language());
}

bool QtHost::AskYesNo(const char* title, const char* text) {
  // A kiosk opens no dialog: the question is answered No and named on stderr.
  if (window_.KioskMode()) {
    std::fprintf(stderr, "trelan-demo: %s: %s (answered No in kiosk mode)\n", title, text);
    return false;
  }
  return QMessageBox::warning(&window_, QString::fromUtf8(title), QString::fromUtf8(text),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes;
}

void QtHost::Inform(const char* title, const char* text, bool error) {
  if (window_.KioskMode()) {
    std::fprintf(stderr, "trelan-demo: %s: %s\n", title, text);
    return;
  }
  if (error) {
    QMessageBox::critical(&window_, QString::fromUtf8(title), QString::fromUtf8(text));
  } else {
    QMessageBox::information(&window_, QString::fromUtf8(title), QString::fromUtf8(text));
  }
  // A failed movie file may have ended a recording.
  window_.UpdateMovieMenu();
}

std::string QtHost::TranslateMessage(const char* context, const char* text) {
  return TranslatedHostMessage(context, text).toStdString();
}

void QtHost::Note(const char* text) {
  window_.ShowNote(QString::fromUtf8(text));
}

void QtHost::Quit() {
  // The timers stop first, so that no period falls due while the quit handler runs its course.
  StopTimers();
  if (quitHandler_) quitHandler_();
  std::fflush(nullptr);
  std::exit(0);
}

void QtHost::OnWindowClosed() {
  // The timers stop with the window; the next pass of the pump ends the program.
  StopTimers();
  quitRequested_ = true;
}

LocalTime DesktopLocalTime() {
  // All fields come from one reading, so they agree even across midnight.
  QDateTime now = QDateTime::currentDateTime();
  LocalTime t;
  t.year = now.date().year();
  t.month = now.date().month();
  t.day = now.date().day();
  t.hour = now.time().hour();
  t.minute = now.time().minute();
  t.second = now.time().second();
  return t;
}

int DesktopLocaleIdOf(int qtLanguage) {
  int primary = 9;
  switch (qtLanguage) {
    case QLocale::German:
      primary = 7;
      break;
    case QLocale::Italian:
      primary = 16;
      break;
    case QLocale::Russian:
      primary = 25;
      break;
    default:
      break;
  }
  // German gives 1024 | 7 = 1031, and a language without a case gives 1024 | 9 = 1033.
  return kSubLanguageDefault | primary;
}
