// result_shots_test.cpp: the demo result pages in the four languages: no text runs off the
// display, and with TRELAN_RESULT_SHOTS set each page is written there as a PNG to look at.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx/language.h"
#include "host/headless/png_file.h"
#include "kernel/param_memory.h"
#include "meas/demo_results.h"
#include "meas/result_screen.h"
#include "support/headless_fixture.h"

namespace {

class ResultShotsTest : public HeadlessTest {};

TEST_F(ResultShotsTest, DemoPagesFitTheDisplayInEveryLanguage) {
  const char* dir = std::getenv("TRELAN_RESULT_SHOTS");
  LoadParameters(true);
  const MeasType types[] = {11, 104, 105, 106, 107, 108, 109, 110, 111, 117};
  const int languages[] = {kLanguageEnglish, kLanguageRussian, kLanguageGerman,
                           kLanguageItalian};
  for (int language : languages) {
    SetParameter(kParamLanguage, static_cast<uint32_t>(language));
    for (MeasType type : types) {
      SCOPED_TRACE(testing::Message() << "type " << type << " language " << language);
      FillDemoRecord(type);
      if (type == kMeasResistance2WireGnd) {
        CurrentMeasRecord().SetFaultEmfA(-12.5f);  // the source-voltage lines too
        CurrentMeasRecord().SetFaultEmfB(3.0f);
      }
      PressKeys({"ESC"}, 100);
      int32_t answer = -1;
      ASSERT_TRUE(RunScreen([&] { answer = ShowResult(kResultStored); }));
      EXPECT_EQ(answer, 1);
      for (const TextEntry& e : trace_.Entries()) {
        EXPECT_GE(e.x, 0) << e.text;
        EXPECT_LE(e.endX, 320) << e.text;
        EXPECT_GE(e.y, 9) << e.text << ": over the status bar";
      }
      if (dir != nullptr) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/result_%d_%d.png", dir, type, language);
        EXPECT_TRUE(WritePagePng(path, 2, false)) << path;
      }
    }
  }
}

}  // namespace
