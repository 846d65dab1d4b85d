// The shipped lessons as the window and the GIF export read them: each parses with its
// scenario found beside it, switches to a scenario before its first key, and is captioned.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/headless/script_runner.h"

namespace {

TEST(ShippedLessons, EachHasItsScenarioAndCaptions) {
  int lessons = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(TRELAN_SOURCE_DIR) + "/data/lessons")) {
    if (entry.path().extension() != ".script") continue;
    ++lessons;
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptAction> actions;
    uint64_t endMs = 0;
    std::string errors;
    ASSERT_TRUE(ScriptActions(text.str(), &actions, &endMs, &errors, entry.path().string()))
        << name << ": " << errors;
    bool scenarioFirst = false, sawKey = false;
    int captions = 0;
    for (const ScriptAction& a : actions) {
      if (a.kind == ScriptActionKind::Scenario && !sawKey && a.scenario) scenarioFirst = true;
      if (a.kind == ScriptActionKind::Code) sawKey = true;
      if (a.kind == ScriptActionKind::Caption && a.caption) ++captions;
    }
    EXPECT_TRUE(scenarioFirst) << name << ": no scenario before the first key";
    EXPECT_GE(captions, 3) << name;
    // The last caption is cleared, so the trainee carries on without it.
    ASSERT_FALSE(actions.empty());
    EXPECT_TRUE(actions.back().kind == ScriptActionKind::Caption && !actions.back().caption)
        << name;
  }
  EXPECT_GT(lessons, 0);
}

}  // namespace
