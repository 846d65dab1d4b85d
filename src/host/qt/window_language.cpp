// window_language.cpp: loading the window's translation and Qt's for the desktop's language;
// leans on the ":/translations" resources that lrelease fills at build time.
#include "host/qt/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

std::unique_ptr<QTranslator> g_window;
std::unique_ptr<QTranslator> g_qt;

}  // namespace

static void LoadTranslationResources() {
  // The resources live in the static Qt shell library: they register when asked.
  Q_INIT_RESOURCE(trelan_translations);
}

bool InstallWindowLanguage(const QLocale& locale) {
  LoadTranslationResources();
  for (std::unique_ptr<QTranslator>* t : {&g_window, &g_qt}) {
    if (*t) QCoreApplication::removeTranslator(t->get());
    t->reset();
  }
  if (locale.language() == QLocale::English || locale.language() == QLocale::C) return false;
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    g_qt = std::move(qt);
  }
  auto window = std::make_unique<QTranslator>();
  if (!window->load(locale, QStringLiteral("trelan"), QStringLiteral("_"),
                    QStringLiteral(":/translations")))
    return false;
  QCoreApplication::installTranslator(window.get());
  g_window = std::move(window);
  return true;
}

QString TranslatedHostMessage(const char* context, const char* text) {
  return QCoreApplication::translate(context, text);
}
