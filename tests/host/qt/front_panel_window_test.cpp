// The front-panel window: clicks and PC keys into host codes, the repeat timing, the menu
// commands, the title and status bar, the displays, the key legends and developer mode, on
// the offscreen platform with a 1280 x 1024 screen.
#include "host/qt/front_panel_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QScreen>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "app/caption_strip.h"
#include "app/program_state.h"
#include "host/device_host.h"
#include "host/device_services.h"
#include "host/front_panel_keys.h"
#include "host/key_captions.h"
#include "host/key_movie.h"
#include "host/memory_file.h"
#include "host/qt/front_panel_artwork.h"
#include "host/qt/key_button.h"
#include "host/qt/qt_host.h"
#include "legend_pixels.h"
#include "window_outline.h"
#include "meas/cable_plant.h"

namespace {

// Boxes are answered and recorded instead of shown.
class RecordingHost : public QtHost {
 public:
  using QtHost::QtHost;
  bool AskYesNo(const char*, const char* text) override {
    // Only the text is kept; the title of a question is dropped.
    questions.push_back(QString::fromUtf8(text));
    return answerYes;
  }
  void Inform(const char* title, const char* text, bool error) override {
    // One string per box, title|text, with |E added for an error, so a test can compare the whole
    // box or just its start or end.
    boxes.push_back(QString::fromUtf8(title) + '|' + QString::fromUtf8(text) + (error ? "|E" : ""));
  }
  // No unless a test says otherwise, so nothing that asks first is carried out by accident.
  bool answerYes = false;
  std::vector<QString> questions, boxes;
};

// Empties the key queue as it reads, so a test can go on to count new codes from zero.
std::vector<int> DrainKeys() {
  std::vector<int> codes;
  while (KeyQueueCount() > 0) codes.push_back(GetKey());
  return codes;
}

// A PC key pressed, or released; autoRepeat marks the window system's repeated events;
// timestamp is the window system's time of the event (0: none given).
void SendKeyEvent(QWidget* target, QEvent::Type type, int key, const QString& text,
                  bool autoRepeat = false, quint64 timestamp = 0) {
  QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
  event.setTimestamp(timestamp);
  // sendEvent delivers before it returns: the event may live on the stack, and a test can check
  // the key state on the next line.
  QCoreApplication::sendEvent(target, &event);
}

// A PC key tapped: pressed and released at once.
void SendKey(QWidget* target, int key, const QString& text) {
  SendKeyEvent(target, QEvent::KeyPress, key, text);
  SendKeyEvent(target, QEvent::KeyRelease, key, text);
}

// Records the rectangles the display view is repainted with.
class PaintSpy : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    // Regions add up over several paint events, because one change may reach the view in more than
    // one repaint. Returning false lets the view paint as usual.
    if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

QRgb PaletteRgb(int index) {
  return qRgb(kPalette[index].r, kPalette[index].g, kPalette[index].b);
}

void WriteMovie(const QByteArray& records) {
  QFile movie(QString::fromLatin1(kMovieFileName));
  QVERIFY(movie.open(QIODevice::WriteOnly));
  movie.write(records);
}

}  // namespace

class FrontPanelWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FrontPanelWindow> window_;
  // Declared after the window, so that it is also destroyed before it when the members go.
  std::unique_ptr<RecordingHost> host_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString oldDir_;

  // The window as the program opens it: mapped first, its keys and display added after.
  void Open(bool developerMode) {
    host_.reset();
    window_ =
        std::make_unique<FrontPanelWindow>(developerMode, FrontPanelWindow::Build::PanelAfterShow);
    host_ = std::make_unique<RecordingHost>(*window_);
    SetHost(host_.get());
    window_->ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

 private slots:
  void init() {
    ResetProgramState();
    oldDir_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    // The movie file has a relative name, so in a fresh current folder no test finds a movie left
    // by another.
    QDir::setCurrent(dir_->path());
    Open(false);
  }
  void cleanup() {
    SetHost(nullptr);
    host_.reset();
    window_.reset();
    // Leaves the temporary folder before dir_ removes it, so the process never stands in a deleted
    // directory.
    QDir::setCurrent(oldDir_);
    dir_.reset();
  }

  void windowHasItsFixedLayout() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("TRELAN  Demo"));
    QCOMPARE(window_->centralWidget()->size(), QSize(340, 500));
    // Equal smallest and largest sizes mean the user cannot resize the window.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QCOMPARE(window_->Display()->geometry(), QRect(10, 40, 320, 240));
    QCOMPARE(window_->Key(0)->geometry(), QRect(272, 10, 36, 22));
    QCOMPARE(window_->Key(16)->geometry(), QRect(272, 425, 36, 36));
  }

  // Mapped before its keys, display and menu commands are added, the window comes out as one
  // built whole before it was shown: the same size and place, the same picture, the same
  // widgets, menus, shortcuts and accessible tree.
  void aWindowMappedFirstIsTheWholeWindow_data() {
    QTest::addColumn<bool>("developerMode");
    QTest::newRow("plain") << false;
    QTest::newRow("developer") << true;
  }
  void aWindowMappedFirstIsTheWholeWindow() {
    QFETCH(bool, developerMode);
    Open(developerMode);
    const QSize mappedSize = window_->frameGeometry().size();
    {
      FrontPanelWindow whole(developerMode);
      whole.ShowCentred();
      QVERIFY(QTest::qWaitForWindowExposed(&whole));
      QCOMPARE(window_->frameGeometry(), whole.frameGeometry());
      QCOMPARE(mappedSize, whole.frameGeometry().size());
      QCOMPARE(window_->FaceScale(), whole.FaceScale());
      const QStringList outline = WindowOutline(window_.get());
      QCOMPARE(outline, WindowOutline(&whole));
      // The outline holds the keys, the commands and their shortcuts.
      QVERIFY(outline.contains(QStringLiteral("KeyButton 272,425 36x36 shown")));
      QVERIFY(outline.contains(QStringLiteral("bar/&File/&Movie/&Play [Ctrl+P] checkable")));
      const QImage picture = window_->grab().toImage();
      QVERIFY(picture.width() >= 340);
      QCOMPARE(picture, whole.grab().toImage());
    }
    // The shortcuts act on the window mapped first (tried once it is the only window: the
    // two windows' shortcuts are ambiguous).
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QSignalSpy triggered(window_->CommandAction(kCommandHighContrast), &QAction::triggered);
    QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(window_->CommandAction(kCommandHighContrast)->isChecked());
    QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier);  // the plain face again
    QVERIFY(!window_->CommandAction(kCommandHighContrast)->isChecked());
  }

  void clickOnEachKeyPutsItsCode() {
    for (int k = 0; k < 17; ++k) {
      // Key 0 is the power key and changes the power state, on which the codes of a later press
      // can depend, so each key starts from a reset.
      ResetProgramState();
      QTest::mouseClick(window_->Key(k), Qt::LeftButton);
      QCOMPARE(DrainKeys(), std::vector<int>{k});
      QCOMPARE(window_->Key(k)->PressedState(), 0);
    }
    QTest::mouseClick(window_->Key(12), Qt::RightButton);
    QCOMPARE(KeyQueueCount(), 0);
  }

  // Report n, from the second on, is due at 500 + (n - 2) * 100 ms after the press. The eleventh
  // therefore comes at 1400 ms, which is the 500 + 9 * 100 checked below, less 20 ms for timer
  // tolerance.
  void holdingUpGivesSevenPlainCodesThenHeldOnes() {
    QElapsedTimer held;
    held.start();
    QTest::mousePress(window_->Key(6), Qt::LeftButton);
    QCOMPARE(KeyQueueCount(), 1);
    QTest::qWait(350);
    // Checked only if the wait did not overrun on a busy machine, since after 500 ms a second code
    // would be right.
    if (held.elapsed() < 490) QCOMPARE(KeyQueueCount(), 1);  // the first repeat waits 500 ms
    QTRY_VERIFY_WITH_TIMEOUT(KeyQueueCount() >= 11, 5000);
    qint64 elapsed = held.elapsed();
    QTest::mouseRelease(window_->Key(6), Qt::LeftButton);
    int reports = KeyQueueCount();
    QVERIFY2(elapsed >= 500 + 9 * 100 - 20, qPrintable(QString::number(elapsed)));
    QTest::qWait(300);
    QCOMPARE(KeyQueueCount(), reports);  // release stops the reports at once
    std::vector<int> codes = DrainKeys();
    // The first seven reports carry the key's own code 6, and from the eighth on it is 106, 100
    // higher.
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) QCOMPARE(codes[i], i < 7 ? 6 : 106);
  }

  void delRepeatsEnterReportsOnce() {
    QTest::mousePress(window_->Key(13), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(KeyQueueCount() >= 3, 3000);
    QTest::mouseRelease(window_->Key(13), Qt::LeftButton);
    // DEL repeats, but its code stays 13 here; only three or so reports are awaited, too few to
    // reach the eighth.
    for (int code : DrainKeys()) QCOMPARE(code, 13);
    QTest::mousePress(window_->Key(12), Qt::LeftButton);
    // Long enough for the repeats due at 500, 600 and 700 ms, so a single code shows that ENTER
    // drops them.
    QTest::qWait(800);
    QTest::mouseRelease(window_->Key(12), Qt::LeftButton);
    QCOMPARE(DrainKeys(), std::vector<int>{12});
  }

  void aPopupTakingTheMouseEndsThePress() {
    QTest::mousePress(window_->Key(6), Qt::LeftButton);
    QMenu popup;
    popup.addAction(QStringLiteral("x"));
    popup.popup(window_->mapToGlobal(QPoint(20, 20)));
    // The mouse button is never released here. The wait runs past the 500 ms of the first repeat,
    // so a press that outlived the popup would show up as a second code.
    QTest::qWait(750);
    QCOMPARE(window_->Key(6)->PressedState(), 0);
    popup.close();
    QCOMPARE(DrainKeys(), std::vector<int>{6});
  }

  // Sends both the key number and the text, as a real keyboard does. Characters go by what is
  // printed on the front-panel keys, not by key number: 5 gives code 6 like the Up arrow, 0 gives
  // 14 like Down, and 8 and ? share code 10. A and F5 belong to no key and must leave the queue
  // empty.
  void pcKeysAndCharactersPressTheirKeys() {
    struct Case {
      int key;
      const char* text;
      std::vector<int> want;
    };
    const Case cases[] = {
        {Qt::Key_F1, "", {1}},        {Qt::Key_F4, "", {4}},       {Qt::Key_PageUp, "", {5}},
        {Qt::Key_PageDown, "", {7}},  {Qt::Key_Up, "", {6}},       {Qt::Key_Left, "", {9}},
        {Qt::Key_Right, "", {11}},    {Qt::Key_Down, "", {14}},    {Qt::Key_Escape, "\x1b", {8}},
        {Qt::Key_Return, "\r", {12}}, {Qt::Key_Enter, "\r", {12}}, {Qt::Key_Backspace, "\b", {13}},
        {Qt::Key_C, "c", {15}},       {Qt::Key_S, "S", {16}},      {Qt::Key_1, "1", {1}},
        {Qt::Key_5, "5", {6}},        {Qt::Key_8, "8", {10}},      {Qt::Key_Question, "?", {10}},
        {Qt::Key_0, "0", {14}},       {Qt::Key_A, "a", {}},        {Qt::Key_F5, "", {}},
    };
    for (const Case& c : cases) {
      ResetProgramState();
      SendKey(window_.get(), c.key, QString::fromLatin1(c.text));
      QCOMPARE(DrainKeys(), c.want);
    }
  }

  void aHeldPcKeyRepeatsFromTheWindowsOwnTimer() {
    struct Case {
      int key;
      const char* text;
      int plain, held;  // the codes before and from the eighth report
    };
    for (const Case& c : {Case{Qt::Key_Up, "", 6, 106}, Case{Qt::Key_Backspace, "\b", 13, 13}}) {
      ResetProgramState();
      const QString text = QString::fromLatin1(c.text);
      QElapsedTimer held;
      held.start();
      SendKeyEvent(window_.get(), QEvent::KeyPress, c.key, text);
      // The two cases are told apart by their held code: 106 belongs to key 6, and 13 to key 13,
      // whose code does not change when held.
      const int button = c.held == 106 ? 6 : 13;
      QVERIFY(window_->Key(button)->PressedState() != 0);  // the cap is shown sunken
      // The window system's own repeats, as fast as it sends them, add nothing.
      for (int i = 0; i < 10; ++i) {
        SendKeyEvent(window_.get(), QEvent::KeyRelease, c.key, text, true);
        SendKeyEvent(window_.get(), QEvent::KeyPress, c.key, text, true);
      }
      QCOMPARE(KeyQueueCount(), 1);
      QTest::qWait(300);
      if (held.elapsed() < 490) QCOMPARE(KeyQueueCount(), 1);  // the first repeat waits 500 ms
      QTRY_VERIFY_WITH_TIMEOUT(KeyQueueCount() >= 9, 5000);
      // The ninth report is due at 500 + 7 * 100 = 1200 ms; arriving earlier would mean that the
      // system's repeats had sped up the window's own timer.
      QVERIFY2(held.elapsed() >= 500 + 7 * 100 - 20, qPrintable(QString::number(held.elapsed())));
      SendKeyEvent(window_.get(), QEvent::KeyRelease, c.key, text);
      QCOMPARE(window_->Key(button)->PressedState(), 0);
      int reports = KeyQueueCount();
      QTest::qWait(250);
      QCOMPARE(KeyQueueCount(), reports);  // the release stops the reports at once
      std::vector<int> codes = DrainKeys();
      for (int i = 0; i < static_cast<int>(codes.size()); ++i)
        QCOMPARE(codes[i], i < 7 ? c.plain : c.held);
    }
  }

  void heldPcKeysWithoutRepeatReportOnce() {
    struct Case {
      int key;
      const char* text;
      int button;
    };
    for (const Case& c : {Case{Qt::Key_Return, "\r", 12}, Case{Qt::Key_F12, "", 0},
                          Case{Qt::Key_F2, "", 2}, Case{Qt::Key_2, "2", 2}}) {
      ResetProgramState();
      const QString text = QString::fromLatin1(c.text);
      SendKeyEvent(window_.get(), QEvent::KeyPress, c.key, text);
      // Fifteen rounds of 50 ms hold the key for at least 750 ms, past the repeats due at 500, 600
      // and 700 ms, while marked repeats keep arriving as well.
      for (int i = 0; i < 15; ++i) {
        SendKeyEvent(window_.get(), QEvent::KeyRelease, c.key, text, true);
        SendKeyEvent(window_.get(), QEvent::KeyPress, c.key, text, true);
        QTest::qWait(50);
      }
      QVERIFY(window_->Key(c.button)->PressedState() > 1);  // held, and repeating inside
      SendKeyEvent(window_.get(), QEvent::KeyRelease, c.key, text);
      // Neither the system's repeats nor the window's own timer may add a code: one press, one
      // report, however long it lasts.
      QCOMPARE(DrainKeys(), std::vector<int>{c.button});
    }
  }

  // The X server repeats a held key as a release and a press with one time stamp, and Qt
  // now and then hands such a pair on unmarked, as a plain release and press: the key is
  // still held, its count and timing go on.
  void anUnmarkedRepeatPairKeepsTheKeyHeld() {
    struct Case {
      int key;
      int button;
      int plain, held;  // the codes before and from the eighth report (-1: one report only)
    };
    for (const Case& c : {Case{Qt::Key_F2, 2, 2, -1}, Case{Qt::Key_Return, 12, 12, -1},
                          Case{Qt::Key_F12, 0, 0, -1}, Case{Qt::Key_Up, 6, 6, 106}}) {
      ResetProgramState();
      QElapsedTimer held;
      held.start();
      // Any start but 0 will do, as 0 stands for an event without a time.
      quint64 time = 5000;
      SendKeyEvent(window_.get(), QEvent::KeyPress, c.key, QString(), false, time);
      // The server's repeats every 25 ms, every other pair unmarked, for 1.5 s; one
      // unmarked press comes 250 ms after its release, past the first repeat's time.
      for (int i = 1; held.elapsed() < 1500; ++i) {
        time += 25;
        // Odd rounds are unmarked. Release and press of a round share one time stamp, the only
        // sign that such a pair is a repeat.
        bool marked = i % 2 == 0;
        SendKeyEvent(window_.get(), QEvent::KeyRelease, c.key, QString(), marked, time);
        // Round 15 is an odd one, so its pair is unmarked. Fourteen waits of 25 ms put its release
        // at 350 ms or later, and 250 ms more bring the press to 600 ms, after the repeat due at
        // 500 ms.
        if (i == 15) QTest::qWait(250);
        SendKeyEvent(window_.get(), QEvent::KeyPress, c.key, QString(), marked, time);
        // Looked at after the press, not between the two events of a pair, where the key may be up
        // for a moment.
        QVERIFY(window_->Key(c.button)->PressedState() != 0);
        QTest::qWait(25);
      }
      // The press itself, the report at 500 ms and one for each further 100 ms: after 1500 ms that
      // is 2 + 10 = 12.
      int reportsDue = 2 + int((held.elapsed() - 500) / 100);
      SendKeyEvent(window_.get(), QEvent::KeyRelease, c.key, QString(), false, time + 40);
      QCOMPARE(window_->Key(c.button)->PressedState(), 0);
      std::vector<int> codes = DrainKeys();
      if (c.held < 0) {
        QCOMPARE(codes, std::vector<int>{c.button});
        continue;
      }
      // The count never starts again: seven plain codes, then held ones, no more than 1.5 s
      // of holding gives.
      QVERIFY2(codes.size() >= 9 && int(codes.size()) <= reportsDue + 1,
               qPrintable(QStringLiteral("%1 reports, %2 due").arg(codes.size()).arg(reportsDue)));
      for (int i = 0; i < static_cast<int>(codes.size()); ++i)
        QCOMPARE(codes[i], i < 7 ? c.plain : c.held);
    }
    // A release and a press at different times are two presses.
    ResetProgramState();
    // The release at 180 and the press at 260 differ in time, so they are no repeat pair and ENTER
    // reports twice.
    SendKeyEvent(window_.get(), QEvent::KeyPress, Qt::Key_Return, QString(), false, 100);
    SendKeyEvent(window_.get(), QEvent::KeyRelease, Qt::Key_Return, QString(), false, 180);
    SendKeyEvent(window_.get(), QEvent::KeyPress, Qt::Key_Return, QString(), false, 260);
    SendKeyEvent(window_.get(), QEvent::KeyRelease, Qt::Key_Return, QString(), false, 340);
    QCOMPARE(DrainKeys(), (std::vector<int>{12, 12}));
  }

  void aKeyHeldByTheMouseAndAPcKeyIsUpWhenBothLetGo() {
    QTest::mousePress(window_->Key(12), Qt::LeftButton);
    // The PC key joins a press that is already under way, so it adds no code of its own; the key
    // comes up only when the last of the two lets go.
    SendKeyEvent(window_.get(), QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    QTest::mouseRelease(window_->Key(12), Qt::LeftButton);
    QVERIFY(window_->Key(12)->PressedState() != 0);
    SendKeyEvent(window_.get(), QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
    QCOMPARE(window_->Key(12)->PressedState(), 0);
    QCOMPARE(DrainKeys(), std::vector<int>{12});
  }

  // The power key puts different codes depending on the state. After a reset it stays the single
  // code 0; from a running instrument it fills the queue with 32 codes, the second of them 8, the
  // code of the Escape key. Both ways end in PowerOffPending.
  void f12TogglesThePower() {
    SendKey(window_.get(), Qt::Key_F12, QString());
    QCOMPARE(GetPowerState(), PowerState::PowerOffPending);
    QCOMPARE(DrainKeys(), std::vector<int>{0});
    // Set by hand, because no instrument logic runs in this test to reach the On state.
    SetPowerState(PowerState::On);
    SendKey(window_.get(), Qt::Key_F12, QString());
    QCOMPARE(GetPowerState(), PowerState::PowerOffPending);
    std::vector<int> codes = DrainKeys();
    QCOMPARE(codes.size(), size_t{32});
    QCOMPARE(codes[1], 8);
  }

  void keysAreIgnoredWhileAMoviePlays() {
    QFile movie(QString::fromLatin1(kMovieFileName));
    QVERIFY(movie.open(QIODevice::WriteOnly));
    // A movie record is five bytes: the key code, then a 32-bit tick count, low byte first. Here
    // it is key 0 at tick 0x28 = 40, two seconds at 50 ms a tick.
    movie.write(QByteArray("\x00\x28\x00\x00\x00", 5));
    movie.close();
    window_->RunCommand(kCommandMoviePlay);
    QVERIFY(IsMoviePlaying());
    QVERIFY(window_->CommandAction(kCommandMoviePlay)->isChecked());
    QTest::mouseClick(window_->Key(12), Qt::LeftButton);
    SendKey(window_.get(), Qt::Key_F12, QString());
    SendKey(window_.get(), Qt::Key_5, QStringLiteral("5"));
    QCOMPARE(KeyQueueCount(), 0);
    // The ignored keys must not have reached the file either: it is still the one record written
    // above.
    QCOMPARE(movie.size(), 5);
    // The same command that started the playback stops it, and the keys work again.
    window_->RunCommand(kCommandMoviePlay);
    QVERIFY(!window_->CommandAction(kCommandMoviePlay)->isChecked());
    QTest::mouseClick(window_->Key(12), Qt::LeftButton);
    QCOMPARE(DrainKeys(), std::vector<int>{12});
  }

  void playbackDisablesRecordAndDeleteAndNotesAFarFirstKey() {
    WriteMovie(QByteArray("\x05\x00\x00\x01\x00", 5));  // the first key 65536 ticks ahead
    host_->StartTimers();
    // 65536 ticks of 50 ms: 54 minutes 36.8 seconds from the start of playback; the title
    // names the time of day (with the day when not today), whose minute may turn while the
    // window works under load.
    auto dueFromNow = [] {
      QDateTime due = QDateTime::currentDateTime().addMSecs(65536LL * 50);
      return QStringLiteral("Movie at ") +
             due.toString(due.date() == QDate::currentDate() ? QStringLiteral("hh:mm")
                                                             : QStringLiteral("dd/MM hh:mm"));
    };
    const QString dueBefore = dueFromNow();
    window_->RunCommand(kCommandMoviePlay);
    QVERIFY(!window_->CommandAction(kCommandMovieRecord)->isEnabled());
    QVERIFY(!window_->CommandAction(kCommandMovieDelete)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(window_->windowTitle().contains(QStringLiteral("Movie at")), 3000);
    const QString dueAfter = dueFromNow();
    QVERIFY2(window_->windowTitle().startsWith(dueBefore) ||
                 window_->windowTitle().startsWith(dueAfter),
             qPrintable(window_->windowTitle()));
    // Short enough for the caption of the narrow window: the time, then the program.
    QVERIFY2(QRegularExpression(QStringLiteral("^Movie at [0-9/ ]*\\d\\d:\\d\\d:\\d\\d - TRELAN  Demo$"))
                 .match(window_->windowTitle())
                 .hasMatch(),
             qPrintable(window_->windowTitle()));
    // With a memory file in use its name takes the program's place.
    OpenMemoryFileAtStart((dir_->path() + QStringLiteral("/m.mem")).toStdString());
    QVERIFY2(window_->windowTitle().startsWith(QStringLiteral("Movie at ")) &&
                 window_->windowTitle().endsWith(QStringLiteral(" - m.mem")),
             qPrintable(window_->windowTitle()));
    window_->RunCommand(kCommandMoviePlay);
    QCOMPARE(window_->windowTitle(), QStringLiteral("m.mem - TRELAN  Demo"));
    QVERIFY(window_->CommandAction(kCommandMovieRecord)->isEnabled());
    QVERIFY(window_->CommandAction(kCommandMovieDelete)->isEnabled());
    host_->answerYes = true;
    window_->RunCommand(kCommandMovieRecord);
    QVERIFY(!window_->CommandAction(kCommandMoviePlay)->isEnabled());
    QVERIFY(!window_->CommandAction(kCommandMovieDelete)->isEnabled());
  }

  void aFailedRecordingIsShownInTheMenu() {
    // A non-empty directory in the movie's place cannot be truncated, also by root.
    QVERIFY(QDir().mkpath(QString::fromLatin1(kMovieFileName) + QStringLiteral("/keep")));
    host_->answerYes = true;
    window_->RunCommand(kCommandMovieRecord);
    QCOMPARE(host_->boxes.size(), size_t{1});
    QVERIFY2(host_->boxes[0].startsWith(QStringLiteral("Error|Cannot record to 'TRELANmv.dat': ")),
             qPrintable(host_->boxes[0]));
    QVERIFY(!window_->CommandAction(kCommandMovieRecord)->isChecked());
    QVERIFY(QDir(QString::fromLatin1(kMovieFileName) + QStringLiteral("/keep")).exists());
  }

  void aChangeRepaintsOnlyItsRectangle() {
    SetVisiblePage(0);
    SetPowerState(PowerState::On);
    // Gets the full repaint out of the way before the spies are installed, or its region would
    // hide how small the later one is.
    RunMessagePump();  // the page was selected: everything is shown once
    QTest::qWait(20);
    window_->RunCommand(kCommandDisplay);
    QTest::qWait(20);
    PaintSpy small, big;
    window_->Display()->installEventFilter(&small);
    window_->EnlargedDisplay()->installEventFilter(&big);
    // Columns 10 to 12 and rows 20 to 21; together with the pixel at 100,50 the changed area spans
    // 91 x 31 page pixels.
    FillRect(10, 20, 3, 2, 5);
    SetPixel(100, 50, 9);
    RunMessagePump();
    QTRY_VERIFY(!small.painted.isEmpty());
    QTest::qWait(20);
    // Page columns 10..100 and rows 20..50, with the rounding pixel on each side.
    QVERIFY2(small.painted.boundingRect().contains(QRect(10, 20, 91, 31)),
             qPrintable(QString("%1").arg(small.painted.boundingRect().width())));
    // 91 columns plus up to two on each side; a repaint of the whole 320-column page would fail
    // here.
    QVERIFY(small.painted.boundingRect().width() <= 95);
    QVERIFY(small.painted.boundingRect().height() <= 35);
    // The enlarged display draws each page pixel as 2 x 2, so the same area starts at 20,40 and
    // measures 182 x 62.
    QVERIFY(big.painted.boundingRect().contains(QRect(20, 40, 182, 62)));
    QVERIFY(big.painted.boundingRect().width() <= 190);
    QCOMPARE(window_->Display()->grab().toImage().pixel(100, 50), PaletteRgb(9));
    // Page pixel 100,50 covers 200 to 201 by 100 to 101; the lower right of its four pixels is
    // tested.
    QCOMPARE(window_->EnlargedDisplay()->grab().toImage().pixel(201, 101), PaletteRgb(9));
  }

  // Without a movie file there is nothing to delete or export: both are disabled and the
  // export asks nothing; Play stays, to say that the movie is not found.
  void withoutAMovieDeleteAndExportAreDisabled() {
    window_->UpdateMovieMenu();
    QVERIFY(!window_->CommandAction(kCommandMovieDelete)->isEnabled());
    QVERIFY(!window_->CommandAction(kCommandMovieExportGif)->isEnabled());
    QVERIFY(window_->CommandAction(kCommandMoviePlay)->isEnabled());
    bool asked = false;
    QTimer::singleShot(300, this, [&asked] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        asked = true;
        dialog->close();
      }
    });
    window_->RunCommand(kCommandMovieExportGif);
    window_->RunCommand(kCommandMovieDelete);
    QTest::qWait(400);
    QVERIFY(!asked);
    QVERIFY(host_->questions.empty());
    // A movie that appears outside the program counts once the menu opens.
    WriteMovie(QByteArray("\x00\x28\x00\x00\x00", 5));
    QMenu* file = window_->menuBar()->actions().first()->menu();
    QMenu* movie = nullptr;
    for (QAction* a : file->actions())
      if (a->text() == QStringLiteral("&Movie")) movie = a->menu();
    QVERIFY(movie != nullptr);
    emit movie->aboutToShow();
    QVERIFY(window_->CommandAction(kCommandMovieDelete)->isEnabled());
    QVERIFY(window_->CommandAction(kCommandMovieExportGif)->isEnabled());
  }

  void movieCommandsShowTheirBoxesAndChecks() {
    window_->RunCommand(kCommandMoviePlay);
    QCOMPARE(host_->boxes, std::vector<QString>{QStringLiteral("Warning|Movie not found.|E")});
    QVERIFY(!window_->CommandAction(kCommandMoviePlay)->isChecked());
    // Starts without a Yes from the host, as there is no movie yet that it would overwrite.
    window_->RunCommand(kCommandMovieRecord);
    QVERIFY(window_->CommandAction(kCommandMovieRecord)->isChecked());
    QTest::mouseClick(window_->Key(3), Qt::LeftButton);
    window_->RunCommand(kCommandMovieRecord);
    QVERIFY(!window_->CommandAction(kCommandMovieRecord)->isChecked());
    // One key click gives one five-byte record.
    QCOMPARE(QFile(QString::fromLatin1(kMovieFileName)).size(), 5);
    window_->RunCommand(kCommandMovieDelete);
    QCOMPARE(host_->questions.size(), size_t{1});
    QVERIFY(QFile::exists(QString::fromLatin1(kMovieFileName)));  // answered No
    host_->answerYes = true;
    window_->RunCommand(kCommandMovieDelete);
    QVERIFY(!QFile::exists(QString::fromLatin1(kMovieFileName)));
  }

  void menuBarHoldsTheCommands() {
    QStringList top;
    for (QAction* a : window_->menuBar()->actions()) top << a->text();
    QCOMPARE(top, QStringList({QStringLiteral("&File"), QStringLiteral("&View")}));
    QMenu* file = window_->menuBar()->actions().first()->menu();
    QStringList items;
    for (QAction* a : file->actions()) {
      if (!a->isSeparator()) items << a->text();
    }
    QCOMPARE(items, QStringList({"&Display", "&Movie", "M&emory", "&Scenario", "&Lessons",
                                 "Export stored &results...", "E&xit"}));
    QCOMPARE(window_->CommandAction(kCommandAbout)->text(), QStringLiteral("&About"));
    QVERIFY(window_->CommandAction(kCommandCopy) == nullptr);
  }

  void captionStripNamesEachKeyWithTheLabelItCarriedWhenPressed() {
    QCOMPARE(window_->height(), 500 + window_->menuBar()->height() + window_->statusBar()->height());
    int before = window_->height();
    window_->RunCommand(kCommandShowCaptions);
    QVERIFY(window_->CaptionsShown());
    QVERIFY(window_->CommandAction(kCommandShowCaptions)->isChecked());
    QCOMPARE(window_->CaptionStrip()->size(), QSize(340, kCaptionStripHeight));
    QCOMPARE(window_->height(), before + kCaptionStripHeight);
    QCOMPARE(window_->CaptionStrip()->geometry().top(), 500);  // below the face

    // The display shows SAVE over F1 as it is clicked; the screen then relabels it.
    NoteSoftKeyCaption(1, "SAVE", 2, 0);
    QTest::mouseClick(window_->Key(1), Qt::LeftButton);
    NoteSoftKeyCaption(1, "DEL", 2, 0);
    SendKey(window_.get(), Qt::Key_Return, QStringLiteral("\r"));
    SendKey(window_.get(), Qt::Key_F1, QString());
    KeyCaption shown[kKeyCaptionsShown];
    QStringList words;
    for (int i = 0, n = ShownKeyCaptions(shown); i < n; ++i)
      words << QString::fromStdString(KeyCaptionText(shown[i]));
    QCOMPARE(words, QStringList({"F1 SAVE", "ENTER", "F1 DEL"}));

    // The strip in the window and under the enlarged display shows those captions' pixels.
    window_->RunCommand(kCommandDisplay);
    QCOMPARE(window_->EnlargedDisplay()->size(), QSize(640, 480 + 2 * kCaptionStripHeight));
    window_->RefreshCaptions();
    std::vector<uint8_t> rgb(size_t(kCaptionStripWidth) * kCaptionStripHeight * 3);
    CaptionStripToRgb(1, rgb.data());
    QImage strip = window_->CaptionStrip()->grab().toImage();
    QImage enlarged = window_->EnlargedDisplay()->grab().toImage();
    int inkPixels = 0;
    for (int y = 0; y < kCaptionStripHeight; ++y) {
      for (int x = 0; x < kCaptionStripWidth; ++x) {
        const uint8_t* p = &rgb[size_t(y * kCaptionStripWidth + x) * 3];
        QRgb want = qRgb(p[0], p[1], p[2]);
        inkPixels += want == PaletteRgb(15);
        QCOMPARE(strip.pixel(10 + x, y), want);
        QCOMPARE(enlarged.pixel(2 * x + 1, 480 + 2 * y + 1), want);
      }
    }
    QVERIFY(inkPixels > 50);  // three captions' letters

    // Two seconds of the fast timer later the strip is empty again.
    for (int i = 0; i < 40; ++i) HostFastTimer();
    window_->RefreshCaptions();
    strip = window_->CaptionStrip()->grab().toImage();
    for (int x = 0; x < 340; ++x) QCOMPARE(strip.pixel(x, kCaptionStripHeight / 2), PaletteRgb(8));

    window_->RunCommand(kCommandShowCaptions);
    QVERIFY(!window_->CaptionStrip()->isVisible());
    QCOMPARE(window_->height(), before);
    QCOMPARE(window_->EnlargedDisplay()->size(), QSize(640, 480));
  }

  void pcKeysOverlayNamesThePcKeyInTheCapsCorner() {
    const std::pair<int, const char*> legends[] = {
        {0, "F12"}, {1, "F1"}, {5, "Page Up"}, {7, "Page Down"}, {10, "?"}, {12, "Return"},
        {13, "Backspace"}, {14, "Down"}, {16, "S"}};
    for (auto [key, legend] : legends) QCOMPARE(KeyButton::PcKeyLegend(key), QString(legend));
    KeyButton* pageUp = window_->Key(5);
    QImage plain = pageUp->grab().toImage();
    window_->RunCommand(kCommandShowPcKeys);
    QVERIFY(window_->CommandAction(kCommandShowPcKeys)->isChecked());
    QVERIFY(pageUp->PcKeyShown());
    QImage tagged = pageUp->grab().toImage();
    // The tag takes the top edge; the cap's own legends below it stay as they were.
    int changedTop = 0, changedBelow = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x)
        (y < 9 ? changedTop : changedBelow) += plain.pixel(x, y) != tagged.pixel(x, y);
    QVERIFY(changedTop > 20);
    QCOMPARE(changedBelow, 0);
    window_->RunCommand(kCommandShowPcKeys);
    QCOMPARE(pageUp->grab().toImage(), plain);
  }

  void developerModeAddsCopyAndTheBorder() {
    Open(true);
    // The border adds one pixel on each side: the corner moves from 10,40 to 9,39 and the size
    // grows by 2, while the page keeps its place.
    QCOMPARE(window_->Display()->geometry(), QRect(9, 39, 322, 242));
    QAction* copy = window_->CommandAction(kCommandCopy);
    QVERIFY(copy != nullptr);
    QVERIFY(window_->menuBar()->actions().contains(copy));
    QCOMPARE(copy->text(), QStringLiteral("&Copy"));

    SetVisiblePage(0);
    FillRect(0, 0, 320, 240, 12);
    // Page pixel 0,0 differs from its neighbours. In the copy it must appear at 1,1 inside the
    // border, with page pixel 1,0 at 2,1.
    SetPixel(0, 0, 10);
    window_->RepaintDisplays();
    QGuiApplication::clipboard()->clear();
    window_->RunCommand(kCommandCopy);
    QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size() / copied.devicePixelRatio(), QSize(322, 242));
    QCOMPARE(copied.pixel(1, 1), PaletteRgb(10));
    QCOMPARE(copied.pixel(2, 1), PaletteRgb(12));
    QVERIFY(copied.pixel(0, 0) != PaletteRgb(10));
  }

  void displayShowsThePageThroughThePaletteUnblurred() {
    SetVisiblePage(0);
    for (int y = 0; y < 240; ++y) {
      // A checkerboard, since any smoothing would mix the two colours of neighbouring pixels and
      // give one that is neither.
      for (int x = 0; x < 320; ++x) SetPixel(x, y, (x + y) % 2 == 0 ? 15 : 1);
    }
    window_->RepaintDisplays();
    QImage shown = window_->Display()->grab().toImage();
    QCOMPARE(shown.pixel(0, 0), PaletteRgb(15));
    QCOMPARE(shown.pixel(1, 0), PaletteRgb(1));

    window_->RunCommand(kCommandDisplay);
    QImage big = window_->EnlargedDisplay()->grab().toImage();
    QCOMPARE(big.size(), QSize(640, 480));
    // Halving the coordinates gives the page pixel: 3,1 falls on 1,0 and shows colour 1, while
    // 300,201 falls on 150,100, whose even sum means colour 15.
    for (QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 0), QPoint(3, 1), QPoint(300, 201)}) {
      int cell = (p.x() / 2 + p.y() / 2) % 2 == 0 ? 15 : 1;
      QCOMPARE(big.pixel(p), PaletteRgb(cell));
    }

    // With no page visible the display is black, whatever the pages still hold.
    SetVisiblePage(-1);
    window_->RepaintDisplays();
    QCOMPARE(window_->Display()->grab().toImage().pixel(5, 5), qRgb(0, 0, 0));
  }

  void displayCommandOpensAndClosesTheEnlargedDisplay() {
    window_->RunCommand(kCommandDisplay);
    QVERIFY(window_->EnlargedDisplayOpen());
    QCOMPARE(window_->EnlargedDisplay()->windowTitle(), QStringLiteral("Demo Display"));
    QCOMPARE(window_->EnlargedDisplay()->size(), QSize(640, 480));
    // At the desktop's corner, the main window right beside it at the top edge.
    QRect desk = window_->screen()->availableGeometry();
    QRect enlarged = window_->EnlargedDisplay()->frameGeometry();
    QCOMPARE(enlarged.topLeft(), desk.topLeft());
    QCOMPARE(window_->frameGeometry().topLeft(), QPoint(enlarged.right() + 1, desk.top()));
    QVERIFY(desk.contains(window_->frameGeometry()));
    QPoint moved = window_->pos();
    window_->RunCommand(kCommandDisplay);
    QVERIFY(!window_->EnlargedDisplayOpen());
    QCOMPARE(window_->pos(), moved);
    window_->RunCommand(kCommandDisplay);
    QVERIFY(window_->EnlargedDisplayOpen());
  }

  // A window manager gives the enlarged display the keyboard when it opens: the PC keys
  // press the front-panel keys there too, held ones with the same repeat.
  void pcKeysWorkWhileTheEnlargedDisplayHasTheKeyboard() {
    window_->RunCommand(kCommandDisplay);
    QWidget* enlarged = window_->EnlargedDisplay();
    QVERIFY(window_->EnlargedDisplayOpen());
    SendKey(enlarged, Qt::Key_Down, QString());
    SendKey(enlarged, Qt::Key_8, QStringLiteral("8"));
    QCOMPARE(DrainKeys(), (std::vector<int>{14, 10}));
    // The events go to the enlarged display, but the key state is read from the main window's key
    // 12. The marked pair in between must not split the hold into two presses.
    SendKeyEvent(enlarged, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"), false, 100);
    SendKeyEvent(enlarged, QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"), true, 125);
    SendKeyEvent(enlarged, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"), true, 125);
    QVERIFY(window_->Key(12)->PressedState() != 0);
    SendKeyEvent(enlarged, QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"), false, 150);
    QCOMPARE(window_->Key(12)->PressedState(), 0);
    QCOMPARE(DrainKeys(), std::vector<int>{12});
  }

  void aboutAndExit() {
    window_->RunCommand(kCommandAbout);
    QCOMPARE(host_->boxes.size(), size_t{1});
    // Undoes the joining in RecordingHost::Inform: part 0 is the title and part 1 the text.
    QStringList parts = host_->boxes[0].split('|');
    QCOMPARE(parts[0], QStringLiteral("About"));
    QVERIFY(parts[1].startsWith(
        QStringLiteral("TRELAN\n\nFault Locator Bridge\n\nDemo program\n\nVersion: 0.01\n\n")));

    // The timers run first, so that finding them inactive after Exit proves that Exit stopped
    // them.
    host_->StartTimers();
    QVERIFY(!host_->QuitRequested());
    window_->RunCommand(kCommandExit);
    QVERIFY(host_->QuitRequested());
    QVERIFY(!host_->TimersActive());
    QVERIFY(!window_->isVisible());
  }

  void memoryMenuAndTheWriteAtExit() {
    QMenu* file = window_->menuBar()->actions().first()->menu();
    QMenu* memory = nullptr;
    for (QAction* a : file->actions())
      if (a->text() == QStringLiteral("M&emory")) memory = a->menu();
    QVERIFY(memory != nullptr);
    QStringList items;
    for (QAction* a : memory->actions()) items << a->text();
    QCOMPARE(items, QStringList({"&Open...", "&Save as...", "Start from &factory defaults"}));

    std::string path = (dir_->path() + QStringLiteral("/exit.mem")).toStdString();
    OpenMemoryFileAtStart(path);
    uint16_t word = 4242;
    WriteNvWords(500, &word, 1);
    window_->RunCommand(kCommandExit);
    QVERIFY(!window_->isVisible());
    std::vector<uint16_t> words;
    std::string why;
    QCOMPARE(ReadMemoryFile(path, &words, &why), MemoryRead::Loaded);
    QCOMPARE(words[500], uint16_t{4242});
  }

  // Exit with the instrument on switches it off as POWER does: what its power-off stores (the
  // working setup, the calibration block) reaches the file.
  void exitStoresWhatThePowerOffStoresBeforeTheFileIsWritten() {
    std::string path = (dir_->path() + QStringLiteral("/on.mem")).toStdString();
    OpenMemoryFileAtStart(path);
    SetPowerOffStore([] {
      uint16_t stored = 777;
      WriteNvWords(600, &stored, 1);
      return true;
    });
    window_->RunCommand(kCommandExit);
    QVERIFY(!window_->isVisible());
    std::vector<uint16_t> words;
    std::string why;
    QCOMPARE(ReadMemoryFile(path, &words, &why), MemoryRead::Loaded);
    QCOMPARE(words[600], uint16_t{777});
  }

  // A memory file another program holds is offered read-only: Yes reads it and never writes
  // it, No leaves it alone and starts from factory defaults.
  void aFileInUseIsOfferedReadOnly() {
    const QString path = dir_->path() + QStringLiteral("/held.mem");
    std::vector<uint16_t> words(kNvWordCount, 5);
    std::string why;
    QVERIFY(WriteMemoryFile(path.toStdString(), words.data(), &why));
    QFile held(path);
    QVERIFY(held.open(QIODevice::ReadOnly));
    QVERIFY(LockDescriptor(held.handle()));  // as another program would hold it
    QFileInfo before(path);
    host_->answerYes = false;
    QCOMPARE(OpenMemoryFileAtStart(path.toStdString(), true), MemoryOpen::InUse);
    QVERIFY(!MemoryFileInUse());
    QVERIFY(host_->questions.back().contains(QStringLiteral("Open it read-only?")));
    host_->answerYes = true;
    QCOMPARE(OpenMemoryFileAtStart(path.toStdString(), true), MemoryOpen::ReadOnly);
    QVERIFY(MemoryFileReadOnly());
    QCOMPARE(ReadNvWord(100), uint16_t{5});
    uint16_t changed = 9;
    WriteNvWords(100, &changed, 1);
    QVERIFY(SaveMemoryFile());
    window_->RunCommand(kCommandExit);
    QFileInfo after(path);
    QCOMPARE(after.lastModified(), before.lastModified());
    std::vector<uint16_t> inFile;
    QCOMPARE(ReadMemoryFile(path.toStdString(), &inFile, &why), MemoryRead::Loaded);
    QCOMPARE(inFile, words);
  }

  void exitAsksWhenTheMemoryFileCannotBeWritten() {
    QFile plain(dir_->path() + QStringLiteral("/plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A path below a regular file cannot be created by any user, root included, so the write fails
    // wherever the test runs.
    OpenMemoryFileAtStart((plain.fileName() + QStringLiteral("/m.mem")).toStdString());
    host_->StartTimers();
    host_->answerYes = false;
    window_->RunCommand(kCommandExit);
    QVERIFY(window_->isVisible());  // No: the program goes on with its memory
    QVERIFY(!host_->QuitRequested());
    QVERIFY(host_->questions.back().contains(QStringLiteral("could not be written")));
    // Yes means leaving although the words are not saved, so the second Exit goes through with the
    // file still unwritable.
    host_->answerYes = true;
    window_->RunCommand(kCommandExit);
    QVERIFY(host_->QuitRequested());
  }

  // The title names the memory file in use; each change is confirmed in the status bar.
  void theTitleNamesTheMemoryFileAndTheStatusBarConfirms() {
    QStatusBar* status = window_->statusBar();
    QCOMPARE(window_->centralWidget()->size(), QSize(340, 500));  // the face keeps its size
    const QString first = dir_->path() + QStringLiteral("/first.mem");
    const QString second = dir_->path() + QStringLiteral("/second.mem");
    OpenMemoryFileAtStart(first.toStdString());
    QCOMPARE(window_->windowTitle(), QStringLiteral("first.mem - TRELAN  Demo"));
    QCOMPARE(status->currentMessage(), QStringLiteral("Memory kept in the new file '%1'").arg(first));
    QVERIFY(window_->SaveMemoryAs(second));
    QCOMPARE(window_->windowTitle(), QStringLiteral("second.mem - TRELAN  Demo"));
    QCOMPARE(status->currentMessage(), QStringLiteral("Memory saved to '%1'").arg(second));
    window_->OpenMemory(first);  // the instrument is off: at once
    QCOMPARE(window_->windowTitle(), QStringLiteral("first.mem - TRELAN  Demo"));
    QCOMPARE(status->currentMessage(), QStringLiteral("Memory read from '%1'").arg(first));
    // A refused file: an error box, and neither the title nor the status bar claims it.
    status->clearMessage();
    window_->OpenMemory(dir_->path());
    QCOMPARE(window_->windowTitle(), QStringLiteral("first.mem - TRELAN  Demo"));
    QVERIFY(status->currentMessage().isEmpty());
    QVERIFY(host_->boxes.back().endsWith(QStringLiteral("|E")));
    host_->answerYes = true;
    window_->RunCommand(kCommandMemoryDefaults);
    QCOMPARE(window_->windowTitle(), QStringLiteral("TRELAN  Demo"));
    QVERIFY(status->currentMessage().startsWith(QStringLiteral("Factory defaults")));
  }

  // File > Scenario: the examples are the shipped lessons; a scenario names itself in the
  // title and shows its notes; a refused file keeps the scenario in use; Demo readings ends it.
  void scenarioMenuSwitchesThePlant() {
    QMenu* file = window_->menuBar()->actions().first()->menu();
    QMenu* scenario = nullptr;
    for (QAction* a : file->actions()) {
      if (a->text() == QStringLiteral("&Scenario")) scenario = a->menu();
    }
    QVERIFY(scenario != nullptr);
    QStringList examples;
    for (QAction* a : scenario->actions()) {
      if (a->menu() != nullptr) {
        // Each example is shown behind its own keyboard letter: "&1 healthy".
        for (QAction* e : a->menu()->actions()) {
          examples << (e->text().startsWith('&') ? e->text().mid(3) : e->text());
        }
      }
    }
    QVERIFY(examples.contains(QStringLiteral("wet-splice-murray")));
    const QString lesson = FrontPanelWindow::ExamplesFolder() +
                           QStringLiteral("/wet-splice-murray.toml");
    QVERIFY(window_->OpenScenario(lesson));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Wet splice on wire a - TRELAN  Demo"));
    QVERIFY(host_->boxes.back().startsWith(QStringLiteral("Wet splice on wire a|Wire a leaks")));
    QVERIFY(ActiveCableScenario() != nullptr);
    QFile bad(dir_->path() + QStringLiteral("/bad.toml"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("[cable]\nlength_m = 100\n[[fault]]\nat_m = 200\n");
    bad.close();
    QVERIFY(!window_->OpenScenario(bad.fileName()));
    QVERIFY(host_->boxes.back().contains(QStringLiteral("bad.toml:4: fault[1].at_m: beyond")));
    QVERIFY(host_->boxes.back().endsWith(QStringLiteral("|E")));
    QCOMPARE(QString::fromUtf8(ActiveCableScenario()->title), QStringLiteral("Wet splice on wire a"));
    window_->RunCommand(kCommandScenarioNone);
    QVERIFY(ActiveCableScenario() == nullptr);
    QCOMPARE(window_->windowTitle(), QStringLiteral("TRELAN  Demo"));
  }

  // One size for each kind of legend on every key, whole on its cap at every face the window
  // draws; on a face too small for them the secondary legends go first.
  void keyLegendsScaleWithTheFaceAndStayWhole() {
    // Captions without a secondary legend, and ones whose secondary legend is amber.
    const int words[] = {0, 12}, paged[] = {5, 7};
    const double smallest = SmallestLegibleFaceScale(1.0);
    for (double scale : {1.0, 0.9, smallest}) {
      window_->ApplyFaceScale(scale);
      int wordHeight = -1;
      for (int k = 0; k < 17; ++k) {
        KeyButton* key = window_->Key(k);
        LegendPixels legends = LegendPixelsOfKey(key);
        const QString what = QStringLiteral("key %1 at %2").arg(k).arg(scale);
        QVERIFY2(!legends.white.isEmpty(), qPrintable(what));
        QVERIFY2(!legends.touchEdge, qPrintable(what));
        bool numeric = QByteArray(kFrontPanelKeys[k].subLabel).size() > 0 &&
                       kFrontPanelKeys[k].subLabel[0] >= '0' && kFrontPanelKeys[k].subLabel[0] <= '9';
        QVERIFY2(numeric == !legends.amber.isEmpty(), qPrintable(what));
        for (int w : words)
          if (w == k) wordHeight = wordHeight < 0 ? legends.white.height() : wordHeight;
        for (int w : {words[0], words[1], paged[0], paged[1]}) {
          if (w != k) continue;
          QVERIFY2(std::abs(legends.white.height() - wordHeight) <= 1,
                   qPrintable(what + QStringLiteral(": %1 high, not %2")
                                         .arg(legends.white.height())
                                         .arg(wordHeight)));
        }
      }
    }
    // Smaller than the window draws it: no secondary legend, every caption still whole.
    window_->ApplyFaceScale(smallest * 0.8);
    for (int k = 0; k < 17; ++k) {
      LegendPixels legends = LegendPixelsOfKey(window_->Key(k));
      QVERIFY2(legends.amber.isEmpty(), qPrintable(QString::number(k)));
      QVERIFY2(!legends.white.isEmpty() && !legends.touchEdge, qPrintable(QString::number(k)));
    }
  }

  void factoryDefaultsAskFirst() {
    uint16_t word = 7;
    WriteNvWords(3, &word, 1);
    host_->answerYes = false;
    window_->RunCommand(kCommandMemoryDefaults);
    // After a No the word keeps its value; only the Yes below sets it to 0. Each of the two
    // commands asks once.
    QCOMPARE(ReadNvWord(3), 7);
    host_->answerYes = true;
    window_->RunCommand(kCommandMemoryDefaults);
    QCOMPARE(ReadNvWord(3), 0);
    QCOMPARE(host_->questions.size(), size_t{2});
  }

  // The conversion gets the memory as it stands (here: a memory file's words), in a file of
  // its own that is gone when it is done.
  void exportHandsTheMemoryToTheConversion() {
    QString keep = dir_->path() + QStringLiteral("/handed.mem");
    QString program = dir_->path() + QStringLiteral("/convert.sh");
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "echo \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
                 "while [ $# -gt 0 ]; do\n"
                 "  if [ \"$1\" = --memory ]; then cp \"$2\" \"$(dirname \"$0\")/handed.mem\"; "
                 "echo \"$2\" > \"$(dirname \"$0\")/snapshot\"; fi\n"
                 "  shift\n"
                 "done\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    WriteMovie(QByteArray("\x00\x0a\x00\x00\x00", 5));
    std::vector<uint16_t> words(kNvWordCount);
    for (int i = 0; i < kNvWordCount; ++i) words[i] = uint16_t(i * 7 + 3);
    WriteNvWords(0, words.data(), kNvWordCount);

    window_->SetExportProgram(program);
    QSignalSpy finished(window_.get(), &FrontPanelWindow::ExportFinished);
    QVERIFY(window_->ExportMovieGif(dir_->path() + QStringLiteral("/m.gif"), 3));
    QVERIFY(finished.wait(20000));
    std::vector<uint16_t> handed;
    std::string why;
    QCOMPARE(ReadMemoryFile(keep.toStdString(), &handed, &why), MemoryRead::Loaded);
    QVERIFY(handed == words);
    QFile snapshot(dir_->path() + QStringLiteral("/snapshot"));
    QVERIFY(snapshot.open(QIODevice::ReadOnly));
    QVERIFY(!QFile::exists(QString::fromUtf8(snapshot.readAll()).trimmed()));
    QVERIFY(!MemoryFileInUse());
  }

  void exportAsGifConvertsTheMovieAndTellsTheOutcome() {
    window_->SetExportProgram(QStringLiteral(TRELAN_DEMO_EXE));
    QString gif = dir_->path() + QStringLiteral("/movie.gif");
    QSignalSpy finished(window_.get(), &FrontPanelWindow::ExportFinished);
    // A movie the conversion refuses: its own message in an error box.
    WriteMovie(QByteArray("\x00\x0a\x00", 3));
    QVERIFY(window_->ExportMovieGif(gif, 2));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QVERIFY2(host_->boxes.back().contains(QStringLiteral("TRELANmv.dat: not a whole key movie")),
             qPrintable(host_->boxes.back()));
    QVERIFY(host_->boxes.back().endsWith(QStringLiteral("|E")));
    QVERIFY(!QFile::exists(gif));

    WriteMovie(QByteArray("\x00\x0a\x00\x00\x00\x0c\x28\x00\x00\x00", 10));  // POWER, ENTER
    QVERIFY(window_->ExportMovieGif(gif, 2));
    QVERIFY(!window_->CommandAction(kCommandMovieExportGif)->isEnabled());  // one at a time
    QVERIFY(!window_->ExportMovieGif(gif, 2));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    QVERIFY(host_->boxes.back().startsWith(QStringLiteral("Export as GIF|The movie is exported")));
    QVERIFY(window_->CommandAction(kCommandMovieExportGif)->isEnabled());
    QFile written(gif);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.read(6), QByteArray("GIF89a"));
  }

  void exportStoredResultsWritesTheReportAndTellsTheOutcome() {
    window_->SetExportProgram(QStringLiteral(TRELAN_DEMO_EXE));
    QSignalSpy finished(window_.get(), &FrontPanelWindow::ExportFinished);
    // A folder that does not exist: the report's own reason in an error box.
    QString lost = dir_->path() + QStringLiteral("/no/such/folder/r.html");
    QVERIFY(window_->ExportStoredResults(lost));
    QVERIFY(!window_->CommandAction(kCommandExportResults)->isEnabled());  // one at a time
    QVERIFY(!window_->ExportStoredResults(lost));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QVERIFY2(host_->boxes.back().contains(QStringLiteral("cannot write")),
             qPrintable(host_->boxes.back()));
    QVERIFY(host_->boxes.back().endsWith(QStringLiteral("|E")));
    QVERIFY(window_->CommandAction(kCommandExportResults)->isEnabled());
    // The words of a fresh instrument: an empty store, which the report says.
    QString report = dir_->path() + QStringLiteral("/results.html");
    QVERIFY(window_->ExportStoredResults(report));
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    QVERIFY2(host_->boxes.back().startsWith(
                 QStringLiteral("Export stored results|The stored results are exported")),
             qPrintable(host_->boxes.back()));
    QFile written(report);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("holds no stored results"));
    QVERIFY(!MemoryFileInUse());
  }
};

int main(int argc, char** argv) {
  // One 1280 x 1024 screen with window frames: room for the enlarged display beside the face.
  QTemporaryDir dir;
  const QString config = dir.path() + QStringLiteral("/screens.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(R"({"windowFrameMargins": true, "screens": [{"name": "wide", "x": 0, "y": 0,
      "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  QApplication app(argc, argv);
  FrontPanelWindowTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "front_panel_window_test.moc"
