// The Qt host: steady timers that catch up, the pump with its one-shot sleeps and repaints,
// and the desktop locale's language id.
#include "host/qt/qt_host.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/program_state.h"
#include "host/device_host.h"
#include "host/key_captions.h"
#include "host/key_movie.h"
#include "host/qt/display_view.h"
#include "host/qt/front_panel_window.h"

class QtHostTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FrontPanelWindow> window_;
  std::unique_ptr<QtHost> host_;

 private slots:
  void init() {
    ResetProgramState();
    window_ = std::make_unique<FrontPanelWindow>(false);
    host_ = std::make_unique<QtHost>(*window_);
    SetHost(host_.get());
    window_->ShowCentred();
  }
  void cleanup() {
    SetHost(nullptr);
    host_.reset();
    window_.reset();
  }

  void steadyTimerCatchesUpMissedPeriods() {
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> calls;
    SteadyTimer timer(
        100, 1000, [&] { calls.push_back(clock.elapsed()); }, nullptr);
    timer.Start(clock);
    QThread::msleep(350);  // the event loop is held up, as by a long computation
    QTRY_VERIFY(calls.size() >= 3);
    // The three missed periods come at once, as soon as the loop runs again.
    QVERIFY(calls[0] >= 350);
    QVERIFY2(calls[2] - calls[0] < 20, qPrintable(QString::number(calls[2] - calls[0])));
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 1050, 3000);
    QTest::qWait(20);
    // No drift: one call per elapsed period, give or take the one falling due right now.
    qint64 due = clock.elapsed() / 100;
    QVERIFY2(
        static_cast<qint64>(calls.size()) >= due - 1 && static_cast<qint64>(calls.size()) <= due,
        qPrintable(QString("%1 calls, %2 due").arg(calls.size()).arg(due)));
  }

  // After the loop was held up, the caught-up periods are followed by periods on the timer's
  // first step again (a multiple of the period from its start), not on a step that begins
  // where the hold-up ended.
  void afterAHoldUpThePeriodsKeepTheirStep() {
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> calls;
    SteadyTimer timer(
        100, 1000, [&] { calls.push_back(clock.elapsed()); }, nullptr);
    timer.Start(clock);
    QThread::msleep(250);
    QTRY_VERIFY_WITH_TIMEOUT(calls.size() >= 8, 3000);
    QVERIFY(calls[0] >= 250);
    // A timer stepping on from the end of the hold-up would be half a period off every time;
    // a busy machine may delay one period or another.
    QString off;
    int onStep = 0;
    for (size_t i = 2; i < calls.size(); ++i) {
      if (calls[i] % 100 < 20) ++onStep;
      off += QString(" %1").arg(calls[i]);
    }
    QVERIFY2(onStep * 3 >= int(calls.size() - 2) * 2, qPrintable("periods at" + off));
  }

  void sleepsPumpTheTimers() {
    host_->StartTimers();
    QElapsedTimer wall;
    wall.start();
    uint32_t clockBefore = GetClockSeconds();
    SleepMs(1050);
    qint64 slept = wall.elapsed();
    QVERIFY2(slept >= 1050 && slept < 5000, qPrintable(QString::number(slept)));
    uint32_t ticks = GetTicks();
    // Ticks are in 10 ms units and follow the elapsed time.
    QVERIFY2(ticks >= 100 && ticks <= static_cast<uint32_t>(slept / 10 + 5),
             qPrintable(QString::number(ticks)));
    uint32_t seconds = GetClockSeconds() - clockBefore;
    QVERIFY(seconds >= 1 && seconds <= slept / 1000 + 1);
    SleepMs(-5);  // a negative sleep returns at the next pass
  }

  void thePumpRepaintsOnlyWhenThePowerStateShowsIt() {
    host_->StartTimers();
    SetVisiblePage(0);
    SetPowerState(PowerState::On);
    FillRect(0, 0, 320, 240, 10);
    GetTicks();
    QTest::qWait(10);
    QImage shown = window_->Display()->grab().toImage();
    QCOMPARE(shown.pixel(100, 100), qRgb(255, 0, 0));
    QVERIFY(!DisplayChanged());

    SetPowerState(PowerState::PowerOffPending);
    FillRect(0, 0, 320, 240, 12);
    GetTicks();
    QTest::qWait(10);
    QCOMPARE(window_->Display()->grab().toImage().pixel(100, 100), qRgb(255, 0, 0));
  }

  // While the logic waits for a key and reads no ticks, the tick timer wakes nobody; an event
  // that comes meanwhile still finds the tick counter current, and so does the logic after
  // the pump.
  void aWaitForAKeyHoldsTheTickTimerYetTheTicksStayCurrent() {
    host_->StartTimers();
    QElapsedTimer wall;
    wall.start();
    bool held = false;
    uint32_t ticksAtEvent = 0;
    qint64 msAtEvent = 0;
    QTimer::singleShot(320, Qt::PreciseTimer, [&] {
      held = host_->TickTimerHeld();
      ticksAtEvent = HostTicks();
      msAtEvent = wall.elapsed();
      PutKey(5);
    });
    QCOMPARE(GetKey(), 5);
    QVERIFY(held);
    // Ticks come in 10 ms units, five a period; the event saw every period due before it.
    QVERIFY2(ticksAtEvent >= 30 && ticksAtEvent <= static_cast<uint32_t>(msAtEvent / 10),
             qPrintable(QString("%1 ticks at %2 ms").arg(ticksAtEvent).arg(msAtEvent)));
    SleepMs(260);
    qint64 slept = wall.elapsed();
    uint32_t ticks = GetTicks();
    QVERIFY2(ticks >= 55 && ticks <= static_cast<uint32_t>(slept / 10 + 5),
             qPrintable(QString("%1 ticks after %2 ms").arg(ticks).arg(slept)));
  }

  // Awaiting a tick, the logic is woken by the period that brings the counter there; the
  // periods before it wake nobody.
  void anAwaitedTickWakesThePumpAtItsPeriod() {
    host_->StartTimers();
    GetTicks();
    const uint32_t start = HostTicks();
    bool held = false;
    QTimer::singleShot(75, Qt::PreciseTimer, [&] { held = host_->TickTimerHeld(); });
    while (HostTicks() - start < 20) {
      AwaitTicks(start + 20);
      GetTicks();
    }
    QVERIFY(held);
  }

  // What counts the periods as they come keeps the tick timer waking the loop: the logic
  // reading the ticks unless it awaits a later tick, a movie being recorded, a pending
  // announcement, a key caption shown.
  void whatCountsThePeriodsKeepsTheTickTimerWaking() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    struct Case {
      const char* what;
      std::function<void()> arrange;
      bool held;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"ticks read", [] { GetTicks(); }, false},
        {"ticks read, a tick four periods on awaited",
         [] {
           GetTicks();
           AwaitTicks(HostTicks() + 20);
         },
         true},
        {"ticks read, the next period's tick awaited",
         [] {
           GetTicks();
           AwaitTicks(HostTicks() + 5);
         },
         false},
        {"recording",
         [&] {
           SetMovieFile((dir.path() + "/movie.dat").toStdString());
           QVERIFY(MovieRecordCommand());
         },
         false},
        {"announcement", [] { SetVisiblePage(0); }, false},
        {"caption", [] { NoteKeyCaption(12); }, false},
    };
    for (const Case& c : cases) {
      cleanup();
      init();
      host_->StartTimers();
      c.arrange();
      bool held = !c.held;
      QTimer::singleShot(0, [&] { held = host_->TickTimerHeld(); });
      KeyAvailable();
      QVERIFY2(held == c.held, c.what);
      if (GetMovieState() == MovieState::Recording) QVERIFY(MovieRecordCommand());
    }
  }

  void localeMapsToThePrimaryLanguage() {
    struct Case {
      QLocale::Language language;
      int primary;
    };
    const Case cases[] = {{QLocale::German, 7},  {QLocale::Italian, 16}, {QLocale::Russian, 25},
                          {QLocale::English, 9}, {QLocale::Slovak, 9},   {QLocale::French, 9}};
    for (const Case& c : cases) QCOMPARE(DesktopLocaleIdOf(c.language) & 0x3ff, c.primary);
  }
};

QTEST_MAIN(QtHostTest)
#include "qt_host_test.moc"
