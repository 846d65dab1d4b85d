// The windows on a small desktop: a 1280 x 1024 screen at scale factor 2 (640 x 512 logical
// pixels) holds the main window, the enlarged display and the main window after closing it.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "host/device_host.h"
#include "host/program_state.h"
#include "host/qt/display_view.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/key_button.h"
#include "host/qt/qt_host.h"

// Puts the front-panel window on an emulated desktop of 640 x 512 logical pixels and checks that
// its windows stay wholly inside it. main writes the screen description and sets the platform
// variables before the application object exists, then QTest runs the slots, each between init and
// cleanup, which build and drop a fresh window and host. The slots first confirm the emulated
// desktop, then the shrunken face, then the opening and closing of the enlarged display.
class DesktopFitTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FrontPanelWindow> window_;
  std::unique_ptr<QtHost> host_;

  static void ExpectOnDesktop(const QWidget* w, const char* what) {
    QRect desk = w->screen()->availableGeometry();
    QVERIFY2(desk.contains(w->frameGeometry()),
             qPrintable(QString("%1 at %2,%3 %4x%5 on %6x%7")
                            .arg(what)
                            .arg(w->frameGeometry().x())
                            .arg(w->frameGeometry().y())
                            .arg(w->frameGeometry().width())
                            .arg(w->frameGeometry().height())
                            .arg(desk.width())
                            .arg(desk.height())));
  }

 private slots:
  void init() {
    ResetProgramState();
    window_ = std::make_unique<FrontPanelWindow>(false);
    host_ = std::make_unique<QtHost>(*window_);
    SetHost(host_.get());
    window_->ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    // The host is unregistered before it is destroyed, and destroyed before the window it was
    // built on.
    SetHost(nullptr);
    host_.reset();
    window_.reset();
  }

  void theDesktopIsTheSmallOne() {
    QCOMPARE(window_->screen()->geometry().size(), QSize(640, 512));
    QCOMPARE(window_->screen()->devicePixelRatio(), 2.0);
  }

  void theMainWindowFitsWithItsFaceDrawnSmaller() {
    ExpectOnDesktop(window_.get(), "main window");
    QVERIFY(window_->FaceScale() < 1.0);
    // The keys and the display keep their places on the face.
    double s = window_->FaceScale();
    // QRect::right() is the last column inside the key, hence the 1 taken off the scaled edge at
    // 308.
    QCOMPARE(window_->Key(16)->geometry().right(), qRound(308 * s) - 1);
    // Both edges are rounded and then subtracted, not the width itself: at a scale of 0.78 the
    // edges 8 and 257 give 249, where rounding 320 * 0.78 would give 250.
    QCOMPARE(window_->Display()->geometry(), QRect(qRound(10 * s), qRound(40 * s),
                                                   qRound(330 * s) - qRound(10 * s),
                                                   qRound(280 * s) - qRound(40 * s)));
    SetVisiblePage(0);
    FillRect(0, 0, 320, 240, 12);
    // The page's last pixel gets its own colour, so the grab shows that shrinking drops neither
    // the last column nor the last row.
    SetPixel(319, 239, 10);
    window_->RepaintDisplays();
    QImage shown = window_->Display()->grab().toImage();
    QCOMPARE(shown.pixel(shown.width() - 1, shown.height() - 1), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(0, 0), qRgb(0, 255, 0));
  }

  void theEnlargedDisplayAndTheMainWindowStayOnTheDesktop() {
    window_->RunCommand(kCommandDisplay);
    QVERIFY(window_->EnlargedDisplayOpen());
    QTest::qWait(50);
    ExpectOnDesktop(window_->EnlargedDisplay(), "enlarged display");
    ExpectOnDesktop(window_.get(), "main window");
    // Whole device pixels per display pixel, 4:3 as the page.
    QSize client = window_->EnlargedDisplay()->size();
    QCOMPARE(client.width() * 3, client.height() * 4);
    QCOMPARE(int(client.width() * 2) % 320, 0);
    window_->RunCommand(kCommandDisplay);
    QVERIFY(!window_->EnlargedDisplayOpen());
    ExpectOnDesktop(window_.get(), "main window after closing the display");
  }
};

int main(int argc, char** argv) {
  // One 1280 x 1024 screen, with window frames, at scale factor 2.
  QTemporaryDir dir;
  const QString config = dir.path() + QStringLiteral("/screens.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
      "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  file.close();
  // Qt reads both variables while QApplication is constructed, so they are set before it. The
  // screen itself has dpr 1; the factor 2 comes from QT_SCALE_FACTOR alone.
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  DesktopFitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "desktop_fit_test.moc"
