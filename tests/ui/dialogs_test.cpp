// The help page and the yes/no question: which keys close them and what they answer.
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "support/headless_fixture.h"
#include "gfx/text_ids.h"

namespace {

class DialogsTest : public HeadlessTest {
 protected:
  // Keys queued by name, then the dialog; false when it did not return within the run.
  bool Confirm(std::initializer_list<const char*> keys, bool* answer) {
    while (KeyAvailable()) GetKey();
    PressKeys(keys);
    return RunScreen([&] { *answer = ConfirmYesNo(271, 278); });
  }
};

TEST_F(DialogsTest, HelpPageWithoutBodyReturnsAtOnceAndLeavesTheScreen) {
  FillRectColour(0, 0, 320, 240, 3);
  EXPECT_TRUE(RunScreen([] { ShowHelpPage(5, 0); }));
  EXPECT_EQ(GetPixel(160, 120), 3);
  EXPECT_EQ(host_->Now(), 0u);
}

TEST_F(DialogsTest, HelpPageIgnoresEveryKeyButEscThePowerKeyIncluded) {
  uint64_t closedAt = 0;
  PressKeys({"ENTER", "F3", "HELP", "POWER"});  // the power key queues power, escape, ...
  EXPECT_TRUE(RunScreen([&] {
    ShowHelpPage(0, 1022);
    closedAt = host_->Now();
  }));
  EXPECT_GE(closedAt, 600u);
  EXPECT_EQ(32 - KeyQueueCount(), 2);  // the power key, then the escape that closed the page
}

TEST_F(DialogsTest, ConfirmationAnswersOnSoftKeysAndThePowerKeyOnly) {
  bool answer = false;
  ASSERT_TRUE(Confirm({"ESC", "ENTER", "F1", "F3"}, &answer));
  EXPECT_TRUE(answer);
  EXPECT_GE(host_->Now(), 600u);  // ESC, ENTER and F1 did not end it
  ASSERT_TRUE(Confirm({"ESC", "F4"}, &answer));
  EXPECT_FALSE(answer);
  answer = true;
  ASSERT_TRUE(Confirm({"POWER"}, &answer));
  EXPECT_FALSE(answer);
}

TEST_F(DialogsTest, ConfirmationShowsYesAndNoOnSoftKeysThreeAndFour) {
  PressKeys({"F4"});
  RunScreen([] { ConfirmYesNo(271, 278); });
  bool yes = false, no = false;
  for (const TextEntry& e : trace_.Entries()) {
    yes |= e.y == 228 && e.x > 160 && e.x < 240 && e.text == TextOf(txt::kYes);
    no |= e.y == 228 && e.x > 240 && e.text == TextOf(txt::kNo);
  }
  EXPECT_TRUE(yes);
  EXPECT_TRUE(no);
}

}  // namespace
