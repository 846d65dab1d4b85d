// Key captions: the soft-key label captured at the moment of the press, joined repeats, the
// last three, two seconds each; the same captions as the strip's words and pixels; and the
// lesson's caption, encoded for the fonts and wrapped below the key boxes.
#include "host/key_captions.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Each character as the glyph code and language column the strip draws it from.
TEST_F(KeyCaptionsTest, LessonCaptionsTakeLatinAndCyrillicTheFontsHave) {
  struct Case {
    const char* utf8;
    std::vector<int> codes, columns;
  } cases[] = {
      {"Ok", {'O', 'k'}, {0, 0}},
      {"Größe", {'G', 'r', 0xF6, 0xDF, 'e'}, {0, 0, 0, 0, 0}},
      {"Да", {0xC4, 0xE0}, {1, 1}},
      {"жук", {0xE6, 0xF3, 0xEA}, {1, 1, 1}},
      {"R=5 Ом", {'R', '=', '5', ' ', 0xCE, 0xEC}, {0, 0, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    LessonCaption caption;
    std::string why;
    ASSERT_TRUE(EncodeLessonCaption(c.utf8, &caption, &why)) << c.utf8 << ": " << why;
    ASSERT_EQ(caption.length, static_cast<int>(c.codes.size())) << c.utf8;
    for (int i = 0; i < caption.length; ++i) {
      EXPECT_EQ(caption.codes[i], c.codes[i]) << c.utf8 << " at " << i;
      EXPECT_EQ(caption.columns[i], c.columns[i]) << c.utf8 << " at " << i;
    }
  }
  struct Refused {
    std::string utf8, why;
  } refused[] = {
      {"\xE4\xB8\xAD", "no glyph for '\xE4\xB8\xAD'"},  // a Chinese character
      {"ok \xF0\x9F\x98\x80", "no glyph"},               // an emoji
      {"Ёж", "no glyph for 'Ё'"},                         // not in the fonts' Cyrillic set
      {"ab\xC3", "malformed UTF-8 at byte 3"},             // cut short
      {"\xC0\xAF", "malformed UTF-8 at byte 1"},           // an overlong '/'
      {"\xED\xA0\x80", "malformed UTF-8"},                // a surrogate
      {std::string(200, 'W'), "lines of the strip"},
  };
  for (const Refused& r : refused) {
    LessonCaption caption;
    std::string why;
    EXPECT_FALSE(EncodeLessonCaption(r.utf8, &caption, &why)) << r.utf8;
    EXPECT_NE(why.find(r.why), std::string::npos) << why;
  }
}

TEST_F(KeyCaptionsTest, LessonCaptionWrapsAtBlanksBelowTheKeyBoxes) {
  auto inkRows = [] {
    uint8_t strip[kCaptionStripWidth * kCaptionStripHeight];
    RenderCaptionStrip(strip);
    std::vector<int> lines(1 + kLessonCaptionLines, 0);  // the key row, then each text line
    for (int y = 0; y < kCaptionStripHeight; ++y) {
      int band = y < kKeyCaptionRowHeight ? 0 : 1 + (y - kKeyCaptionRowHeight - 1) / kLessonLineHeight;
      for (int x = 0; x < kCaptionStripWidth; ++x)
        if (strip[y * kCaptionStripWidth + x] == 15) lines[std::min(band, kLessonCaptionLines)] = 1;
    }
    return lines;
  };
  LessonCaption caption;
  std::string why;
  ASSERT_TRUE(EncodeLessonCaption("Press ENTER.", &caption, &why)) << why;
  SetLessonCaption(&caption);
  EXPECT_EQ(inkRows(), (std::vector<int>{0, 1, 0, 0}));
  std::string words;
  for (int i = 0; i < 12; ++i) words += "resistance ";
  ASSERT_TRUE(EncodeLessonCaption(words, &caption, &why)) << why;
  int starts[kLessonCaptionLines], ends[kLessonCaptionLines];
  ASSERT_EQ(WrapLessonCaption(caption, starts, ends), 3);
  for (int line = 0; line < 3; ++line) {
    // Every line starts at a word and ends before a blank: no word is cut.
    EXPECT_NE(caption.codes[starts[line]], ' ');
    EXPECT_TRUE(ends[line] == caption.length || caption.codes[ends[line]] == ' ') << line;
  }
  SetLessonCaption(&caption);
  EXPECT_EQ(inkRows(), (std::vector<int>{0, 1, 1, 1}));
  uint32_t version = KeyCaptionsVersion();
  SetLessonCaption(nullptr);
  EXPECT_NE(KeyCaptionsVersion(), version);  // the GIF recorder sees the change
  EXPECT_EQ(inkRows(), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
