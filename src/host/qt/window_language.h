// window_language.h: the window's own language, from the desktop's locale and independent of
// the instrument's; leans on the compiled translations the Qt shell carries and Qt's own.
#pragma once

#include <QLocale>
#include <QString>

// Installs the window's translation and Qt's (the standard dialogs' buttons) for the
// locale's language, replacing any installed before; English needs none. True when the
// window's own translation was found.
bool InstallWindowLanguage(const QLocale& locale = QLocale::system());

// The translation of a host message (a TRELAN_MESSAGE of the host layer), the text itself
// where there is none.
QString TranslatedHostMessage(const char* context, const char* text);
