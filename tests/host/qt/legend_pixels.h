// legend_pixels.h: finds the legends on a key cap as drawn, for the window tests: their
// white and amber pixels and whether any has been pushed onto the cap's edge.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

// The legend pixels of a key cap as drawn on the face: near the white of the legends, or
// amber.
struct LegendPixels {
  QRect white, amber;  // bounding boxes in device pixels, empty for none
  bool touchEdge = false;
};

inline LegendPixels LegendPixelsOf(const QImage& cap) {
  LegendPixels found;
  for (int y = 0; y < cap.height(); ++y) {
    for (int x = 0; x < cap.width(); ++x) {
      QRgb c = cap.pixel(x, y);
      bool white = qRed(c) > 0xc8 && qGreen(c) > 0xc8 && qBlue(c) > 0xc8;
      // Amber, also half over the cap's grey; white half over the red POWER cap is not.
      bool amber = qRed(c) > 0xa0 && qGreen(c) > 0.65 * qRed(c) && qGreen(c) < 0.9 * qRed(c) &&
                   qBlue(c) < 0.6 * qRed(c);
      if (!white && !amber) continue;
      (white ? found.white : found.amber) |= QRect(x, y, 1, 1);
      // The cap's gap and rim: a legend there has been pushed past its cap, or cut.
      if (x < 2 || y < 2 || x >= cap.width() - 2 || y >= cap.height() - 2) found.touchEdge = true;
    }
  }
  return found;
}

// The key as the face shows it, the face around its rounded corners.
inline LegendPixels LegendPixelsOfKey(const QWidget* key) {
  return LegendPixelsOf(key->parentWidget()->grab(key->geometry()).toImage());
}
