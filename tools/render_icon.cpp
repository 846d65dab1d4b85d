// render_icon.cpp: writes the program's icon as PNG files OUTDIR/NxN/apps/trelan-demo.png for
// the icon theme's sizes and as OUTDIR/scalable/apps/trelan-demo.svg from the same drawing, at
// build time. Leans on front_panel_icon (QtGui, no window) and QtSvg's generator.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "host/qt/front_panel_icon.h"

namespace {

// The vector form: the painter's shapes written as SVG on a 32-unit grid, which the icon's
// drawing uses, so that the file is as small as the drawing and scales without steps.
bool WriteScalableIcon(const QString& file) {
  constexpr int kGrid = 32;
  QSvgGenerator svg;
  svg.setFileName(file);
  svg.setSize(QSize(kGrid, kGrid));
  svg.setViewBox(QRect(0, 0, kGrid, kGrid));
  svg.setTitle(QStringLiteral("TRELAN Demo"));
  svg.setDescription(QStringLiteral("The instrument seen from the front"));
  QPainter painter;
  if (!painter.begin(&svg)) {
    return false;
  }
  PaintInstrumentIcon(painter, kGrid);
  return painter.end() && QFileInfo(file).size() > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_icon OUTDIR\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
    QString file = dir + QStringLiteral("/trelan-demo.png");
    if (!QDir().mkpath(dir) || !RenderInstrumentIcon(size).save(file, "PNG")) {
      std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  const QString dir = out + QStringLiteral("/scalable/apps");
  const QString file = dir + QStringLiteral("/trelan-demo.svg");
  if (!QDir().mkpath(dir) || !WriteScalableIcon(file)) {
    std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file));
    return 1;
  }
  return 0;
}
