// locale_language.h: the language taken from the desktop's user locale, once per program run
// at the first power-on; later power-ons keep whatever language the user chose.
#pragma once

// At the first call of a program run: Russian, German or Italian locales set LANGUAGE, any
// other leaves it. Every call ends with re-validating the parameters.
void TakeLanguageFromDesktopLocale();
