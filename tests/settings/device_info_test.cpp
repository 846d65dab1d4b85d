// Device information: the eight lines in order, labels in the current language, and the
// ABOUT screen with its values aligned.
#include "settings/device_info.h"

#include <gtest/gtest.h>

#include <string>

#include "gfx/draw.h"
#include "gfx/language.h"
#include "gfx/text_table.h"
#include "support/headless_fixture.h"

namespace {

// Runs the device-information code on the headless fixture, with the defaults loaded before each
// test so that the literal values expected below hold. Two tests call DeviceInfoLine directly and
// compare its text, a label and a value parted by a tab. The third queues keys, runs AboutScreen
// and judges the screen by the text positions left in the trace.
class DeviceInfoTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    LoadDeviceInfoDefaults();
  }
};

TEST_F(DeviceInfoTest, LinesInOrderWithTheirValues) {
  struct Line {
    int32_t label;  // DEVICE TYPE, SERIAL NUMBER, INTERNAL ID, CPU CARD NUMBER ...
    const char* value;
  };
  constexpr Line kWant[] = {
      {384, "TRELAN"},     {396, "1234567890"}, {397, "00E"},  {398, "12345"},
      {389, "01.02.2010"}, {401, "1.0"},        {1129, "1.0"}, {385, "0.01"},
  };
  char line[160];
  for (int i = 0; i < 8; ++i) {
    DeviceInfoLine(line, sizeof line, i);
    EXPECT_EQ(std::string(line), std::string(TextOf(kWant[i].label)) + "\t" + kWant[i].value) << i;
  }
  // The buffer still holds the last line's text here, so an index outside 0..7 has to empty it,
  // not just leave it alone.
  for (int i : {8, 9, -1}) {
    DeviceInfoLine(line, sizeof line, i);
    EXPECT_STREQ(line, "") << i;
  }
  // A short buffer is cut, never overrun.
  char shortLine[8];
  // Eight bytes hold seven characters and the terminator, hence the first 7 characters of the full
  // line below.
  DeviceInfoLine(shortLine, sizeof shortLine, 1);
  EXPECT_EQ(std::string(shortLine), (std::string(TextOf(396)) + "\t1234567890").substr(0, 7));
}

TEST_F(DeviceInfoTest, LabelsFollowTheLanguageValuesDoNot) {
  int32_t german = kLanguageGerman;
  SelectLanguageParameter(&german);
  char line[160];
  DeviceInfoLine(line, sizeof line, 1);
  EXPECT_EQ(std::string(line), std::string(TextCell(396, 2)) + "\t1234567890");
  SelectLanguageConstant();
}

TEST_F(DeviceInfoTest, AboutScreenListsEightLinesUntilEsc) {
  PressKeys({"F1", "F4", "ENTER", "ESC"});
  int result = -1;
  ASSERT_TRUE(RunScreen([&] { result = AboutScreen(); }));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(trace_.Contains(TextOf(382)));
  int values = 0;
  for (const TextEntry& e : trace_.Entries()) {
    // Values stand at x = 170 in rows 11 pixels apart from y = 35, so the eighth is at 35 + 7 * 11
    // = 112.
    if (e.x != 170) continue;
    EXPECT_EQ((e.y - 35) % 11, 0) << e.text;
    ++values;
  }
  EXPECT_EQ(values, 8) << trace_.Format();
  bool first = false, last = false;
  for (const TextEntry& e : trace_.Entries()) {
    first |= e.x == 170 && e.y == 35 && e.text == "TRELAN";
    last |= e.x == 170 && e.y == 35 + 77 && e.text == "0.01";
  }
  EXPECT_TRUE(first && last) << trace_.Format();
}

}  // namespace
