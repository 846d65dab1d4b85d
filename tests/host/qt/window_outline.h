// window_outline.h: a window as its user and a screen reader meet it, as lines of text to
// compare: its widgets' places, its menus with their shortcuts, its accessible tree. Leans on Qt.
#pragma once

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace window_outline {

inline void AddMenu(QStringList& lines, const QString& path, const QList<QAction*>& actions) {
  for (QAction* a : actions) {
    if (a->isSeparator()) {
      lines << path + QStringLiteral("/--");
      continue;
    }
    const QString item = path + QLatin1Char('/') + a->text();
    lines << item + QStringLiteral(" [%1]%2%3%4")
                        .arg(a->shortcut().toString())
                        .arg(a->isCheckable() ? QStringLiteral(" checkable") : QString())
                        .arg(a->isChecked() ? QStringLiteral(" checked") : QString())
                        .arg(a->isEnabled() ? QString() : QStringLiteral(" disabled"));
    if (a->menu() != nullptr) AddMenu(lines, item, a->menu()->actions());
  }
}

inline void AddAccessible(QStringList& lines, QAccessibleInterface* node, const QString& indent) {
  if (node == nullptr) return;
  lines << indent + QStringLiteral("%1 '%2' '%3' '%4'")
                        .arg(int(node->role()))
                        .arg(node->text(QAccessible::Name))
                        .arg(node->text(QAccessible::Description))
                        .arg(node->text(QAccessible::Accelerator));
  for (int i = 0; i < node->childCount(); ++i)
    AddAccessible(lines, node->child(i), indent + QStringLiteral("  "));
}

}  // namespace window_outline

// Every widget of the window in creation order with its class, place and visibility; every
// menu entry of its menu bars; its accessible tree.
inline QStringList WindowOutline(QWidget* window) {
  QStringList lines;
  lines << QStringLiteral("window %1x%2").arg(window->width()).arg(window->height());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (qobject_cast<QMenu*>(w) != nullptr) continue;  // the menus come below
    const QRect g = w->geometry();
    lines << QStringLiteral("%1 %2,%3 %4x%5%6")
                 .arg(QString::fromLatin1(w->metaObject()->className()))
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(w->isVisible() ? QStringLiteral(" shown") : QString());
  }
  for (QMenuBar* bar : window->findChildren<QMenuBar*>())
    window_outline::AddMenu(lines, QStringLiteral("bar"), bar->actions());
  window_outline::AddAccessible(lines, QAccessible::queryAccessibleInterface(window), QString());
  return lines;
}
