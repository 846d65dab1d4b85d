// Locale language: the locale's primary language picks LANGUAGE at the first power-on of a
// program run only.
#include "kernel/locale_language.h"

#include <gtest/gtest.h>

#include "app/program_state.h"
#include "gfx/language.h"
#include "host/host.h"
#include "kernel/param_memory.h"

namespace {

// Checks which language the desktop locale selects, through a stub host whose one adjustable
// answer is its locale id. The fixture resets the program state, installs the host and loads the
// defaults, in that order, before each test. It unhooks the host afterwards because the global
// pointer refers to a member that dies with the fixture.
class LocaleOnlyHost : public Host {
 public:
  int localeId = 0;
  void WaitAndDispatch() override {}
  bool StartOneShot(int) override { return false; }
  bool OneShotFired() const override { return true; }
  void StopOneShot() override {}
  void RequestRepaint(const PageRect&) override {}
  LocalTime DesktopTime() const override { return {}; }
  int DesktopLocaleId() const override { return localeId; }
  bool AskYesNo(const char*, const char*) override { return false; }
  void Inform(const char*, const char*, bool) override {}
  [[noreturn]] void Quit() override { std::abort(); }
};

class LocaleLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SetHost(&host_);
    LoadParameters(false);
  }
  void TearDown() override { SetHost(nullptr); }
  LocaleOnlyHost host_;
};

struct LocaleCase {
  int localeId;
  uint32_t language;
};
// The low ten bits carry the primary language: 0x0407, 0x0807 and 0x1407 all reduce to 7.
constexpr LocaleCase kLocales[] = {
    {7, 254},      {0x0407, 254}, {0x0807, 254}, {25, 253}, {0x0419, 253},
    {16, 255},     {0x0410, 255}, {9, 252},      {0, 252},  {0x041B, 252},  // Slovak stays English
    {0x1407, 254},
};

TEST_F(LocaleLanguageTest, ThePrimaryLanguagePicksTheLanguage) {
  for (const LocaleCase& c : kLocales) {
    // The locale is taken once per run, so each row needs a fresh run.
    ResetProgramState();
    LoadParameters(false);
    host_.localeId = c.localeId;
    TakeLanguageFromDesktopLocale();
    EXPECT_EQ(GetParameter(kParamLanguage), c.language) << "locale " << c.localeId;
    EXPECT_EQ(CurrentLanguage(), static_cast<int>(c.language));
  }
}

TEST_F(LocaleLanguageTest, OnlyTheFirstPowerOnOfARunAsks) {
  host_.localeId = 7;
  TakeLanguageFromDesktopLocale();
  EXPECT_EQ(GetParameter(kParamLanguage), 254u);
  SetParameter(kParamLanguage, 256);  // not a choice: the next call's validation repairs it
  host_.localeId = 25;
  // Locale 25 would give 253. Getting 252 shows that this call only repaired the invalid 256.
  TakeLanguageFromDesktopLocale();
  EXPECT_EQ(GetParameter(kParamLanguage), 252u);
}

}  // namespace
