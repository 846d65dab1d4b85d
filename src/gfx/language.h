// language.h: the language selector that every text lookup and the fonts read: a constant
// English until the parameters are loaded, then the language parameter's value.
#pragma once

#include <cstdint>

constexpr int kLanguageEnglish = 252;
constexpr int kLanguageRussian = 253;
constexpr int kLanguageGerman = 254;
constexpr int kLanguageItalian = 255;
constexpr int kLanguageSlovak = 256;

// The current LanguageCode, 252..256.
int CurrentLanguage();
// Column of the current language in the text table and the fonts, 0..4.
int CurrentLanguageColumn();
// Points the selector at the constant 252.
void SelectLanguageConstant();
// Points the selector at a language parameter's value (held by the parameter memory).
void SelectLanguageParameter(const int32_t* value);
