// The menu engine over small tables: relative positions, wrap-around over hidden items, ESC
// at the top level, nesting with the close result, soft keys and the power-off unwinding.
#include "ui/menu_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gfx/draw.h"
#include "gfx/text_table.h"
#include "support/headless_fixture.h"

namespace {

std::vector<int32_t> g_focused;  // labels in the order the engine made them current
std::vector<int32_t> g_acted;    // labels whose action or soft-key handler ran

void Focus(int32_t label) {
  g_focused.push_back(label);
}
int Stay(int32_t label) {
  g_acted.push_back(label);
  return kMenuStay;
}
int Close(int32_t label) {
  g_acted.push_back(label);
  return 7;
}

// Labels 1096..1099 are hidden while the transfer format flag is clear.
constexpr MenuItem kFlatItems[] = {
    {10, 50, 600, Focus, Stay},  {10, -1, 601, Focus, Stay}, {10, -4, 602, Focus, Stay},
    {10, -1, 1097, Focus, Stay}, {10, -1, 603, Focus, Stay}, {},
    {10, 70, 604, Focus, Stay},  // after the end record: not an item
};
constexpr MenuTable kFlat = {232, 0, {{}, {611, Stay}, {1098, Stay}, {612, nullptr}}, kFlatItems};

extern const MenuTable kThird;
extern const MenuTable kSecond;
int OpenSecond(int32_t) {
  return RunMenu(kSecond, 0);
}
int OpenThird(int32_t) {
  return RunMenu(kThird, 0);
}
constexpr MenuItem kTopItems[] = {{10, 50, 700, Focus, OpenSecond}, {10, -1, 701, Focus, Stay}, {}};
constexpr MenuItem kSecondItems[] = {{10, 50, 710, Focus, OpenThird}, {}};
constexpr MenuItem kThirdItems[] = {{10, 50, 720, Focus, Close}, {}};
constexpr MenuTable kTop = {232, 0, {}, kTopItems};
constexpr MenuTable kSecond = {233, 0, {}, kSecondItems};
constexpr MenuTable kThird = {234, 0, {}, kThirdItems};

// An action that leaves its own picture: a mark at the foot of the page.
int DrawMark(int32_t label) {
  g_acted.push_back(label);
  SetCursor(10, 200);
  PrintText(label);
  return kMenuStayNoRedraw;
}
constexpr MenuItem kKeepItems[] = {{10, 50, 731, Focus, DrawMark}, {10, -1, 701, Focus, Stay}, {}};
constexpr MenuTable kKeep = {233, 0, {}, kKeepItems};
int OpenKeep(int32_t) {
  return RunMenu(kKeep, 0);
}
constexpr MenuItem kKeepTopItems[] = {{10, 50, 700, Focus, OpenKeep}, {}};
constexpr MenuTable kKeepTop = {232, 0, {}, kKeepTopItems};

class MenuEngineTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_focused.clear();
    g_acted.clear();
  }
  int Run(const MenuTable& table, std::initializer_list<const char*> keys) {
    while (KeyAvailable()) GetKey();  // what a previous power-off left queued
    PressKeys(keys);
    int result = -1;
    EXPECT_TRUE(RunScreen([&] { result = RunMenu(table, 0); }));
    return result;
  }
};

TEST_F(MenuEngineTest, CountsItemsAndPlacesRelativeLabelsBelowTheLastVisibleOne) {
  EXPECT_EQ(MenuItemCount(kFlat), 5);
  EXPECT_EQ(MenuItemY(kFlat, 0), 50);
  EXPECT_EQ(MenuItemY(kFlat, 1), 62);
  EXPECT_EQ(MenuItemY(kFlat, 2), 62 + 45);  // -4: 1 + 4 font heights
  // 1097 is hidden: the next label goes one line below item 2, not below it.
  EXPECT_EQ(MenuItemY(kFlat, 4), 107 + 12);
  SetTransferFormatFlag(true);
  EXPECT_EQ(MenuItemY(kFlat, 3), 119);
  EXPECT_EQ(MenuItemY(kFlat, 4), 131);
}

TEST_F(MenuEngineTest, ArrowsWrapAroundAndStepOverHiddenItems) {
  EXPECT_EQ(Run(kFlat, {"UP", "DOWN", "DOWN", "DOWN", "DOWN", "UP", "POWER"}), kMenuClose);
  EXPECT_EQ(g_focused, (std::vector<int32_t>{600, 603, 600, 601, 602, 603, 602}));
  SetTransferFormatFlag(true);
  g_focused.clear();
  EXPECT_EQ(Run(kFlat, {"UP", "UP", "POWER"}), kMenuClose);
  EXPECT_EQ(g_focused, (std::vector<int32_t>{600, 603, 1097}));
}

TEST_F(MenuEngineTest, HighlightCoversTheCurrentLabelOnly) {
  // A band inverts its label's box: mostly ink where the label is mostly paper.
  auto inkIn = [](int x, int y, int w, int h) {
    int n = 0;
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col) n += GetPixel(col, row) == 0;
    return n;
  };
  int band0 = -1, band1 = -1, box = 0;
  PressKeys({"DOWN"});
  host_->Schedule(host_->Now() + 400, [&] {
    box = (TextIdWidth(600) + 1) * 11;
    band0 = inkIn(10, 50, TextIdWidth(600) + 1, 11);
    band1 = inkIn(10, 62, TextIdWidth(601) + 1, 11);
    box = std::min(box, (TextIdWidth(601) + 1) * 11);
    PutKey(0);
  });
  RunScreen([] { RunMenu(kFlat, 0); });
  EXPECT_GT(band1, box / 2);
  EXPECT_LT(band0, box / 2);
}

TEST_F(MenuEngineTest, EscIsIgnoredAtTheTopLevelAndLeavesANestedMenu) {
  // The ignored ESC only brings the highlight back.
  EXPECT_EQ(Run(kTop, {"ESC", "DOWN", "POWER"}), kMenuClose);
  EXPECT_EQ(g_focused, (std::vector<int32_t>{700, 700, 701}));
  g_focused.clear();
  // ENTER opens the second menu; ESC there returns to the first, which is drawn again.
  EXPECT_EQ(Run(kTop, {"ENTER", "ESC", "DOWN", "POWER"}), kMenuClose);
  EXPECT_EQ(g_focused, (std::vector<int32_t>{700, 710, 700, 701}));
  EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(MenuEngineTest, ACloseResultThreeMenusDeepLandsOnTheTopLevel) {
  EXPECT_EQ(Run(kTop, {"ENTER", "ENTER", "ENTER", "DOWN", "POWER"}), kMenuClose);
  EXPECT_EQ(g_acted, (std::vector<int32_t>{720}));
  EXPECT_EQ(LastMenuResult(), 1);  // the second menu's close reached the top as 1
  EXPECT_EQ(g_focused, (std::vector<int32_t>{700, 710, 720, 700, 701}));
}

TEST_F(MenuEngineTest, PowerThreeMenusDeepUnwindsWithOneEscapePerLevel) {
  // The power key refills the queue with power, escape, power ... (32 keys): the innermost
  // menu takes the power key, the top level the next escape (ignored) and power key.
  EXPECT_EQ(Run(kTop, {"ENTER", "ENTER", "POWER"}), kMenuClose);
  EXPECT_EQ(32 - KeyQueueCount(), 3);
  EXPECT_EQ(MenuDepth(), 0);
}

TEST_F(MenuEngineTest, StayWithoutRedrawKeepsTheActionsPictureAndTheNestedMenu) {
  // The mark is still on the page when the next key comes; the nested menu stays open.
  bool markKept = false;
  host_->Schedule(host_->Now() + 2 * 150 + 75, [&] {
    for (const TextEntry& e : trace_.Entries()) markKept |= e.y == 200 && e.text == TextOf(731);
  });
  EXPECT_EQ(Run(kKeepTop, {"ENTER", "ENTER", "DOWN", "POWER"}), kMenuClose);
  EXPECT_TRUE(markKept);
  EXPECT_EQ(g_acted, (std::vector<int32_t>{731}));
  // ... and the power key then unwinds it: the top level is drawn again, ignores the escape.
  EXPECT_EQ(g_focused, (std::vector<int32_t>{700, 731, 731, 701, 700, 700}));
}

TEST_F(MenuEngineTest, SoftKeysRunOnlyVisibleHandlers) {
  // F2 has a handler; F3's label is a hidden transfer caption; F4 has no handler.
  EXPECT_EQ(Run(kFlat, {"F2", "F3", "F4", "F1", "POWER"}), kMenuClose);
  EXPECT_EQ(g_acted, (std::vector<int32_t>{611}));
  SetTransferFormatFlag(true);
  g_acted.clear();
  EXPECT_EQ(Run(kFlat, {"F3", "ENTER", "POWER"}), kMenuClose);
  EXPECT_EQ(g_acted, (std::vector<int32_t>{1098, 600}));
}

}  // namespace
