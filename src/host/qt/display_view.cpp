// display_view.cpp: paints the page image scaled to the view with nearest-neighbour
// sampling, so that every device pixel shows one display pixel's palette colour unblurred.
#include "host/qt/display_view.h"

#include <QPainter>

DisplayView::DisplayView(const PageImage& page, int border, QWidget* parent)
    : QWidget(parent), page_(page), border_(border) {
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
}

void DisplayView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QRect inner = rect().adjusted(border_, border_, -border_, -border_);
  if (border_ > 0) painter.fillRect(rect(), QColor(0x60, 0x66, 0x6e));
  if (page_.lit && !page_.image.isNull()) {
    painter.drawImage(inner, page_.image);
  } else {
    painter.fillRect(inner, Qt::black);
  }
}
