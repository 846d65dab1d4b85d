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
// One key cap filling `rect`, raised when up and sunken when down, carrying its legends.
void PaintKeyCap(QPainter& painter, const QRectF& rect, const FrontPanelKey& key, bool down);
