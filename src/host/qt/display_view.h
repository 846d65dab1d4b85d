// display_view.h: a window onto the display page, at its own size or enlarged, optionally
// with a one-pixel border. Leans on the page image that the front panel keeps.
#pragma once

#include <QImage>
#include <QWidget>

// The picture every display view shows: the page through the palette, or dark.
struct PageImage {
  QImage image;      // 320 x 240, indexed through the palette
  bool lit = false;  // false while the visible page is -1
};

class DisplayView : public QWidget {
  Q_OBJECT

 public:
  DisplayView(const PageImage& page, int border, QWidget* parent);
  int Border() const { return border_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PageImage& page_;
  int border_;
};
