// front_panel_icon.h: the program's icon, the instrument seen from the front, drawn with
// vector shapes so that it is sharp at every size. Leans on QtGui only (no fonts).
#pragma once

#include <QImage>

class QPainter;

// Paints the icon into the square of side `size` at the painter's origin.
void PaintInstrumentIcon(QPainter& painter, double size);
// The icon rendered at `size` x `size` device pixels, transparent around the body.
QImage RenderInstrumentIcon(int size);
