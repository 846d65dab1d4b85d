// The program's widget style hands out the menu bar's overflow icons as stand-ins: drawn, they
// must be the platform style's own icons, for either layout direction, and every other
// standard icon must come from the platform style unchanged.
#include "host/qt/window_style.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <memory>

class WindowStyleTest : public QObject {
  Q_OBJECT

  static QImage Drawn(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
  }

 private slots:
  void standInsDrawThePlatformStylesIcons() {
    WindowStyle style;
    QStyle* base = style.baseStyle();
    QVERIFY(base != nullptr);
    for (auto id : {QStyle::SP_ToolBarHorizontalExtensionButton,
                    QStyle::SP_ToolBarVerticalExtensionButton}) {
      QVERIFY(WindowStyle::Deferred(id));
      for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        QIcon standIn = style.standardIcon(id, &option);
        QIcon real = base->standardIcon(id, &option);
        QVERIFY(!real.isNull());
        QVERIFY(!standIn.isNull());
        for (int size : {16, 32}) {
          QCOMPARE(standIn.actualSize(QSize(size, size)), real.actualSize(QSize(size, size)));
          QCOMPARE(Drawn(standIn, size), Drawn(real, size));
        }
        // A copy of the icon draws the same.
        QIcon copy = standIn;
        copy.detach();
        QCOMPARE(Drawn(copy, 16), Drawn(real, 16));
      }
    }
    // The horizontal overflow icon points the other way right to left: the direction counts.
    QStyleOption ltr, rtl;
    ltr.direction = Qt::LeftToRight;
    rtl.direction = Qt::RightToLeft;
    QVERIFY(Drawn(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &ltr), 16) !=
            Drawn(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rtl), 16));
  }

  void otherIconsAreThePlatformStyles() {
    WindowStyle style;
    for (auto id : {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton, QStyle::SP_ArrowUp}) {
      QVERIFY(!WindowStyle::Deferred(id));
      QCOMPARE(Drawn(style.standardIcon(id), 16), Drawn(style.baseStyle()->standardIcon(id), 16));
    }
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  WindowStyleTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_style_test.moc"
