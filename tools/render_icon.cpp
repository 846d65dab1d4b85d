// render_icon.cpp: writes the program's icon as PNG files OUTDIR/NxN/apps/trelan-demo.png for
// the icon theme's sizes, at build time. Leans on front_panel_icon (QtGui, no window).
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "host/qt/front_panel_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_icon OUTDIR\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    QString file = dir + QStringLiteral("/trelan-demo.png");
    if (!QDir().mkpath(dir) || !RenderInstrumentIcon(size).save(file, "PNG")) {
      std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
