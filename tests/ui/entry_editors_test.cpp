// Entry editors: multi-tap timing and the field's limits, deleting, the soft-key-4 choices,
// and the number editor's digits, sign, marker and range.
#include "ui/entry_editors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/number_format.h"
#include "kernel/key_input.h"
#include "support/headless_fixture.h"
#include "support/page_checks.h"

namespace {

// One front-panel key, pressed `after` milliseconds after the previous one (a brisk thumb).
struct Tap {
  const char* key;
  uint64_t after = 200;
};

class EntryEditorTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ClearScreen();
  }
  void Taps(const std::vector<Tap>& taps) {
    uint64_t t = host_->Now();
    for (const Tap& tap : taps) {
      t += tap.after;
      int key = FrontPanelKeyByName(tap.key);
      ASSERT_GE(key, 0) << tap.key;
      host_->Schedule(t, [key] { PutKey(KeyReportCode(key, 1)); });
    }
  }
  // Runs EditText on a buffer of `size` bytes holding `initial`; returns the text.
  std::string Edit(const std::vector<Tap>& taps, int size = 9, const char* initial = "",
                   int32_t* endKey = nullptr) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s", initial);
    Taps(taps);
    int32_t key = 0;
    EXPECT_TRUE(RunScreen([&] { key = EditText(buf, 40, 100, size); }));
    if (endKey != nullptr) *endKey = key;
    return buf;
  }
};

TEST_F(EntryEditorTest, MultiTapStepsThroughTheKeyWithinTheWindow) {
  struct Case {
    std::vector<Tap> taps;
    const char* want;
  };
  const Case kCases[] = {
      {{{"2"}, {"2"}, {"2"}, {"ENTER"}}, "C"},
      {{{"2"}, {"2"}, {"2"}, {"2"}, {"ENTER"}}, "2"},
      {{{"2"}, {"2"}, {"2"}, {"2"}, {"2"}, {"ENTER"}}, "A"},
      {{{"2"}, {"2", 1000}, {"ENTER"}}, "AA"},
      {{{"2"}, {"2", 500}, {"ENTER"}}, "B"},
      {{{"2"}, {"3"}, {"ENTER"}}, "AD"},
      {{{"0"}, {"0"}, {"7"}, {"ENTER"}}, " P"},
      {{{"7"}, {"7"}, {"7"}, {"7"}, {"7", 800}, {"ENTER"}}, "SP"},
      {{{"DEL"}, {"ENTER"}}, ""},
      {{{"2"}, {"2", 800}, {"DEL"}, {"ENTER"}}, "A"},
      // After DEL the same key starts a new character in the freed cell.
      {{{"2"}, {"DEL"}, {"2"}, {"ENTER"}}, "A"},
      {{{"2"}, {"3"}, {"DEL"}, {"DEL"}, {"DEL"}, {"4"}, {"ENTER"}}, "G"},
      {{{"2"}, {"3"}, {"ESC"}}, ""},
  };
  for (const Case& c : kCases) {
    std::string keys;
    for (const Tap& t : c.taps) keys += std::string(t.key) + " ";
    EXPECT_EQ(Edit(c.taps), c.want) << keys;
  }
}

TEST_F(EntryEditorTest, AFullFieldRefusesNewCharactersButLetsTheLastOneStep) {
  EXPECT_EQ(Edit({{"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"ENTER"}}, 5), "ADGJ");
  EXPECT_EQ(Edit({{"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"5"}, {"ENTER"}}, 5), "ADGK");
  // An initial text that fills the field: DEL frees its last cell.
  EXPECT_EQ(Edit({{"8"}, {"ENTER"}}, 5, "WXYZ"), "WXYZ");
  EXPECT_EQ(Edit({{"DEL"}, {"8"}, {"ENTER"}}, 5, "WXYZ"), "WXYT");
  EXPECT_EQ(Edit({{"9"}, {"ENTER"}}, 9, "AB"), "ABW");
  EXPECT_EQ(Edit({{"2"}, {"ENTER"}}, 5, "TOOLONGTEXT"), "TOOL");
}

TEST_F(EntryEditorTest, EndKeysAndTheTextLeftOnScreen) {
  int32_t key = 0;
  EXPECT_EQ(Edit({{"4"}, {"ENTER"}}, 9, "", &key), "G");
  EXPECT_EQ(key, 22);
  EXPECT_EQ(Edit({{"4"}, {"ESC"}}, 9, "ABC", &key), "");
  EXPECT_EQ(key, 23);
  EXPECT_FALSE(NumericMode());
  // The accepted text is drawn in normal colours where the field was.
  EXPECT_EQ(Edit({{"5"}, {"ENTER"}}, 9, "NAME"), "NAMEJ");
  EXPECT_TRUE(trace_.Contains("NAMEJ")) << trace_.Format();
  for (int x = 40 + 6 * CharWidth('W'); x <= 40 + 8 * CharWidth('W'); ++x) {
    EXPECT_EQ(GetPixel(x, 101), 15) << x;
  }
}

TEST_F(EntryEditorTest, MaskedEntryShowsOnlyTheCharacterBeingTapped) {
  SetTextEntryMasked(true);
  bool tappedShown = false, othersShown = true;
  // "AB" kept, 2 tapped twice (B), then 3 (D): the B is masked once 3 arrives.
  Taps({{"2"}, {"2"}, {"3"}, {"ENTER", 900}});
  host_->Schedule(host_->Now() + 1000, [&] {
    tappedShown = trace_.Contains("D");
    othersShown = trace_.Contains("A") || trace_.Contains("B");
  });
  char buf[16] = "AB";
  ASSERT_TRUE(RunScreen([&] { EditText(buf, 40, 100, sizeof buf); }));
  SetTextEntryMasked(false);
  EXPECT_STREQ(buf, "ABBD");
  EXPECT_TRUE(tappedShown);
  EXPECT_FALSE(othersShown);
  // Accepted, every cell shows the same mask: cell 3 looks like cell 0.
  const int w = CharWidth('W');
  for (int y = 100; y < 111; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(GetPixel(40 + 3 * w + x, y), GetPixel(40 + x, y)) << x << "," << y;
}

// The tapped character shows in clear only while its key can still step it on: once the
// 700 ms window has passed it is masked without waiting for the next key, and typing goes on.
TEST_F(EntryEditorTest, MaskedEntryHidesTheTappedCharacterWhenItsWindowEnds) {
  SetTextEntryMasked(true);
  const int w = CharWidth('W');
  auto sameAsFirstCell = [w](int cell) {
    for (int y = 100; y < 111; ++y)
      for (int x = 0; x < w; ++x)
        if (GetPixel(40 + cell * w + x, y) != GetPixel(40 + x, y)) return false;
    return true;
  };
  // A at 200 ms, D at 400 ms; looked at 300 ms and 1100 ms after the D (the window and a
  // few pumps of the virtual clock).
  Taps({{"2"}, {"3"}, {"3", 1400}, {"3", 300}, {"ENTER", 900}});
  const uint64_t d = host_->Now() + 400;
  bool clearAtFirst = false, maskedLater = false;
  host_->Schedule(d + 300, [&] { clearAtFirst = !sameAsFirstCell(1); });
  host_->Schedule(d + 1100, [&] { maskedLater = sameAsFirstCell(1); });
  char buf[16] = "";
  ASSERT_TRUE(RunScreen([&] { EditText(buf, 40, 100, sizeof buf); }));
  SetTextEntryMasked(false);
  EXPECT_TRUE(clearAtFirst);
  EXPECT_TRUE(maskedLater);
  EXPECT_STREQ(buf, "ADE");  // after the window 3 starts a new character, then steps to E
}

TEST_F(EntryEditorTest, ExtendedAndDigitTables) {
  char buf[16] = "";
  Taps({{"2"}, {"2"}, {"2"}, {"2"}, {"1"}, {"1"}, {"ENTER"}});
  ASSERT_TRUE(RunScreen([&] { EditTextExtended(buf, 10, 100, sizeof buf); }));
  EXPECT_STREQ(buf, "a!");

  std::strcpy(buf, "0815");
  Taps({{"DEL"}, {"2"}, {"2"}, {"ENTER"}});
  ASSERT_TRUE(RunScreen([&] { EditDigits(buf, 10, 100, 8); }));
  EXPECT_STREQ(buf, "08122");

  // An empty result puts the initial digits back, on the screen too.
  for (const char* end : {"ESC", "ENTER"}) {
    std::strcpy(buf, "4711");
    Taps({{"DEL"}, {"DEL"}, {"DEL"}, {"DEL"}, {end}});
    ASSERT_TRUE(RunScreen([&] { EditDigits(buf, 10, 100, 8); }));
    EXPECT_STREQ(buf, "4711") << end;
    EXPECT_TRUE(trace_.Contains("4711")) << end;
  }
}

TEST_F(EntryEditorTest, GridClearsWithSoftKeyFourAndRunsOverRows) {
  char buf[16] = "ABCDEF";
  Taps({{"F4"}, {"2"}, {"3"}, {"4"}, {"5"}, {"ENTER"}});
  ASSERT_TRUE(RunScreen([&] { EditTextBox(buf, 10, 100, sizeof buf, 3, 2); }));
  EXPECT_STREQ(buf, "ADGJ");
  // The fourth character sits in the first cell of the second row.
  const int height = CurrentDrawState().fontHeight;
  EXPECT_TRUE(trace_.Contains("ADG"));
  bool secondRow = false;
  for (const TextEntry& e : trace_.Entries())
    secondRow |= e.x == 10 && e.y == 100 + height && e.text == "J";
  EXPECT_TRUE(secondRow) << trace_.Format();
}

int g_callbackCalls = 0;
bool g_callbackSawFunctionMode = false;

TEST_F(EntryEditorTest, SoftKeyFourCallbackRunsInFunctionModeAndEditingGoesOn) {
  g_callbackCalls = 0;
  g_callbackSawFunctionMode = false;
  SetSoftKey4Callback([] {
    ++g_callbackCalls;
    g_callbackSawFunctionMode = !NumericMode();
  });
  EXPECT_EQ(Edit({{"2"}, {"F4"}, {"3"}, {"ENTER"}}), "AD");
  EXPECT_EQ(g_callbackCalls, 1);
  EXPECT_TRUE(g_callbackSawFunctionMode);
  SetSoftKey4Callback(nullptr);
  EXPECT_EQ(Edit({{"2"}, {"F4"}, {"ENTER"}}), "A");
  EXPECT_EQ(g_callbackCalls, 1);
}

struct IntCase {
  int32_t current;
  int decimals;
  int32_t lo, hi;
  std::vector<Tap> taps;
  int32_t want;
};

TEST_F(EntryEditorTest, NumberEditorDigitsSignMarkerAndRange) {
  const IntCase kCases[] = {
      {12, 0, 0, 999, {{"ENTER"}}, -32768},
      {12, 0, 0, 999, {{"ESC"}}, 12},
      {12, 0, 0, 999, {{"5"}, {"ENTER"}}, 5},
      {12, 0, 0, 999, {{"1"}, {"2"}, {"3"}, {"4"}, {"ENTER"}}, 123},
      {12, 0, 0, 999, {{"0"}, {"0"}, {"1"}, {"2"}, {"3"}, {"ENTER"}}, 123},
      {12, 0, 0, 999, {{"0"}, {"ENTER"}}, 0},
      {12, 0, 0, 999, {{"1"}, {"2"}, {"DEL"}, {"5"}, {"ENTER"}}, 15},
      {12, 0, 0, 999, {{"F4"}, {"5"}, {"ENTER"}}, 5},
      {0, 0, -50, 50, {{"7"}, {"F4"}, {"ENTER"}}, -7},
      {0, 0, -50, 50, {{"9"}, {"9"}, {"ENTER"}}, 50},
      {0, 0, -50, 50, {{"F4"}, {"9"}, {"9"}, {"ENTER"}}, -50},
      {0, 0, -999, 0, {{"5"}, {"ENTER"}}, -5},
      {0, 2, 0, 9999, {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"ENTER"}}, 1234},
      {0, 0, 10, 999, {{"5"}, {"ENTER"}}, 10},
      {2000, 0, 10, 999, {{"ESC"}}, 999},
  };
  for (const IntCase& c : kCases) {
    Taps(c.taps);
    int32_t got = 0;
    ASSERT_TRUE(RunScreen([&] { got = EditInt16(c.current, c.decimals, c.lo, c.hi, 50, 100); }));
    EXPECT_EQ(got, c.want) << c.lo << ".." << c.hi << " from " << c.current;
    EXPECT_FALSE(NumericMode());
  }
}

// A blank is half as wide as a digit cell: the field is blanked by its width, so nothing of
// the value it covers shows, and a value that gets shorter leaves nothing of the longer one.
TEST_F(EntryEditorTest, NumberFieldShowsNothingButWhatIsTyped) {
  const int cells = FieldWidthForRange(0, 9999);
  const int cell = CharWidth('0');
  const int height = CurrentDrawState().fontHeight;
  // The field's pixels up to its blinking last cell, once the taps are in.
  auto fieldAfter = [&](const std::vector<Tap>& taps) {
    ClearScreen();
    SetCursor(50, 100);
    DrawString("88888888");  // the old value under the field
    Taps(taps);
    const uint64_t looked = host_->Now() + 200 * (taps.size() + 1);
    std::vector<int32_t> pixels;
    std::string flaws;
    host_->Schedule(looked, [&] {
      flaws = EmptyNumberFieldFlaws(50, 100, cells);
      for (int y = 100; y < 100 + height; ++y)
        for (int x = 50; x < 50 + (cells - 1) * cell; ++x) pixels.push_back(GetPixel(x, y));
    });
    host_->Schedule(looked + 100, [] { PutKey(KeyReportCode(FrontPanelKeyByName("ESC"), 1)); });
    EXPECT_TRUE(RunScreen([] { EditInt16(0, 0, 0, 9999, 50, 100); }));
    return std::make_pair(flaws, pixels);
  };
  EXPECT_EQ(fieldAfter({}).first, "");
  EXPECT_TRUE(fieldAfter({{"2"}, {"5"}, {"0"}, {"0"}, {"DEL"}}).second ==
              fieldAfter({{"2"}, {"5"}, {"0"}}).second)
      << "DEL after 2500 shows more than 250 does";
}

TEST_F(EntryEditorTest, ThirtyTwoBitFieldsUseTheirOwnMarker) {
  Taps({{"ENTER"}});
  int32_t got = 0;
  ASSERT_TRUE(RunScreen([&] { got = EditInt32(5, 0, 0, 99999999, 50, 100); }));
  EXPECT_EQ(got, INT32_MIN);
  Taps({{"9"}, {"8"}, {"7"}, {"6"}, {"5"}, {"4"}, {"3"}, {"2"}, {"1"}, {"ENTER"}});
  ASSERT_TRUE(RunScreen([&] { got = EditInt32(5, 0, 0, 99999999, 50, 100); }));
  EXPECT_EQ(got, 98765432);
  // -32768 is an ordinary value of a 32-bit field.
  Taps({{"3"}, {"2"}, {"7"}, {"6"}, {"8"}, {"F4"}, {"ENTER"}});
  ASSERT_TRUE(RunScreen([&] { got = EditInt32(5, 0, -99999, 99999, 50, 100); }));
  EXPECT_EQ(got, -32768);
}

TEST_F(EntryEditorTest, MaxValueForDigits) {
  EXPECT_EQ(MaxValueForDigits(1), 9);
  EXPECT_EQ(MaxValueForDigits(3), 999);
  EXPECT_EQ(MaxValueForDigits(8), 99999999);
  EXPECT_EQ(MaxValueForDigits(0), 999999999);
  EXPECT_EQ(MaxValueForDigits(9), 999999999);
}

TEST_F(EntryEditorTest, TextGridDrawsAtMostItsCells) {
  DrawTextGrid("ABCDEFGH", 20, 60, 9, 3, 2);
  std::string drawn;
  for (const TextEntry& e : trace_.Entries()) drawn += e.text;
  EXPECT_EQ(drawn, "ABCDEF");
  const int height = CurrentDrawState().fontHeight;
  bool rowTwoStartsAtD = false;
  for (const TextEntry& e : trace_.Entries())
    rowTwoStartsAtD |= e.x == 20 && e.y == 60 + height && e.text.rfind("D", 0) == 0;
  EXPECT_TRUE(rowTwoStartsAtD) << trace_.Format();
}

}  // namespace
