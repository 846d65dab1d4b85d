// window_placement.cpp: the arithmetic of fitting the face and placing the enlarged display,
// apart from any window so that each desktop can be tried. Leans on the display's size.
#include "host/qt/window_placement.h"

#include <algorithm>
#include <cmath>

#include "host/device_services.h"
#include "host/qt/front_panel_window.h"

double FittingFaceScale(const QRect& desk, const WindowFrame& frame, int chromeHeight,
                        double smallest) {
  double fit = std::min(double(desk.height() - frame.height - chromeHeight) / kFaceClientHeight,
                        double(desk.width() - frame.width) / kFaceClientWidth);
  if (fit >= 1.0) return 1.0;
  return std::max(fit, smallest);
}

EnlargedPlacement PlaceEnlargedDisplay(const QRect& desk, const WindowFrame& frame,
                                       QSize mainFrame, double devicePixelRatio) {
  double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  double fit = std::min({2.0, double(desk.width() - mainFrame.width() - frame.width) / kScreenWidth,
                         double(desk.height() - frame.height) / kScreenHeight});
  // Whole device pixels per display pixel; the small allowance keeps an exact fit whole.
  double devicePixels = std::max(std::floor(fit * dpr + 1e-9), 1.0);
  double scale = devicePixels / dpr;
  EnlargedPlacement place;
  place.client = QSize(int(std::lround(kScreenWidth * scale)), int(std::lround(kScreenHeight * scale)));
  place.displayAt = desk.topLeft();
  place.mainAt = QPoint(desk.left() + place.client.width() + frame.width, desk.top());
  return place;
}
