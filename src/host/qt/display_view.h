// display_view.h: the page image and a window onto it, at its own size or enlarged, optionally
// with a one-pixel border, and the key caption strip. Leans on the images the front panel keeps.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>

// The picture every display view shows: the page through the palette, or dark.
struct PageImage {
  QImage image;      // 320 x 240, indexed through the palette
  bool lit = false;  // false while the visible page is -1
  QImage captions;   // the key caption strip, 320 x 15 through the palette
  bool showCaptions = false;
};

// Brings the page image up to date with the 320 x 240 `cells` within `part` (page
// coordinates, cut to the page), two cells at a time through a table of colour pairs.
void ShowPageCells(PageImage& page, const uint32_t* cells, const QRect& part);

class DisplayView : public QWidget {
  Q_OBJECT

 public:
  // With captionsBelow the view shows the caption strip under the display while the page
  // image says so, at the display's enlargement.
  DisplayView(const PageImage& page, int border, QWidget* parent, bool captionsBelow = false);
  int Border() const { return border_; }
  // Where the display is shown: inside the border, above the strip when there is one.
  QRect DisplayRect() const;
  // The strip's height for a display shown `width` pixels wide.
  static int StripHeightFor(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PageImage& page_;
  int border_;
  bool captionsBelow_;
};

// The caption strip alone, the width of the display at the face's scale, centred on black.
class CaptionStripView : public QWidget {
  Q_OBJECT

 public:
  CaptionStripView(const PageImage& page, QWidget* parent);
  // Sizes the strip for a face `faceWidth` wide whose display is `displayWidth` wide.
  void Fit(int faceWidth, int displayWidth);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PageImage& page_;
  int displayWidth_ = 320;
};
