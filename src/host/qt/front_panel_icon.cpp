// front_panel_icon.cpp: the icon: a slate instrument body with a lit display showing a
// fault trace, a red power key and two rows of keys. Leans on QtGui's painter.
#include "host/qt/front_panel_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

void PaintInstrumentIcon(QPainter& painter, double size) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.scale(size / 32.0, size / 32.0);

  // Body.
  QLinearGradient body(0, 2, 0, 30);
  body.setColorAt(0, QColor(0x5b, 0x66, 0x73));
  body.setColorAt(1, QColor(0x26, 0x2b, 0x32));
  painter.setPen(QPen(QColor(0x10, 0x12, 0x15), 0.8));
  painter.setBrush(body);
  painter.drawRoundedRect(QRectF(4.5, 1.5, 23, 29), 3.2, 3.2);

  // Display with a trace that dips at the fault.
  QLinearGradient screen(0, 5, 0, 16);
  screen.setColorAt(0, QColor(0x3d, 0xa8, 0xd8));
  screen.setColorAt(1, QColor(0x1c, 0x5e, 0x9a));
  painter.setPen(QPen(QColor(0x0c, 0x0e, 0x11), 0.8));
  painter.setBrush(screen);
  painter.drawRect(QRectF(7, 5.5, 18, 11));
  QPainterPath trace;
  trace.moveTo(8.5, 9);
  trace.lineTo(15, 9);
  trace.lineTo(17, 14);
  trace.lineTo(19, 9);
  trace.lineTo(23.5, 9);
  painter.setPen(QPen(QColor(0xff, 0xff, 0xff), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(trace);

  // Power key.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xd8, 0x3a, 0x2e));
  painter.drawRoundedRect(QRectF(21, 2.6, 4, 2.2), 0.8, 0.8);

  // Keys.
  painter.setBrush(QColor(0xc9, 0xcf, 0xd6));
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      painter.drawRoundedRect(QRectF(7.4 + col * 4.6, 19.5 + row * 4.8, 3.4, 3.4), 0.8, 0.8);
    }
  }
  painter.restore();
}

QImage RenderInstrumentIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintInstrumentIcon(painter, size);
  painter.end();
  return image;
}
