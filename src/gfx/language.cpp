// language.cpp: the language selector: a pointer at the constant English or at the value of
// the language parameter. Leans on nothing.
#include "gfx/language.h"

#include "gfx/gfx_state.h"

namespace {
const int32_t*& g_selector = gGfxFloor.languageSelector;
}  // namespace

int CurrentLanguage() {
  int code = *g_selector;
  return (code >= kLanguageEnglish && code <= kLanguageSlovak) ? code : kLanguageEnglish;
}
int CurrentLanguageColumn() {
  return CurrentLanguage() - kLanguageEnglish;
}
void SelectLanguageConstant() {
  g_selector = &kConstantEnglish;
}
void SelectLanguageParameter(const int32_t* value) {
  g_selector = value ? value : &kConstantEnglish;
}
