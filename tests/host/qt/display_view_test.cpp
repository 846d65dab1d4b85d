// The page image behind the display views: after each update it shows, within the part
// asked for, every cell through the palette, and outside it what it showed before.
#include "host/qt/display_view.h"

#include <QTest>
#include <vector>

#include "host/device_services.h"

class DisplayViewTest : public QObject {
  Q_OBJECT

 private:
  static QRgb Colour(uint32_t cell) {
    const Rgb& c = kPalette[cell & 15];
    return qRgb(c.r, c.g, c.b);
  }
  // The pixel-by-pixel rule: every cell of the part, cut to the page, through the palette.
  static void TurnPart(QImage& image, const std::vector<uint32_t>& cells, const QRect& part) {
    QRect cut = part.intersected(QRect(0, 0, kScreenWidth, kScreenHeight));
    for (int y = cut.top(); y <= cut.bottom(); ++y)
      for (int x = cut.left(); x <= cut.right(); ++x)
        image.setPixel(x, y, Colour(cells[y * kScreenWidth + x]));
  }
  static QString FirstDifference(const QImage& got, const QImage& want) {
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (got.pixel(x, y) != want.pixel(x, y))
          return QStringLiteral("%1,%2: %3 for %4")
              .arg(x)
              .arg(y)
              .arg(got.pixel(x, y), 0, 16)
              .arg(want.pixel(x, y), 0, 16);
    return {};
  }

 private slots:
  void theImageShowsTheCellsOfEachPartAsked() {
    std::vector<uint32_t> cells(kScreenWidth * kScreenHeight);
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) cells[i] = (i * 7 + i / 320 * 3) % 16;
    PageImage page;
    page.image = QImage(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    page.image.fill(qRgb(1, 2, 3));  // no palette colour
    QImage want = page.image.copy();
    ShowPageCells(page, cells.data(), QRect(5, 5, 2, 2));
    TurnPart(want, cells, QRect(5, 5, 2, 2));
    QCOMPARE(FirstDifference(page.image, want), QString());
    ShowPageCells(page, cells.data(), QRect(0, 0, kScreenWidth, kScreenHeight));
    TurnPart(want, cells, QRect(0, 0, kScreenWidth, kScreenHeight));
    QCOMPARE(FirstDifference(page.image, want), QString());

    // Each step changes the cells of `changed` and of `also` to a colour, then asks for `part`.
    struct Step {
      QRect changed;
      uint32_t colour;
      QRect part;
      QRect also = {};
    };
    const Step steps[] = {
        {QRect(0, 0, 1, 1), 9, QRect(0, 0, 320, 240)},            // the first cell alone
        {QRect(319, 239, 1, 1), 12, QRect(300, 200, 20, 40)},     // the last cell alone
        {QRect(3, 10, 13, 4), 15, QRect(0, 0, 320, 240)},         // odd start, odd length
        {QRect(8, 20, 16, 1), 2, QRect(0, 20, 320, 1)},           // two blocks of eight
        {QRect(0, 30, 320, 2), 4, QRect(0, 30, 320, 2)},          // whole rows
        {QRect(1, 40, 1, 1), 6, QRect(0, 35, 320, 10)},           // one cell at an odd column
        {QRect(100, 50, 9, 9), 1, QRect(104, 0, 50, 240)},        // only part of it asked for
        {QRect(100, 50, 1, 1), 3, QRect(0, 0, 320, 240)},         // the rest is turned later
        {QRect(310, 230, 10, 10), 10, QRect(-10, 225, 400, 50)},  // a part past the edges
        {QRect(60, 60, 5, 5), 14, QRect()},                       // nothing asked for
        {QRect(0, 100, 1, 1), 11, QRect(0, 90, 320, 20), QRect(319, 100, 1, 1)},  // a row's ends
        {QRect(17, 101, 1, 1), 13, QRect(0, 101, 320, 1), QRect(302, 101, 1, 1)},
    };
    for (const Step& s : steps) {
      for (const QRect& r : {s.changed, s.also})
        for (int y = r.top(); y <= r.bottom(); ++y)
          for (int x = r.left(); x <= r.right(); ++x) cells[y * kScreenWidth + x] = s.colour;
      ShowPageCells(page, cells.data(), s.part);
      TurnPart(want, cells, s.part);
      QVERIFY2(FirstDifference(page.image, want).isEmpty(),
               qPrintable(QStringLiteral("cells %1,%2 %3x%4, part %5,%6 %7x%8: %9")
                              .arg(s.changed.x())
                              .arg(s.changed.y())
                              .arg(s.changed.width())
                              .arg(s.changed.height())
                              .arg(s.part.x())
                              .arg(s.part.y())
                              .arg(s.part.width())
                              .arg(s.part.height())
                              .arg(FirstDifference(page.image, want))));
    }
  }
};

QTEST_APPLESS_MAIN(DisplayViewTest)
#include "display_view_test.moc"
