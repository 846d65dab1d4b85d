// window_placement.h: where the windows go on a desktop: the scale at which the face fits,
// and the enlarged display's size and place beside the main window. Leans on QtCore geometry.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The window frame the window system adds around a client area.
struct WindowFrame {
  int width = 0;   // left and right together
  int height = 0;  // caption and bottom together
};

// The scale of the 340 x 500 face: 1 where the window (the face with chromeHeight of menu and
// status bar, and its frame) fits on the desktop, else the largest that fits, but never below
// smallest.
double FittingFaceScale(const QRect& desk, const WindowFrame& frame, int chromeHeight,
                        double smallest);

struct EnlargedPlacement {
  QSize client;      // the enlarged display's client size
  QPoint displayAt;  // its frame's top-left corner: the desktop's
  QPoint mainAt;     // the main window's frame's top-left corner, right of it
};

// The enlarged display at the desktop's top-left corner and the main window (mainFrame, its
// outer size) beside it at the top edge, never one over the other: twice the display's size,
// or the largest size in whole device pixels per display pixel with which both fit on the
// desktop; one device pixel per display pixel at least (the main window then reaches past the
// desktop's right edge).
EnlargedPlacement PlaceEnlargedDisplay(const QRect& desk, const WindowFrame& frame,
                                       QSize mainFrame, double devicePixelRatio);
