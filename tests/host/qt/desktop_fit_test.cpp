// The windows on small desktops and at large scale factors (1280 x 1024 and 1366 x 768 at
// scale factor 2, 800 x 600 and 640 x 480): the main window fits with its face drawn smaller
// where it must, its key legends whole and readable, and the enlarged display beside it,
// never over it, also when it is mapped before its keys and display are added. Each desktop
// runs in a process of its own.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/program_state.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/qt/display_view.h"
#include "host/qt/front_panel_artwork.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/key_button.h"
#include "host/qt/qt_host.h"
#include "legend_pixels.h"
#include "window_outline.h"

namespace {

struct Desktop {
  int width, height;
  int scaleFactor;
};

constexpr Desktop kDesktops[] = {{1280, 1024, 2}, {1366, 768, 2}, {800, 600, 1}, {640, 480, 1}};

Desktop g_desktop;

QString Describe(const QWidget* w) {
  QRect f = w->frameGeometry();
  return QStringLiteral("%1,%2 %3x%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
}

}  // namespace

class DesktopFitTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FrontPanelWindow> window_;
  std::unique_ptr<QtHost> host_;

  static void ExpectOnDesktop(const QWidget* w, const char* what) {
    QRect desk = w->screen()->availableGeometry();
    QVERIFY2(desk.contains(w->frameGeometry()),
             qPrintable(QString("%1 at %2 on %3x%4")
                            .arg(what)
                            .arg(Describe(w))
                            .arg(desk.width())
                            .arg(desk.height())));
  }

 private slots:
  void init() {
    ResetProgramState();
    // As the program opens it: mapped first, its keys and display added after.
    window_ = std::make_unique<FrontPanelWindow>(false, FrontPanelWindow::Build::PanelAfterShow);
    host_ = std::make_unique<QtHost>(*window_);
    SetHost(host_.get());
    window_->ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    SetHost(nullptr);
    host_.reset();
    window_.reset();
  }

  void theDesktopIsTheOneAsked() {
    QSize logical(g_desktop.width / g_desktop.scaleFactor, g_desktop.height / g_desktop.scaleFactor);
    QCOMPARE(window_->screen()->geometry().size(), logical);
    QCOMPARE(window_->screen()->devicePixelRatio(), double(g_desktop.scaleFactor));
  }

  void theMainWindowFitsWithItsFaceDrawnSmallerWhereItMust() {
    ExpectOnDesktop(window_.get(), "main window");
    double s = window_->FaceScale();
    QVERIFY(s <= 1.0);
    if (g_desktop.height / g_desktop.scaleFactor < 600) QVERIFY(s < 1.0);
    // The keys and the display keep their places on the face.
    QCOMPARE(window_->Key(16)->geometry().right(), qRound(308 * s) - 1);
    QCOMPARE(window_->Display()->geometry(), QRect(qRound(10 * s), qRound(40 * s),
                                                   qRound(330 * s) - qRound(10 * s),
                                                   qRound(280 * s) - qRound(40 * s)));
    SetVisiblePage(0);
    FillRect(0, 0, 320, 240, 12);
    SetPixel(319, 239, 10);
    window_->RepaintDisplays();
    QImage shown = window_->Display()->grab().toImage();
    QCOMPARE(shown.pixel(shown.width() - 1, shown.height() - 1), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(0, 0), qRgb(0, 255, 0));
  }

  // The face drawn smaller before the keys and the display are on it: they come at its scale,
  // and the window is the one built whole before it was shown.
  void aWindowMappedFirstFitsAsTheWholeWindow() {
    FrontPanelWindow whole(false);
    whole.ShowCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&whole));
    QCOMPARE(window_->FaceScale(), whole.FaceScale());
    QCOMPARE(window_->frameGeometry(), whole.frameGeometry());
    QCOMPARE(WindowOutline(window_.get()), WindowOutline(&whole));
    QCOMPARE(window_->grab().toImage(), whole.grab().toImage());
  }

  // Every key shows its legends whole, the amber numeric ones included: as wide for their
  // height as on a large face, not cut; the word captions all come out one height.
  void theKeyLegendsAreWholeAtTheFacesSize() {
    int wordHeight = -1;
    for (int k = 0; k < kFrontPanelKeyCount; ++k) {
      LegendPixels legends = LegendPixelsOfKey(window_->Key(k));
      const FrontPanelKey& key = kFrontPanelKeys[k];
      if (key.subLabel[0] == 0) {
        QImage large(key.width * 8, key.height * 8, QImage::Format_RGB32);
        large.fill(Qt::black);
        large.setDevicePixelRatio(8);
        QPainter painter(&large);
        PaintKeyCap(painter, QRectF(0, 0, key.width, key.height), key, false, 1.0);
        painter.end();
        QRect whole = LegendPixelsOf(large).white;
        double want = double(whole.width()) / whole.height();
        double got = double(legends.white.width()) / legends.white.height();
        QVERIFY2(got > want * 0.8, qPrintable(QStringLiteral("key %1: %2 wide for its height, not %3")
                                                   .arg(k).arg(got).arg(want)));
      }
      const QString what = QStringLiteral("key %1 at face scale %2").arg(k).arg(window_->FaceScale());
      QVERIFY2(!legends.white.isEmpty() && !legends.touchEdge, qPrintable(what));
      const char* sub = kFrontPanelKeys[k].subLabel;
      QVERIFY2((sub[0] >= '0' && sub[0] <= '9') == !legends.amber.isEmpty(), qPrintable(what));
      if (k == 0 || k == 5 || k == 7 || k == 12) {  // POWER, PG UP, PG DN, ENTER
        if (wordHeight < 0) wordHeight = legends.white.height();
        QVERIFY2(std::abs(legends.white.height() - wordHeight) <= 1,
                 qPrintable(what + QStringLiteral(": %1 high, POWER %2")
                                       .arg(legends.white.height())
                                       .arg(wordHeight)));
      }
    }
  }

  void theEnlargedDisplayOpensBesideTheMainWindow() {
    window_->RunCommand(kCommandDisplay);
    QVERIFY(window_->EnlargedDisplayOpen());
    QTest::qWait(50);
    ExpectOnDesktop(window_->EnlargedDisplay(), "enlarged display");
    ExpectOnDesktop(window_.get(), "main window");
    QVERIFY2(!window_->EnlargedDisplay()->frameGeometry().intersects(window_->frameGeometry()),
             qPrintable(Describe(window_->EnlargedDisplay()) + " over " + Describe(window_.get())));
    // Whole device pixels per display pixel, 4:3 as the page.
    QSize client = window_->EnlargedDisplay()->size();
    QCOMPARE(client.width() * 3, client.height() * 4);
    QCOMPARE(client.width() * g_desktop.scaleFactor % 320, 0);
    window_->RunCommand(kCommandDisplay);
    QVERIFY(!window_->EnlargedDisplayOpen());
    ExpectOnDesktop(window_.get(), "main window after closing the display");
  }
};

int main(int argc, char** argv) {
  const char* asked = std::getenv("TRELAN_FIT_DESKTOP");
  if (asked == nullptr) {
    // Each desktop in a run of this program of its own.
    int failed = 0;
    for (int i = 0; i < int(std::size(kDesktops)); ++i) {
      std::string command = "TRELAN_FIT_DESKTOP=" + std::to_string(i) + " '" + argv[0] + "'";
      for (int a = 1; a < argc; ++a) command += std::string(" '") + argv[a] + "'";
      if (std::system(command.c_str()) != 0) failed = 1;
    }
    return failed;
  }
  g_desktop = kDesktops[std::atoi(asked)];
  std::printf("desktop %d x %d at scale factor %d\n", g_desktop.width, g_desktop.height,
              g_desktop.scaleFactor);
  QTemporaryDir dir;
  const QString config = dir.path() + QStringLiteral("/screens.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "small",
      "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,
      "dpr": 1}]})")
                 .arg(g_desktop.width)
                 .arg(g_desktop.height)
                 .toUtf8());
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  qputenv("QT_SCALE_FACTOR", QByteArray::number(g_desktop.scaleFactor));
  QApplication app(argc, argv);
  DesktopFitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "desktop_fit_test.moc"
