// front_panel_artwork.h: the instrument's face and its key caps, painted with vector drawing
// at paint time so that both stay sharp at every device pixel ratio. Leans on QtGui.
#pragma once

#include <QRectF>

class QPainter;
struct FrontPanelKey;

constexpr int kFaceWidth = 340;
constexpr int kFaceHeight = 500;

// The face in logical pixels 340 x 500: body, display bezel, backlight symbol, the MAINS and
// CHARGE lamps, "FAULT LOCATOR BRIDGE" and the product name along the bottom.
void PaintFrontFace(QPainter& painter);
// One key cap filling `rect`, raised when up and sunken when down, carrying its legends at
// the face's scale: one size for each kind of legend on every key, whole and never clipped.
// Where the scale with the painter's device pixel ratio would make a secondary legend
// unreadable, the secondary legends are left out; a caption too small to read is drawn
// larger as far as its cap has room.
void PaintKeyCap(QPainter& painter, const QRectF& rect, const FrontPanelKey& key, bool down,
                 double faceScale = 1.0);
// High contrast: the face and the caps in black, white and one accent colour, the legends
// larger; off by default. The display keeps the instrument's palette.
void SetHighContrast(bool on);
bool HighContrast();
// The accent colour of high contrast: the numeric legends, the soft-key pointers, POWER.
constexpr unsigned kHighContrastAccent = 0xffd400;

// The smallest face scale at which every legend is drawn, at readable sizes.
double SmallestLegibleFaceScale(double devicePixelRatio);
