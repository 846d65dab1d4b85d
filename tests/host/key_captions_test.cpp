// Key captions: the soft-key label captured at the moment of the press, joined repeats, the
// last three, two seconds each; and the same captions as the strip's words and pixels.
#include "host/key_captions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/caption_strip.h"
#include "host/device_services.h"
#include "host/device_state.h"
#include "app/program_state.h"

namespace {

class KeyCaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { gDeviceLayer.captions = KeyCaptionState{}; }
  static std::vector<std::string> Shown() {
    KeyCaption shown[kKeyCaptionsShown];
    std::vector<std::string> words;
    for (int i = 0, n = ShownKeyCaptions(shown); i < n; ++i) words.push_back(KeyCaptionText(shown[i]));
    return words;
  }
};

using Words = std::vector<std::string>;

TEST_F(KeyCaptionsTest, SoftKeyCarriesTheLabelShownWhenItWasPressed) {
  NoteSoftKeyCaption(1, "SAVE", 2, 0);
  NoteKeyCaption(1, 100);
  // The screen moves on and relabels F1; the caption keeps what was pressed.
  NoteSoftKeyCaption(1, "DEL", 2, 0);
  NoteKeyCaption(12, 110);
  NoteKeyCaption(1, 200);
  EXPECT_EQ(Shown(), (Words{"F1 SAVE", "ENTER", "F1 DEL"}));
  // A blanked soft key is named alone; keys that are not soft keys never carry a label.
  NoteSoftKeyCaption(2, "OK", 2, 0);
  NoteSoftKeyCaption(2, "", 0, 0);
  NoteKeyCaption(2, 300);
  NoteKeyCaption(16, 400);
  NoteKeyCaption(114, 500);  // the held code of ↓
  EXPECT_EQ(Shown(), (Words{"F2", "START/STOP", "\xE2\x86\x93"}));
}

TEST_F(KeyCaptionsTest, RepeatsJoinAndEachCaptionLastsTwoSeconds) {
  // A held ↓: its reports within 0.7 s of each other are one caption, counted.
  NoteKeyCaption(14, 0);
  NoteKeyCaption(14, 50);
  NoteKeyCaption(114, 100);
  NoteKeyCaption(8, 150);
  NoteKeyCaption(8, 150 + kKeyCaptionJoinTicks + 1);  // too late to join
  EXPECT_EQ(Shown(), (Words{"\xE2\x86\x93 \xC3\x97" "3", "ESC", "ESC"}));
  uint32_t version = KeyCaptionsVersion();
  ExpireKeyCaptions(100 + kKeyCaptionTicks - 1);
  EXPECT_EQ(KeyCaptionsVersion(), version);  // nothing ran out yet
  ExpireKeyCaptions(100 + kKeyCaptionTicks);
  EXPECT_EQ(Shown(), (Words{"ESC", "ESC"}));
  EXPECT_NE(KeyCaptionsVersion(), version);
  ExpireKeyCaptions(150 + kKeyCaptionJoinTicks + 1 + kKeyCaptionTicks);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(KeyCaptionsTest, StripDrawsEachCaptionInItsBoxAndClipsALongOne) {
  uint8_t empty[kCaptionStripWidth * kCaptionStripHeight];
  RenderCaptionStrip(empty);
  for (uint8_t p : empty) ASSERT_EQ(p, 8);  // black while nothing is captioned
  NoteSoftKeyCaption(4, "A LABEL FAR TOO LONG FOR ONE BOX", 2, 0);
  NoteKeyCaption(4, 10);
  NoteKeyCaption(12, 20);
  uint8_t strip[kCaptionStripWidth * kCaptionStripHeight];
  RenderCaptionStrip(strip);
  // Ink (white) inside the first two boxes only, never on their edges or in the third.
  auto inkIn = [&strip](int left, int right) {
    int ink = 0;
    for (int y = 0; y < kCaptionStripHeight; ++y)
      for (int x = left; x < right; ++x) ink += strip[y * kCaptionStripWidth + x] == 15;
    return ink;
  };
  EXPECT_GT(inkIn(2, 106), 0);
  EXPECT_GT(inkIn(108, 212), 0);
  EXPECT_EQ(inkIn(212, 320), 0);
  EXPECT_EQ(inkIn(104, 108), 0);  // the long label stops short of its box's edge
}

}  // namespace
