// meas_layout_test.cpp: every layout case stays on the page and off the status bar in the four
// offered languages; the state rules that move letters and labels; the boxes; the review sheet.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "gfx/draw.h"
#include "gfx/language.h"
#include "host/device_host.h"
#include "host/headless/layout_catalogue.h"
#include "host/headless/picture_sheet.h"
#include "app/text_trace.h"
#include "meas/meas_layout.h"
#include "meas/meas_record.h"

namespace {

// Program state is reset before and after each test, so a record type or slave flag set by one
// test does not reach the next. Every text drawn in between is collected in trace_.
class MeasLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SetTextTraceSink(&trace_);
  }
  void TearDown() override {
    // The sink is a pointer to a member of this fixture; left installed, it would dangle once the
    // fixture is gone.
    SetTextTraceSink(nullptr);
    ResetProgramState();
  }
  // Gives the first entry whose text matches exactly, or null, so callers assert before they
  // dereference it. An older entry of the same text would win over a newer one.
  const TextEntry* Find(const std::string& text) const {
    for (const TextEntry& e : trace_.Entries())
      if (e.text == text) return &e;
    return nullptr;
  }
  TextTrace trace_;
};

std::vector<uint32_t> PageRows(int first, int count) {
  return std::vector<uint32_t>(FrameCells() + first * kScreenWidth,
                               FrameCells() + (first + count) * kScreenWidth);
}

TEST_F(MeasLayoutTest, EveryCaseStaysOnThePageAndOffTheStatusBarInEveryLanguage) {
  const int32_t languages[] = {kLanguageEnglish, kLanguageRussian, kLanguageGerman,
                               kLanguageItalian};
  for (int32_t language : languages) {
    SelectLanguageParameter(&language);
    ClearScreen();
    // Both references are copied from the cleared screen, once per language. After each case rows
    // 0 to 8 must still equal the first, and the rows from 9 on must differ from the second, so a
    // case that leaves the page empty fails too.
    const std::vector<uint32_t> statusBar = PageRows(0, 9);
    const std::vector<uint32_t> blank = PageRows(9, kScreenHeight - 9);
    for (int i = 0; i < kLayoutCaseCount; ++i) {
      const LayoutCase& c = kLayoutCases[i];
      SCOPED_TRACE(std::string(c.name) + ", language " + std::to_string(language));
      DrawLayoutCase(c);
      EXPECT_EQ(PageRows(0, 9), statusBar);
      EXPECT_NE(PageRows(9, kScreenHeight - 9), blank);
      // A text is reckoned 11 rows high from its y. Its endX may equal the screen width, being the
      // column after the text.
      for (const TextEntry& e : trace_.Entries()) {
        EXPECT_GE(e.x, 0) << e.text;
        EXPECT_LE(e.endX, kScreenWidth) << e.text;
        EXPECT_GE(e.y, 9) << e.text;
        EXPECT_LE(e.y + 11, kScreenHeight) << e.text;
      }
    }
  }
  // Without this the loop would leave its last language, Italian, selected for tests that look for
  // English texts.
  SelectLanguageConstant();
}

TEST_F(MeasLayoutTest, SelectorsWithoutALayoutSayError) {
  for (int32_t selector : {120, 103, 126, 0}) {
    // The record's type stays 120 for all four, so only the selector differs between the calls.
    CurrentMeasRecord().SetType(120);
    DrawMeasLayout(selector, 40, 60, 0, 1, 0);
    const TextEntry* error = Find("ERROR");
    ASSERT_NE(error, nullptr) << selector;
    EXPECT_EQ(error->y, 100);
    // Integer division lets an odd text width pass: 140 to 181 gives 321 / 2 = 160.
    EXPECT_EQ((error->x + error->endX) / 2, 160);
  }
}

TEST_F(MeasLayoutTest, InterruptionFlagSwapsTheLettersAndTheCapacitanceLabels) {
  struct Case {
    int flag;
    const char *upper, *lower, *leftLabel;
  };
  for (const Case& c : {Case{1, "B", "A", "Ca-E"}, Case{0, "A", "B", "Cb-E"}}) {
    CurrentMeasRecord().SetType(117);
    DrawMeasLayout(117, 96, 45, 0, 2, c.flag);
    const TextEntry* upper = nullptr;
    const TextEntry* lower = nullptr;
    // The letters are found by place, 5 right of the origin (96, 45) and 11 above or 21 below it.
    // The loop runs on after a match, so the last entry at a spot counts.
    for (const TextEntry& e : trace_.Entries()) {
      if (e.x == 101 && e.y == 34) upper = &e;
      if (e.x == 101 && e.y == 66) lower = &e;
    }
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(upper->text, c.upper);
    EXPECT_EQ(lower->text, c.lower);
    const TextEntry* left = Find(c.leftLabel);
    ASSERT_NE(left, nullptr) << c.leftLabel;
    EXPECT_EQ(left->endX, 96 + 62);  // right-aligned left of its capacitor
  }
}

TEST_F(MeasLayoutTest, CapacitanceVariantSixDrawsOnlyTheTitle) {
  CurrentMeasRecord().SetType(110);
  DrawMeasLayout(110, 16, 35, 0, 6, 0);
  ASSERT_EQ(trace_.Entries().size(), 1u);
  EXPECT_EQ(trace_.Entries()[0].y, 9);
}

TEST_F(MeasLayoutTest, StateTextsFollowTheSlaveAndTheSubMode) {
  CurrentMeasRecord().SetType(105);
  SetSlaveInUse(true);
  DrawMeasLayout(105, 40, 38, 0, 1, 0);
  EXPECT_TRUE(trace_.Contains("TO THE LOOP CLOSING DEVICE"));
  EXPECT_TRUE(trace_.Contains("START THE MEASUREMENT WITH START/STOP"));
  SetSlaveInUse(false);
  DrawMeasLayout(105, 40, 38, 0, 2, 0);  // during the measurement: no instruction
  EXPECT_FALSE(trace_.Contains("JOIN THE FAR ENDINGS"));

  // Both calls pass the same arguments; the sub mode in the record alone chooses between joining
  // and opening the far ends.
  CurrentMeasRecord().SetType(117);
  CurrentMeasRecord().SetSubMode(1);
  DrawMeasLayout(117, 96, 45, 0, 1, 1);
  EXPECT_TRUE(trace_.Contains("JOIN THE FAR ENDINGS OF WIRES"));
  CurrentMeasRecord().SetSubMode(0);
  DrawMeasLayout(117, 96, 45, 0, 1, 1);
  EXPECT_TRUE(trace_.Contains("OPEN THE FAR ENDINGS OF WIRES"));
}

TEST_F(MeasLayoutTest, InstrumentBoxSizeAndInputModeFollowTheRecord) {
  struct Case {
    int16_t type;
    uint16_t inputMode;
    int32_t left, top, height;
    const char* mode;
  };
  // Expected edges are written as shifts from the (100, 50) passed in: type 110 has its left edge
  // at 35 and its top at 44.
  const Case cases[] = {
      {105, 4, 100 - 14, 50, 80, "Protected"}, {110, 2, 100 - 65, 50 - 6, 80, "Sensitive"},
      {113, 2, 100 - 14, 50, 90, "Sensitive"}, {120, 4, 100 - 14, 54, 94, "Protected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ClearScreen();
    CurrentMeasRecord().SetType(c.type);
    CurrentMeasRecord().SetInputMode(c.inputMode);
    DrawInstrumentBox(100, 50);
    EXPECT_EQ(GetPixel(c.left, c.top), 0);  // black frame corners
    // The frame is 65 pixels wide: for type 105 its corners are (86, 50) and (150, 129). The two
    // checks below look one pixel diagonally inside the first corner and outside the last, which
    // pins both position and size.
    EXPECT_EQ(GetPixel(c.left + 64, c.top + c.height - 1), 0);
    EXPECT_EQ(GetPixel(c.left + 1, c.top + 1), 15);
    EXPECT_EQ(GetPixel(c.left + 65, c.top + c.height), 15);
    EXPECT_TRUE(trace_.Contains("TRELAN"));
    EXPECT_TRUE(trace_.Contains(c.mode));
  }
  // The loop has left texts in the trace, so the empty check also needs them gone by now.
  ClearScreen();
  CurrentMeasRecord().SetType(104);
  DrawInstrumentBox(100, 50);
  EXPECT_TRUE(trace_.Entries().empty());
}

TEST_F(MeasLayoutTest, SlaveNameEndsWhereItsPictureHasRoom) {
  struct Case {
    uint32_t picture;
    int32_t dx, dy;
  };
  const Case cases[] = {{274, 42, 51},  {276, 42, 41},  {254, 48, 22}, {266, 56, 23},
                        {268, 48, 20},  {252, 48, 17},  {1252, 48, 17}, {269, 45, 32},
                        {1269, 45, 32}, {999, 5, 10}};
  for (const Case& c : cases) {
    // Find returns the first match, so the name drawn for the previous picture must not remain.
    ClearScreen();
    DrawSlaveBox(c.picture, 200, 40);
    const TextEntry* name = Find("QDR45");
    ASSERT_NE(name, nullptr) << c.picture;
    EXPECT_EQ(name->y, 40 + c.dy) << c.picture;
    EXPECT_EQ(name->endX, 200 + c.dx) << c.picture;  // right-aligned
  }
}

TEST_F(MeasLayoutTest, PictureSheetIsWritten) {
  // A file of this process: the suites of other builds run this test at the same time.
  std::string path =
      ::testing::TempDir() + "picture_sheet_test_" + std::to_string(getpid()) + ".png";
  ASSERT_EQ(WritePictureSheet(path.c_str()), 0);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // 24 bytes reach through the 8-byte PNG signature and the IHDR chunk's length and type to the
  // width and height.
  unsigned char header[24] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
  std::fclose(f);
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  EXPECT_EQ(header[3], 'G');
  // PNG stores the width high byte first, at bytes 16 to 19: 00 00 07 80 is 1920, the least
  // accepted here.
  int width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
  EXPECT_GE(width, 3 * 640);
  std::remove(path.c_str());
  EXPECT_EQ(WritePictureSheet("/nonexistent-directory/sheet.png"), -1);
}

}  // namespace
