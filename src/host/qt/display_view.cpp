// display_view.cpp: paints the page image scaled to the view with nearest-neighbour
// sampling, so that every device pixel shows one display pixel's palette colour unblurred,
// and the caption strip the same way.
#include "host/qt/display_view.h"

#include <QPainter>

#include "app/caption_strip.h"

DisplayView::DisplayView(const PageImage& page, int border, QWidget* parent, bool captionsBelow)
    : QWidget(parent), page_(page), border_(border), captionsBelow_(captionsBelow) {
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
}

void DisplayView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QRect inner = DisplayRect();
  if (border_ > 0) painter.fillRect(rect(), QColor(0x60, 0x66, 0x6e));
  if (page_.lit && !page_.image.isNull()) {
    painter.drawImage(inner, page_.image);
  } else {
    painter.fillRect(inner, Qt::black);
  }
  if (inner.bottom() < rect().bottom() - border_)
    painter.drawImage(QRect(inner.left(), inner.bottom() + 1, inner.width(),
                            rect().height() - border_ - inner.bottom() - 1),
                      page_.captions);
}

int DisplayView::StripHeightFor(int width) {
  return width * kCaptionStripHeight / kCaptionStripWidth;
}

QRect DisplayView::DisplayRect() const {
  QRect inner = rect().adjusted(border_, border_, -border_, -border_);
  if (captionsBelow_ && page_.showCaptions && !page_.captions.isNull())
    inner.setHeight(inner.height() - StripHeightFor(inner.width()));
  return inner;
}

CaptionStripView::CaptionStripView(const PageImage& page, QWidget* parent)
    : QWidget(parent), page_(page) {
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setFocusPolicy(Qt::NoFocus);
}

void CaptionStripView::Fit(int faceWidth, int displayWidth) {
  displayWidth_ = displayWidth;
  setFixedSize(faceWidth, DisplayView::StripHeightFor(displayWidth));
  update();
}

void CaptionStripView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.fillRect(rect(), Qt::black);
  if (!page_.captions.isNull())
    painter.drawImage(QRect((width() - displayWidth_) / 2, 0, displayWidth_, height()),
                      page_.captions);
}
