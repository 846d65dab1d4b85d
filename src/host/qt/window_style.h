// window_style.h: the desktop program's widget style: the platform's own, with the standard
// icons that the window only may need made when first drawn. Leans on QProxyStyle.
#pragma once

#include <QProxyStyle>

// Every menu bar makes a button for menus that do not fit, with a standard icon that Qt reads
// from its image files as the bar is built; the window's menus always fit. Such icons are
// handed out as a stand-in that asks the platform's style for the real one when first drawn
// or measured; everything else is the platform's style unchanged.
class WindowStyle : public QProxyStyle {
  Q_OBJECT

 public:
  WindowStyle();
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  // Whether icon is one that comes as a stand-in.
  static bool Deferred(StandardPixmap icon);
};
