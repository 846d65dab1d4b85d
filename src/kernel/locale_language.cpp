// locale_language.cpp: the program-run locale flag and the mapping of the locale's primary
// language to a LanguageCode. Leans on the device services and the parameter memory.
#include "kernel/locale_language.h"

#include "gfx/language.h"
#include "host/device_services.h"
#include "kernel/kernel_state.h"
#include "kernel/param_memory.h"

namespace {

constexpr int kPrimaryLanguageMask = 0x3FF;
constexpr int kLocaleRussian = 25;
constexpr int kLocaleGerman = 7;
constexpr int kLocaleItalian = 16;

bool& g_localeConsulted = gKernelFloor.localeConsulted;

}  // namespace

void TakeLanguageFromDesktopLocale() {
  if (!g_localeConsulted) {
    g_localeConsulted = true;
    switch (GetDesktopLocaleId() & kPrimaryLanguageMask) {
      case kLocaleRussian:
        SetParameter(kParamLanguage, kLanguageRussian);
        break;
      case kLocaleGerman:
        SetParameter(kParamLanguage, kLanguageGerman);
        break;
      case kLocaleItalian:
        SetParameter(kParamLanguage, kLanguageItalian);
        break;
      default:
        break;
    }
  }
  LoadParameters(false);
}
