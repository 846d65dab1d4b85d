// front_panel_artwork.cpp: the drawing of the face and of the 34 key pictures (each key up
// and down). Leans on the key table for captions and on QtGui's painter.
#include "host/qt/front_panel_artwork.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cmath>
#include <cstring>

#include "host/front_panel_keys.h"

namespace {

constexpr QColor kLegend(0xf2, 0xf4, 0xf6);
constexpr QColor kSubLegend(0xf3, 0xc4, 0x5a);
constexpr QColor kPrintColour(0xb9, 0xc2, 0xcc);
const QColor kAccent = QColor::fromRgb(kHighContrastAccent);

bool g_highContrast = false;

// Fractional sizes are rounded to whole pixels, halves upwards: 8.5 gives 9 and 6.5 gives 7. The
// lower limit of 1 is there because Qt rejects a pixel size of zero or less. A spacing of 0 leaves
// the font's own letter spacing alone.
QFont PanelFont(double pixelSize, bool bold, double spacing = 0) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setBold(bold);
  if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void DrawLamp(QPainter& painter, QPointF centre, QColor glow, const char* label) {
  painter.setPen(QPen(QColor(0x0d, 0x0f, 0x12), 1));
  painter.setBrush(QColor(0x1a, 0x1d, 0x21));
  painter.drawEllipse(centre, 5.5, 5.5);
  // The gradient's centre sits up and to the left of the lamp's, which puts the highlight off
  // centre and makes the lens look domed. The lens radius of 3.8 inside the 5.5 socket leaves a
  // dark ring visible.
  QRadialGradient lens(centre - QPointF(1.2, 1.2), 4.5);
  lens.setColorAt(0, glow.lighter(160));
  lens.setColorAt(0.6, glow);
  lens.setColorAt(1, glow.darker(220));
  painter.setPen(Qt::NoPen);
  painter.setBrush(lens);
  painter.drawEllipse(centre, 3.8, 3.8);
  painter.setFont(PanelFont(7, true, 0.4));
  painter.setPen(kPrintColour);
  painter.drawText(QRectF(centre.x() - 20, centre.y() + 6, 40, 10), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromLatin1(label));
}

void DrawBacklightSymbol(QPainter& painter, QPointF centre) {
  painter.setPen(QPen(kPrintColour, 1.2, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 3.2, 3.2);
  // Eight rays, 45 degrees apart, run from radius 5.2 to 7.6, clear of the circle at 3.2.
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    QPointF dir(std::cos(a), std::sin(a));
    painter.drawLine(centre + dir * 5.2, centre + dir * 7.6);
  }
}

void DrawScrew(QPainter& painter, QPointF centre) {
  QRadialGradient head(centre - QPointF(0.8, 0.8), 3.2);
  head.setColorAt(0, QColor(0x9a, 0xa2, 0xab));
  head.setColorAt(1, QColor(0x3a, 0x40, 0x47));
  painter.setPen(QPen(QColor(0x14, 0x16, 0x19), 0.7));
  painter.setBrush(head);
  painter.drawEllipse(centre, 2.6, 2.6);
  painter.setPen(QPen(QColor(0x22, 0x25, 0x29), 0.8));
  painter.drawLine(centre + QPointF(-1.6, 1.6), centre + QPointF(1.6, -1.6));
}

struct CapColours {
  QColor top, bottom;
};

// Captions are matched exactly, except for the function keys, where just the first two characters
// count: "F3" passes as 'F' and '3'. An empty caption falls through to the default grey; a null
// one is not allowed.
CapColours CapColoursFor(const FrontPanelKey& key) {
  if (std::strcmp(key.caption, "POWER") == 0)
    return {QColor(0xd0, 0x45, 0x3a), QColor(0x8a, 0x1e, 0x18)};
  if (std::strcmp(key.caption, "START") == 0)
    return {QColor(0x4e, 0xa8, 0x5c), QColor(0x1f, 0x62, 0x2c)};
  if (std::strcmp(key.caption, "ENTER") == 0 || std::strcmp(key.caption, "ESC") == 0)
    return {QColor(0x5d, 0x6f, 0x86), QColor(0x2c, 0x38, 0x48)};
  if (key.caption[0] == 'F' && key.caption[1] >= '1' && key.caption[1] <= '4')
    return {QColor(0x7a, 0x84, 0x90), QColor(0x44, 0x4b, 0x54)};
  return {QColor(0x55, 0x5d, 0x67), QColor(0x2a, 0x2f, 0x35)};
}

// Legends below these sizes in device pixels are not legible: a secondary legend is left
// out, a caption drawn larger where its cap has room.
constexpr double kLegibleSubPixels = 5.0;
constexpr double kLegibleCaptionPixels = 6.0;
// Fonts are made this many times the legend's size and drawn scaled down, for sizes between
// whole pixels.
constexpr double kFontGrain = 8;

QFont LegendFont(double pixelSize, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize * kFontGrain))));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

double LegendWidth(const QString& text, double pixelSize, bool bold) {
  return QFontMetricsF(LegendFont(pixelSize, bold)).horizontalAdvance(text) / kFontGrain;
}

// What a cap keeps free around its legends across and down, in device-independent pixels at
// every scale: its gap, its rim and a margin.
constexpr double kCapMarginWidth = 1 + 0.8 + 1.2 + 3;
constexpr double kCapMarginHeight = 1 + 0.6 + 2.2 + 2;

// A high-contrast cap is flat with a thin outline: its legends have more of it.
constexpr double kFlatCapMargin = 5;

// The legends' room on an unpressed cap at the face's own size, centred on the cap's centre.
QRectF LegendBox(const FrontPanelKey& key, bool flat = false) {
  double width = key.width - (flat ? kFlatCapMargin : kCapMarginWidth);
  double height = key.height - (flat ? kFlatCapMargin : kCapMarginHeight);
  return QRectF(-width / 2, -height / 2, width, height);
}

// The scale of the legends on a face drawn at faceScale: the face's, less where the cap's
// fixed margins leave less room on a smaller face. Every key is as wide: one scale for all.
double LegendScale(double faceScale) {
  double width = kFrontPanelKeys[1].width;
  return std::min(faceScale, (width * faceScale - kCapMarginWidth) / (width - kCapMarginWidth));
}

bool IsSymbol(const QString& caption) {
  return caption.size() == 1;  // arrows and "?"
}

// One size for each kind of legend on every key: the largest up to its design size with which
// the widest legend of that kind fits its cap.
struct LegendSizes {
  double symbol = 15, shortWord = 10, word = 9, numericSub = 8, wordSub = 7;
};

// High contrast starts from legends this much larger, on the flat caps' wider room.
constexpr double kHighContrastGrowth = 1.3;

LegendSizes FittedSizes(bool highContrast) {
  LegendSizes s;
  if (highContrast) {
    for (double* size : {&s.symbol, &s.shortWord, &s.word, &s.numericSub, &s.wordSub})
      *size *= kHighContrastGrowth;
  }
  auto shrink = [](double* size, const QString& text, double width, bool bold) {
    while (*size > 1 && LegendWidth(text, *size, bold) > width) *size -= 0.25;
  };
  for (const FrontPanelKey& key : kFrontPanelKeys) {
    QString caption = QString::fromUtf8(key.caption), sub = QString::fromUtf8(key.subLabel);
    double width = LegendBox(key, highContrast).width();
    double* size = IsSymbol(caption) ? &s.symbol : caption.size() <= 3 ? &s.shortWord : &s.word;
    shrink(size, caption, width, true);
    if (sub.isEmpty()) continue;
    bool numeric = sub[0].isDigit();
    shrink(numeric ? &s.numericSub : &s.wordSub, sub, width, !numeric);
  }
  return s;
}

// Each set is fitted when it is first needed: the high-contrast one once that face is drawn,
// not at every start (fitting measures the legends at many font sizes).
const LegendSizes& Sizes(bool highContrast = false) {
  if (highContrast) {
    static const LegendSizes large = FittedSizes(true);
    return large;
  }
  static const LegendSizes normal = FittedSizes(false);
  return normal;
}

struct KeyLegends {
  QString caption, sub;  // sub empty: none shown
  double captionSize = 0, subSize = 0;
  bool numeric = false;
};

// The legends of a key drawn at devicePerFacePixel device pixels per face pixel.
KeyLegends LegendsOf(const FrontPanelKey& key, double devicePerFacePixel, bool highContrast) {
  const LegendSizes& sizes = Sizes(highContrast);
  KeyLegends legends;
  legends.caption = QString::fromUtf8(key.caption);
  legends.sub = QString::fromUtf8(key.subLabel);
  legends.captionSize = IsSymbol(legends.caption)        ? sizes.symbol
                        : legends.caption.size() <= 3 ? sizes.shortWord
                                                      : sizes.word;
  if (key.height < 30) legends.captionSize = std::min(legends.captionSize, highContrast ? 9.0 : 8.0);
  legends.numeric = !legends.sub.isEmpty() && legends.sub[0].isDigit();
  legends.subSize = legends.numeric ? sizes.numericSub : sizes.wordSub;
  // Every secondary legend goes at once, before any could be cut or unreadable.
  if (std::min(sizes.numericSub, sizes.wordSub) * devicePerFacePixel < kLegibleSubPixels - 1e-6)
    legends.sub.clear();
  // A caption too small to read grows as far as its cap has room.
  double legible = kLegibleCaptionPixels / devicePerFacePixel;
  if (legends.captionSize < legible) {
    QRectF box = LegendBox(key, highContrast);
    double width = box.width(), height = box.height();
    double size = std::min(legible, height * 0.8);
    while (size > legends.captionSize && LegendWidth(legends.caption, size, true) > width)
      size -= 0.25;
    legends.captionSize = std::max(size, legends.captionSize);
  }
  return legends;
}

// One legend centred in box (face pixels of the scaled painter).
void DrawLegend(QPainter& painter, const QRectF& box, const QString& text, double size, bool bold,
                QColor colour) {
  painter.save();
  painter.scale(1 / kFontGrain, 1 / kFontGrain);
  painter.setFont(LegendFont(size, bold));
  painter.setPen(colour);
  QRectF grained(box.topLeft() * kFontGrain, box.size() * kFontGrain);
  painter.drawText(grained, Qt::AlignCenter | Qt::TextDontClip, text);
  painter.restore();
}

}  // namespace

void SetHighContrast(bool on) { g_highContrast = on; }
bool HighContrast() { return g_highContrast; }

namespace {

// The high-contrast face: black, a white outline of the body and of the display, the prints
// in white, the soft-key pointers in the accent colour.
void PaintHighContrastFace(QPainter& painter) {
  painter.fillRect(QRectF(0, 0, kFaceWidth, kFaceHeight), Qt::black);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(1, 1, kFaceWidth - 2, kFaceHeight - 2), 12, 12);
  painter.drawRect(QRectF(7, 37, 326, 246));
  painter.setPen(Qt::white);
  painter.setFont(PanelFont(8, true, 0.4));
  painter.drawText(QRectF(28, 20, 40, 10), Qt::AlignCenter, QStringLiteral("MAINS"));
  painter.drawText(QRectF(66, 20, 40, 10), Qt::AlignCenter, QStringLiteral("CHARGE"));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(48, 13), 3.8, 3.8);
  painter.drawEllipse(QPointF(86, 13), 3.8, 3.8);
  painter.setFont(PanelFont(10, true, 0.6));
  painter.drawText(QRectF(110, 6, 158, 20), Qt::AlignCenter, QStringLiteral("FAULT LOCATOR BRIDGE"));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  for (int k = 1; k <= 4; ++k) {
    double cx = kFrontPanelKeys[k].x + kFrontPanelKeys[k].width / 2.0;
    QPolygonF tip;
    tip << QPointF(cx - 5, 284) << QPointF(cx + 5, 284) << QPointF(cx, 289.4);
    painter.drawPolygon(tip);
  }
  painter.setFont(PanelFont(19, true, 5));
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 468, kFaceWidth, 26), Qt::AlignCenter, QStringLiteral("TRELAN"));
}

}  // namespace

void PaintFrontFace(QPainter& painter) {
  painter.save();
  if (g_highContrast) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PaintHighContrastFace(painter);
    painter.restore();
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(QRectF(0, 0, kFaceWidth, kFaceHeight), Qt::black);

  // The moulded body with a lighter rim where the light falls.
  QRectF bodyRect(0.5, 0.5, kFaceWidth - 1, kFaceHeight - 1);
  QLinearGradient body(0, 0, 0, kFaceHeight);
  body.setColorAt(0, QColor(0x48, 0x50, 0x5a));
  body.setColorAt(0.55, QColor(0x34, 0x3a, 0x42));
  body.setColorAt(1, QColor(0x24, 0x28, 0x2e));
  painter.setPen(QPen(QColor(0x0b, 0x0c, 0x0e), 1));
  painter.setBrush(body);
  painter.drawRoundedRect(bodyRect, 12, 12);
  painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(bodyRect.adjusted(1.5, 1.5, -1.5, -1.5), 10.5, 10.5);

  // Display bezel: a dark recess with a bevel around the glass.
  QRectF bezel(4.5, 33.5, 331, 253);
  QLinearGradient bevel(0, bezel.top(), 0, bezel.bottom());
  bevel.setColorAt(0, QColor(0x12, 0x14, 0x17));
  bevel.setColorAt(1, QColor(0x2e, 0x33, 0x39));
  painter.setPen(QPen(QColor(0x08, 0x09, 0x0a), 1));
  painter.setBrush(bevel);
  painter.drawRoundedRect(bezel, 6, 6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x0a, 0x0b, 0x0c));
  painter.drawRect(QRectF(8, 38, 324, 244));

  // Top strip: backlight symbol, lamps, caption.
  DrawBacklightSymbol(painter, QPointF(20, 17));
  DrawLamp(painter, QPointF(48, 13), QColor(0x3c, 0xd2, 0x4e), "MAINS");
  DrawLamp(painter, QPointF(86, 13), QColor(0xf0, 0xa0, 0x20), "CHARGE");
  painter.setFont(PanelFont(9, true, 0.9));
  painter.setPen(kPrintColour);
  painter.drawText(QRectF(108, 8, 160, 16), Qt::AlignCenter,
                   QStringLiteral("FAULT LOCATOR BRIDGE"));
  painter.setPen(QPen(QColor(0x8a, 0x93, 0x9d), 0.8));
  painter.drawLine(QPointF(124, 25.5), QPointF(252, 25.5));

  // Soft-key pointers between the display and the function keys.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x8a, 0x93, 0x9d));
  for (int k = 1; k <= 4; ++k) {
    double cx = kFrontPanelKeys[k].x + kFrontPanelKeys[k].width / 2.0;
    QPolygonF tip;
    tip << QPointF(cx - 4, 286.8) << QPointF(cx + 4, 286.8) << QPointF(cx, 289.4);
    painter.drawPolygon(tip);
  }

  // Keypad well.
  QRectF well(20.5, 287.5, 299, 180);
  painter.setPen(QPen(QColor(255, 255, 255, 22), 1));
  painter.setBrush(QColor(0, 0, 0, 34));
  painter.drawRoundedRect(well.adjusted(0, 1, 0, 0), 8, 8);

  // The product name along the bottom.
  painter.setFont(PanelFont(17, true, 5));
  QRectF nameBox(0, 470, kFaceWidth, 24);
  painter.setPen(QColor(0, 0, 0, 150));
  painter.drawText(nameBox.translated(0, 1), Qt::AlignCenter, QStringLiteral("TRELAN"));
  painter.setPen(QColor(0xdc, 0xe1, 0xe6));
  painter.drawText(nameBox, Qt::AlignCenter, QStringLiteral("TRELAN"));

  for (QPointF p : {QPointF(11, 481), QPointF(329, 481)}) DrawScrew(painter, p);
  painter.restore();
}

void PaintKeyCap(QPainter& painter, const QRectF& rect, const FrontPanelKey& key, bool down,
                 double faceScale) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  QRectF outer = rect.adjusted(0.5, 0.5, -0.5, -0.5);
  double radius = std::min(rect.width(), rect.height()) * 0.16;
  double scale = LegendScale(faceScale > 0 ? faceScale : 1.0);
  KeyLegends legends = LegendsOf(key, scale * painter.device()->devicePixelRatioF(), g_highContrast);
  if (g_highContrast) {
    // Flat: black with a white outline (POWER's in the accent colour); pressed, the cap turns
    // white with black legends.
    bool power = std::strcmp(key.caption, "POWER") == 0;
    painter.fillRect(rect, Qt::black);
    painter.setPen(QPen(power ? kAccent : QColor(Qt::white), 1));
    painter.setBrush(down ? QColor(Qt::white) : QColor(Qt::black));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    QColor ink = down ? QColor(Qt::black) : QColor(Qt::white);
    painter.translate(rect.center());
    painter.scale(scale, scale);
    QRectF text = LegendBox(key, true);
    if (legends.sub.isEmpty()) {
      DrawLegend(painter, text, legends.caption, legends.captionSize, true, ink);
    } else {
      QRectF top(text.left(), text.top(), text.width(), text.height() * 0.58);
      QRectF bottom(text.left(), text.top() + text.height() * 0.56, text.width(),
                    text.height() * 0.44);
      DrawLegend(painter, top, legends.caption, legends.captionSize, true, ink);
      DrawLegend(painter, bottom, legends.sub, legends.subSize, true,
                 legends.numeric && !down ? kAccent : ink);
    }
    painter.restore();
    return;
  }
  CapColours colours = CapColoursFor(key);

  // A dark gap around the cap, then the cap itself; pressed caps sink into it.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x0c, 0x0d, 0x0f));
  painter.drawRoundedRect(outer, radius, radius);
  QRectF cap = down ? outer.adjusted(1.6, 1.8, -0.8, -0.6) : outer.adjusted(0.8, 0.6, -1.2, -2.2);
  QLinearGradient fill(0, cap.top(), 0, cap.bottom());
  fill.setColorAt(0, down ? colours.bottom.darker(125) : colours.top);
  fill.setColorAt(1, down ? colours.top.darker(135) : colours.bottom);
  painter.setBrush(fill);
  painter.drawRoundedRect(cap, radius * 0.85, radius * 0.85);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(down ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 70), 0.9));
  painter.drawRoundedRect(cap.adjusted(0.6, 0.6, -0.6, -0.6), radius * 0.7, radius * 0.7);

  // The legends are laid out on the cap at the face's own size and drawn at its scale, so
  // that they shrink with the face as a whole; a pressed cap carries them down with it.
  painter.translate(cap.center());
  painter.scale(scale, scale);
  QRectF text = LegendBox(key);
  if (legends.sub.isEmpty()) {
    DrawLegend(painter, text, legends.caption, legends.captionSize, true, kLegend);
  } else {
    QRectF top(text.left(), text.top(), text.width(), text.height() * 0.62);
    QRectF bottom(text.left(), text.top() + text.height() * 0.58, text.width(),
                  text.height() * 0.42);
    DrawLegend(painter, top, legends.caption, legends.captionSize, true, kLegend);
    DrawLegend(painter, bottom, legends.sub, legends.subSize, !legends.numeric,
               legends.numeric ? kSubLegend : kLegend);
  }
  painter.restore();
}

double SmallestLegibleFaceScale(double devicePixelRatio) {
  double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  const LegendSizes& sizes = Sizes();
  // LegendScale solved for the face scale at which the smallest secondary legend is legible.
  double legendScale = kLegibleSubPixels / (std::min(sizes.numericSub, sizes.wordSub) * dpr);
  double width = kFrontPanelKeys[1].width;
  return std::min(1.0, (legendScale * (width - kCapMarginWidth) + kCapMarginWidth) / width);
}
