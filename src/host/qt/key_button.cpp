// key_button.cpp: the key window's press and repeat state machine over a precise timer and
// the mouse held by the press. Leans on front_panel_keys and front_panel_artwork.
#include "host/qt/key_button.h"

#include <QApplication>
#include <QMouseEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "host/front_panel_keys.h"
#include "host/qt/front_panel_artwork.h"

namespace {
constexpr int kFirstRepeatMs = 500;
constexpr int kRepeatMs = 100;
constexpr int kMaxState = 255;

// The press holds the mouse through Qt's implicit grab; a popup or an explicit grab by
// another widget takes it away.
bool MouseTakenElsewhere(const QWidget* self) {
  QWidget* grabber = QWidget::mouseGrabber();
  return (grabber != nullptr && grabber != self) || QApplication::activePopupWidget() != nullptr;
}
}  // namespace

KeyButton::KeyButton(int key, QWidget* parent) : QWidget(parent), key_(key) {
  const FrontPanelKey& k = kFrontPanelKeys[key];
  setGeometry(k.x, k.y, k.width, k.height);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setCursor(Qt::ArrowCursor);
  setToolTip(QString::fromUtf8(k.caption));
  repeat_.setTimerType(Qt::PreciseTimer);
  connect(&repeat_, &QTimer::timeout, this, &KeyButton::OnRepeat);
}

void KeyButton::SetFaceScale(double scale) {
  faceScale_ = scale;
  update();
}

void KeyButton::SetPcKeyShown(bool shown) {
  pcKeyShown_ = shown;
  update();
}

QString KeyButton::PcKeyLegend(int key) {
  const FrontPanelKey& k = kFrontPanelKeys[key];
  switch (k.pcKey1) {
    case PcKey::F1: return QStringLiteral("F1");
    case PcKey::F2: return QStringLiteral("F2");
    case PcKey::F3: return QStringLiteral("F3");
    case PcKey::F4: return QStringLiteral("F4");
    case PcKey::F12: return QStringLiteral("F12");
    case PcKey::PageUp: return QStringLiteral("Page Up");
    case PcKey::PageDown: return QStringLiteral("Page Down");
    case PcKey::Up: return QStringLiteral("Up");
    case PcKey::Down: return QStringLiteral("Down");
    case PcKey::Left: return QStringLiteral("Left");
    case PcKey::Right: return QStringLiteral("Right");
    case PcKey::Escape: return QStringLiteral("Esc");
    case PcKey::Return: return QStringLiteral("Return");
    case PcKey::Backspace: return QStringLiteral("Backspace");
    case PcKey::LetterC: return QStringLiteral("C");
    case PcKey::LetterS: return QStringLiteral("S");
    case PcKey::None: break;
  }
  // A key that only a character presses shows the character that is not a digit ('?').
  return QString(QChar::fromLatin1(k.pcChar2 != 0 ? k.pcChar2 : k.pcChar1));
}

void KeyButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintKeyCap(painter, QRectF(rect()), kFrontPanelKeys[key_], state_ != 0, faceScale_);
  if (!pcKeyShown_) return;
  // A small tag across the cap's top edge, amber on dark like a keyboard's legend.
  QString legend = PcKeyLegend(key_);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(5, qRound(6 * faceScale_)));
  QFontMetricsF metrics(font);
  double width = std::min(metrics.horizontalAdvance(legend) + 2.0, double(this->width()));
  QRectF tag(this->width() - width, 0, width, metrics.height());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(tag, QColor(0x20, 0x22, 0x28));
  painter.setFont(font);
  painter.setPen(QColor(0xff, 0xc0, 0x40));
  painter.drawText(tag, Qt::AlignCenter, legend);
}

void KeyButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressBy(kMouse);
}

void KeyButton::PressBy(Holder holder) {
  bool wasUp = holders_ == 0;
  holders_ |= holder;
  if (!wasUp) return;
  releasedState_ = 0;
  state_ = 1;
  repeat_.start(kFirstRepeatMs);
  update();
  emit Reported(key_, 1);
}

void KeyButton::ReleaseBy(Holder holder) {
  if ((holders_ & holder) == 0) return;
  holders_ &= ~holder;
  if (holders_ != 0) return;
  int state = state_;
  int dueMs = repeat_.remainingTime();
  Release();
  releasedState_ = state;
  releasedBy_ = holder;
  releasedDueMs_ = dueMs;
  sinceRelease_.start();
}

bool KeyButton::ResumeBy(Holder holder) {
  if (holders_ != 0) {
    holders_ |= holder;
    return true;
  }
  if (releasedState_ == 0 || releasedBy_ != holder) return false;
  holders_ = holder;
  state_ = releasedState_;
  releasedState_ = 0;
  update();
  // The repeats that fell due while the key was up, then the timer for the next one.
  qint64 dueMs = qint64(releasedDueMs_) - sinceRelease_.elapsed();
  while (dueMs <= 0 && holders_ != 0) {
    Step();
    dueMs += kRepeatMs;
  }
  if (holders_ != 0) repeat_.start(int(dueMs));
  return true;
}

void KeyButton::OnRepeat() {
  // Another window took the mouse or the keyboard (a menu, a dialog): the press ends as if
  // released.
  if (MouseTakenElsewhere(this) || QApplication::activeModalWidget() != nullptr) {
    Release();
    return;
  }
  // After the first repeat, or one resumed at the time left, the timer runs every 100 ms.
  if (repeat_.interval() != kRepeatMs) repeat_.start(kRepeatMs);
  Step();
}

// One repeat report: the count grows by 1 up to 255 and reports its old value + 1.
void KeyButton::Step() {
  int old = state_;
  if (state_ < kMaxState) ++state_;
  emit Reported(key_, old + 1);
}

void KeyButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ReleaseBy(kMouse);
}

void KeyButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) Release();
  QWidget::changeEvent(event);
}

void KeyButton::hideEvent(QHideEvent* event) {
  Release();
  QWidget::hideEvent(event);
}

void KeyButton::Release() {
  holders_ = 0;
  releasedState_ = 0;
  repeat_.stop();
  if (state_ == 0) return;
  state_ = 0;
  update();
}
