// display_view.cpp: turns the cells of a changed rectangle into the page image through the
// palette, and paints that image scaled to the view with nearest-neighbour sampling, so that
// every device pixel shows one display pixel's palette colour unblurred, and the strip alike.
#include "host/qt/display_view.h"

#include <QPainter>
#include <array>
#include <cstring>

#include "app/caption_strip.h"
#include "host/device_services.h"

namespace {

// Each pair of palette indices as the two colours it shows side by side, as they lie in a
// scan line: a pair of cells is turned with one look-up and one store.
using ColourPairs = std::array<uint64_t, 256>;

const ColourPairs& PairsOfColours() {
  static const ColourPairs pairs = [] {
    ColourPairs table{};
    for (int i = 0; i < 256; ++i) {
      const Rgb& left = kPalette[i & 15];
      const Rgb& right = kPalette[i >> 4];
      const QRgb two[2] = {qRgb(left.r, left.g, left.b), qRgb(right.r, right.g, right.b)};
      std::memcpy(&table[i], two, sizeof two);
    }
    return table;
  }();
  return pairs;
}

// Turns cells first..last of one row into colours.
void TurnCells(const uint32_t* cells, QRgb* line, int first, int last) {
  const ColourPairs& pairs = PairsOfColours();
  int x = first;
  for (; x < last; x += 2) {
    const uint64_t two = pairs[(cells[x] & 15) | (cells[x + 1] & 15) << 4];
    std::memcpy(line + x, &two, sizeof two);
  }
  if (x == last) std::memcpy(line + x, &pairs[cells[x] & 15], sizeof *line);  // its left colour
}

}  // namespace

void ShowPageCells(PageImage& page, const uint32_t* cells, const QRect& part) {
  const QRect cut = part.intersected(QRect(0, 0, kScreenWidth, kScreenHeight));
  if (cut.isEmpty()) return;
  uchar* bits = page.image.bits();  // detaches once, not once a line
  const qsizetype stride = page.image.bytesPerLine();
  for (int y = cut.top(); y <= cut.bottom(); ++y)
    TurnCells(cells + y * kScreenWidth, reinterpret_cast<QRgb*>(bits + y * stride), cut.left(),
              cut.right());
}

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
