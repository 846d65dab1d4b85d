// The kiosk on a clock of the test's own: the movie loops, a visitor's first key hands over a
// freshly switched-on instrument, the idle time brings the movie back, Ctrl+Alt+Q leaves,
// and no dialog opens; the command line refuses a kiosk without a movie.
#include "host/qt/kiosk_session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/key_movie.h"
#include "app/program_state.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/key_button.h"
#include "host/qt/qt_host.h"

namespace {

using Action = KioskSession::Action;
using Phase = KioskSession::Phase;

std::vector<int> DrainKeys() {
  std::vector<int> codes;
  while (KeyQueueCount() > 0) codes.push_back(GetKey());
  return codes;
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

}  // namespace

class KioskSessionTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  QString oldDir_;

 private slots:
  void init() {
    ResetProgramState();
    oldDir_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    QDir::setCurrent(dir_->path());
  }
  void cleanup() {
    SetHost(nullptr);
    QDir::setCurrent(oldDir_);
    dir_.reset();
  }

  void phasesFollowTheVisitorAndTheIdleTime() {
    KioskSession kiosk(3 * 60 * 1000);
    QCOMPARE(kiosk.Start(), Action::PlayMovie);
    QCOMPARE(kiosk.Tick(10'000, true), Action::None);  // the movie plays on however long
    QCOMPARE(kiosk.Input(20'000), Action::StopMovie);
    QCOMPARE(kiosk.Input(20'100), Action::None);         // a second key while it switches off
    QCOMPARE(kiosk.Tick(20'200, false), Action::None);   // still lit
    QCOMPARE(kiosk.Tick(20'400, true), Action::PowerOn);  // dark: the visitor's instrument
    QCOMPARE(kiosk.CurrentPhase(), Phase::Visitor);
    QCOMPARE(kiosk.Input(60'000), Action::None);
    QCOMPARE(kiosk.Tick(60'000 + 3 * 60 * 1000 - 1, false), Action::None);
    QCOMPARE(kiosk.Tick(60'000 + 3 * 60 * 1000, false), Action::PlayMovie);
    QCOMPARE(kiosk.CurrentPhase(), Phase::Demo);
    QCOMPARE(kiosk.Input(500'000), Action::StopMovie);  // the next visitor
  }

  void windowHandsOverAndTakesBackOnItsClock() {
    QFile movie(QString::fromLatin1(kMovieFileName));
    QVERIFY(movie.open(QIODevice::WriteOnly));
    movie.write(QByteArray("\x00\x0a\x00\x00\x00\x0c\x3c\x00\x00\x00", 10));  // POWER, ENTER
    movie.close();
    FrontPanelWindow window(false);
    QtHost host(window);
    SetHost(&host);
    window.ShowCentred();
    int64_t now = 0;
    window.EnterKiosk(2 * 60 * 1000, [&now] { return now; });
    QVERIFY(window.isFullScreen());
    QVERIFY(!window.menuBar()->isVisible());
    QVERIFY(IsMoviePlaying());
    QCOMPARE(window.Kiosk()->CurrentPhase(), Phase::Demo);

    // A visitor presses ENTER: the movie stops, the key itself reaches nothing.
    SetPowerState(PowerState::On);
    DrainKeys();
    now = 5000;
    SendKey(&window, Qt::Key_Return);
    QVERIFY(!IsMoviePlaying());
    // Only the power-off of the movie's instrument (the power key fills the queue with power
    // and escape keys until every screen has unwound), no ENTER.
    std::vector<int> off = DrainKeys();
    QVERIFY(!off.empty() && off[0] == 0);
    for (int code : off) QVERIFY(code == 0 || code == 8);
    QCOMPARE(window.Kiosk()->CurrentPhase(), Phase::SwitchingOff);
    window.KioskTick();
    QVERIFY(DrainKeys().empty());  // not dark yet
    SetPowerState(PowerState::Off);
    now = 5400;
    window.KioskTick();
    QCOMPARE(DrainKeys(), std::vector<int>({0}));  // switched on afresh
    QCOMPARE(window.Kiosk()->CurrentPhase(), Phase::Visitor);
    SetPowerState(PowerState::On);

    // The visitor's keys reach the instrument and keep it theirs.
    now = 60'000;
    SendKey(&window, Qt::Key_Down);
    QCOMPARE(DrainKeys(), std::vector<int>({14}));
    now = 60'000 + 2 * 60 * 1000 - 1;
    window.KioskTick();
    QVERIFY(!IsMoviePlaying());
    now += 1;
    window.KioskTick();
    QVERIFY(IsMoviePlaying());  // idle: the movie loops again
    QCOMPARE(window.Kiosk()->CurrentPhase(), Phase::Demo);

    // No dialog opens: a box the program would show goes to stderr.
    host.Inform("Warning", "Movie not found.", true);
    QVERIFY(!host.AskYesNo("Warning", "Exit all the same?"));
    for (QWidget* w : QApplication::topLevelWidgets())
      QVERIFY(qobject_cast<QMessageBox*>(w) == nullptr || !w->isVisible());

    // Ctrl+Alt+Q leaves; Q alone is a visitor's key like any other.
    QSignalSpy closed(&window, &FrontPanelWindow::Closed);
    SendKey(&window, Qt::Key_Q);
    QCOMPARE(closed.count(), 0);
    SendKey(&window, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(closed.count(), 1);
    SetHost(nullptr);
  }

  void commandLineRefusesAKioskWithoutAMovie() {
    QProcess demo;
    demo.start(QStringLiteral(TRELAN_DEMO_EXE), {QStringLiteral("--kiosk")});
    QVERIFY(demo.waitForFinished(10000));
    QCOMPARE(demo.exitCode(), 2);
    QString says = QString::fromLocal8Bit(demo.readAllStandardError());
    QVERIFY2(says.contains(QStringLiteral("TRELANmv.dat")), qPrintable(says));
    demo.start(QStringLiteral(TRELAN_DEMO_EXE),
               {QStringLiteral("--kiosk"), QStringLiteral("--kiosk-idle"), QStringLiteral("0")});
    QVERIFY(demo.waitForFinished(10000));
    QCOMPARE(demo.exitCode(), 2);
  }
};

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  KioskSessionTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "kiosk_session_test.moc"
