// window_style.cpp: the stand-in icon engine that fetches its style's standard icon when first
// used. Leans on QIconEngine and the base style of WindowStyle.
#include "host/qt/window_style.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace {

class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(QStyle::StandardPixmap id, const QStyle* style, Qt::LayoutDirection direction)
      : id_(id), style_(style), direction_(direction) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // A stand-in is never null: asking would make the icon.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }
  QIconEngine* clone() const override {
    auto* copy = new DeferredIconEngine(id_, style_, direction_);
    copy->icon_ = icon_;
    copy->made_ = made_;
    return copy;
  }

 private:
  const QIcon& Icon() {
    if (!made_) {
      // The icon for the direction of the widget that asked (the arrows point the other way
      // right to left).
      QStyleOption option;
      option.direction = direction_;
      icon_ = style_->standardIcon(id_, &option, nullptr);
      made_ = true;
    }
    return icon_;
  }

  QStyle::StandardPixmap id_;
  const QStyle* style_;
  Qt::LayoutDirection direction_;
  QIcon icon_;
  bool made_ = false;
};

}  // namespace

WindowStyle::WindowStyle() : QProxyStyle() {}

bool WindowStyle::Deferred(StandardPixmap icon) {
  return icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
}

QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const {
  if (!Deferred(icon)) return QProxyStyle::standardIcon(icon, option, widget);
  Qt::LayoutDirection direction = option != nullptr ? option->direction
                                  : widget != nullptr ? widget->layoutDirection()
                                                      : QGuiApplication::layoutDirection();
  return QIcon(new DeferredIconEngine(icon, baseStyle(), direction));
}
