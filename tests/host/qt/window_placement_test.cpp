// Where the windows go on desktops of many sizes and scale factors: the face's fitting scale
// and the enlarged display beside the main window, never over it, in whole device pixels.
#include "host/qt/window_placement.h"

#include <QTest>
#include <cmath>

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void theFaceShrinksOnlyToFitAndNotBelowItsSmallest() {
    const WindowFrame frame{8, 32};
    struct Case {
      QRect desk;
      double smallest, want;
    };
    const Case cases[] = {
        {QRect(0, 0, 1920, 1080), 0.4, 1.0},
        {QRect(0, 0, 800, 600), 0.4, 1.0},
        {QRect(0, 0, 800, 560), 0.4, (560 - 32 - 50) / 500.0},  // a panel takes 40 pixels
        {QRect(0, 0, 683, 384), 0.4, (384 - 32 - 50) / 500.0},  // 1366 x 768 at scale factor 2
        {QRect(0, 0, 300, 900), 0.4, (300 - 8) / 340.0},        // narrow
        {QRect(0, 0, 320, 240), 0.4, 0.4},                       // too small: the smallest
    };
    for (const Case& c : cases) {
      double got = FittingFaceScale(c.desk, frame, 50, c.smallest);
      QVERIFY2(std::abs(got - c.want) < 1e-9,
               qPrintable(QStringLiteral("%1x%2: %3, want %4")
                              .arg(c.desk.width())
                              .arg(c.desk.height())
                              .arg(got)
                              .arg(c.want)));
    }
  }

  void theEnlargedDisplaySitsBesideTheMainWindowInWholeDevicePixels() {
    const WindowFrame frame{8, 32};
    struct Case {
      QRect desk;
      QSize main;  // the main window's outer size
      double dpr;
      QSize want;  // the enlarged display's client size
    };
    const Case cases[] = {
        {QRect(0, 0, 1920, 1080), QSize(348, 586), 1, QSize(640, 480)},
        {QRect(0, 0, 1366, 768), QSize(348, 586), 1, QSize(640, 480)},
        {QRect(0, 0, 800, 600), QSize(348, 586), 1, QSize(320, 240)},
        {QRect(0, 0, 1024, 768), QSize(348, 586), 1, QSize(640, 480)},
        {QRect(0, 0, 683, 384), QSize(219, 384), 2, QSize(320, 240)},
        {QRect(0, 0, 640, 512), QSize(318, 512), 2, QSize(160, 120)},
        {QRect(0, 0, 960, 540), QSize(250, 540), 2, QSize(640, 480)},
        {QRect(0, 0, 850, 540), QSize(250, 540), 2, QSize(480, 360)},
        {QRect(0, 0, 1280, 720), QSize(300, 700), 1.5, QSize(640, 480)},
        {QRect(0, 0, 900, 700), QSize(300, 700), 1.5, QSize(427, 320)},
        {QRect(100, 50, 1100, 600), QSize(348, 586), 1, QSize(640, 480)},  // a panel on the left
    };
    for (const Case& c : cases) {
      const QString name = QStringLiteral("%1x%2 at %3").arg(c.desk.width()).arg(c.desk.height()).arg(c.dpr);
      EnlargedPlacement place = PlaceEnlargedDisplay(c.desk, frame, c.main, c.dpr);
      QVERIFY2(place.client == c.want,
               qPrintable(name + QStringLiteral(": %1x%2").arg(place.client.width()).arg(place.client.height())));
      QRect display(place.displayAt, place.client + QSize(frame.width, frame.height));
      QRect main(place.mainAt, c.main);
      QVERIFY2(!display.intersects(main), qPrintable(name));
      QVERIFY2(c.desk.contains(display) && c.desk.contains(main), qPrintable(name));
      QCOMPARE(display.topLeft(), c.desk.topLeft());
      QCOMPARE(main.top(), c.desk.top());
    }
    // No room beside it even for one device pixel per display pixel: that size, and the main
    // window still beside it, not under it.
    EnlargedPlacement tight = PlaceEnlargedDisplay(QRect(0, 0, 600, 600), frame, QSize(348, 586), 1);
    QCOMPARE(tight.client, QSize(320, 240));
    QCOMPARE(tight.mainAt, QPoint(328, 0));
  }
};

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
