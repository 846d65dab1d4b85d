// The atlas catalogue's repeated key lines and its list of unreachable places: what the
// parser accepts, the script a repeat becomes and the words the review page shows for it.
#include "host/headless/screen_atlas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kHead[] = "poison-colour 13\ngroup g Group\n";

bool Parse(const std::string& body, AtlasCatalogue* cat, std::string* error) {
  return ParseAtlasCatalogue(kHead + body, cat, error);
}

TEST(ScreenAtlasCatalogue, RepeatBecomesCopiesOfItsKeyLineWithTheFillBeforeTheLastKey) {
  AtlasCatalogue cat;
  std::string error;
  ASSERT_TRUE(Parse("screen s g\n    key POWER\n    repeat 3 key F1 ENTER\n    key ESC\n", &cat,
                    &error))
      << error;
  const AtlasScreen& s = cat.screens.at(0);
  // With -1 the script has no fill line. The closing wait 600 comes from AtlasScript, as the
  // catalogue text has none.
  EXPECT_EQ(AtlasScript(s, -1),
            "key POWER\nkey F1 ENTER\nkey F1 ENTER\nkey F1 ENTER\nkey ESC\nwait 600\n");
  // A colour of 13 adds one fill, after all three copies and directly before ESC, so only what the
  // last key draws comes after it.
  EXPECT_EQ(AtlasScript(s, 13),
            "key POWER\nkey F1 ENTER\nkey F1 ENTER\nkey F1 ENTER\nfill 13\nkey ESC\nwait 600\n");
  EXPECT_EQ(AtlasKeyPathWords(s), "POWER, 3 \u00d7 (F1, ENTER), ESC");
}

TEST(ScreenAtlasCatalogue, RefusesRepeatsOutsideOneToAThousandKeyLines) {
  // 0 and 1001 lie just outside the accepted range; the others repeat a wait, name no key or give
  // a count that is no number.
  for (const char* line : {"repeat 0 key F1", "repeat 1001 key F1", "repeat 3 wait 100",
                           "repeat 3 key", "repeat x key F1"}) {
    AtlasCatalogue cat;
    std::string error;
    EXPECT_FALSE(Parse(std::string("screen s g\n    key POWER\n    ") + line + "\n", &cat, &error))
        << line;
    // Two head lines, the screen line and key POWER come first, which puts the refused line at 5.
    EXPECT_NE(error.find("line 5"), std::string::npos) << error;
  }
}

TEST(ScreenAtlasCatalogue, UnreachableIsAcceptedOnlyWithItsReason) {
  const std::string screen = "screen s g\n    key POWER\n";
  AtlasCatalogue cat;
  std::string error;
  ASSERT_TRUE(Parse(screen + "unreachable dialog src/a.cpp:12 only a power cut reaches it\n",
                    &cat, &error))
      << error;
  ASSERT_EQ(cat.unreachable.size(), 1u);
  EXPECT_EQ(cat.unreachable.at("dialog src/a.cpp:12"), "only a power cut reaches it");

  // In turn: no reason, a reason of just "x", the kind "menu", and one place listed twice with
  // different reasons.
  for (const char* bad : {"unreachable dialog src/a.cpp:12\n", "unreachable dialog src/a.cpp:12 x\n",
                          "unreachable menu src/a.cpp:12 no key opens it\n",
                          "unreachable softkey F1:5 one reason\nunreachable softkey F1:5 another one\n"}) {
    // A fresh catalogue, since cat already holds dialog src/a.cpp:12 and a refusal could then come
    // from the duplicate instead.
    AtlasCatalogue other;
    EXPECT_FALSE(Parse(screen + bad, &other, &error)) << bad;
  }
}

}  // namespace
