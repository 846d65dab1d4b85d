// The browser over both stores: lines and columns, paging and scrolling, the pick mode with a
// filter, DELETE near a page start, EMPTY, and the working set after ESC.
#include "memory/stored_items_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/front_panel_keys.h"
#include "meas/cable_data.h"

#include "memory/store_test_support.h"

namespace {

class BrowserTest : public StoreTest {
 public:
  // The text drawn at (x, y) on the last page.
  std::string At(int x, int y) const {
    std::string s;
    for (const TextEntry& e : trace_.Entries())
      if (e.x == x && e.y == y) s = e.text;
    return s;
  }
  std::string FirstName() const { return At(1, 35); }
  // A scroll mark at x 312 on line y (the trace may join it to the time stamp before it).
  bool MarkAt(int y) const {
    for (const TextEntry& e : trace_.Entries())
      if (e.y == y && e.x <= 312 && e.endX > 312) return true;
    return false;
  }
  // Runs the results browser with the keys; its answer.
  int32_t Browse(int32_t kind, int32_t mode, BrowserFilter filter, const BrowserColumn* columns,
                 const std::vector<std::string>& keys) {
    uint64_t t = host_->Now();
    for (const std::string& name : keys) {
      t += 300;
      const int key = FrontPanelKeyByName(name.c_str());
      EXPECT_GE(key, 0) << name;
      host_->Schedule(t, [key] { PutKey(KeyReportCode(key, 1)); });
    }
    int32_t answer = -1;
    EXPECT_TRUE(RunScreen([&] { answer = BrowseStoredItems(kind, mode, filter, columns); }));
    return answer;
  }
};

TEST_F(BrowserTest, UnnamedResultsShowNoNameModeAndTimeStamp) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(SaveNamed(kMeasVoltage, ""), 2);
  EXPECT_EQ(Browse(kBrowseResults, kBrowseView, nullptr, nullptr, {"ESC"}), 0);
  for (int n = 0; n < 3; ++n) {
    const int y = 35 + 11 * n;
    EXPECT_EQ(At(1, y), "no_name");
    EXPECT_EQ(At(140, y), "VOLTAGE");
    // DD/MM/YYYY-hh:mm, whole, ending where the scroll marks begin.
    const std::string stamp = At(216, y);
    ASSERT_EQ(stamp.size(), 16u) << stamp;
    EXPECT_EQ(stamp.substr(2, 1) + stamp.substr(5, 1) + stamp.substr(10, 1) + stamp.substr(13, 1),
              "//-:");
    for (const TextEntry& e : trace_.Entries()) {
      if (e.y == y) {
        EXPECT_LE(e.endX, 312) << e.text;
      }
    }
  }
  EXPECT_EQ(At(140, 20), "MEAS MODE");
  EXPECT_EQ(At(1, 9), "STORED RESULTS");
  // Only the loaded copy was named: the stored name is still empty.
  EXPECT_EQ(Word(static_cast<int32_t>(ResultHeader().start[0]) + 4), 0);
}

TEST_F(BrowserTest, PagesOfSeventeenWithScrollMarks) {
  for (int i = 0; i < 40; ++i)
    ASSERT_EQ(SaveNamed(kMeasVoltage, (std::string("R") + std::to_string(i)).c_str()), 2);
  auto times = [](int n, const char* key) { return std::vector<std::string>(n, key); };
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> keys;
    for (const auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
    keys.push_back("ESC");
    return keys;
  };
  struct Step {
    std::vector<std::string> keys;
    const char* first;
    bool up, down;
  };
  const Step steps[] = {
      {join({}), "R0", false, true},
      {join({{"PGDN"}}), "R17", true, true},
      {join({{"PGDN", "PGDN"}}), "R34", true, false},
      {join({{"PGDN", "PGDN", "PGUP"}}), "R17", true, true},
      {join({{"PGDN", "PGDN", "PGUP", "PGUP"}}), "R0", false, true},
      // DOWN on the last line of a full page scrolls by one item.
      {join({times(16, "DOWN"), {"DOWN"}}), "R1", true, true},
      // UP on the first line of a page that starts at item 5 goes back to item 4.
      {join({times(21, "DOWN"), times(16, "UP"), {"UP"}}), "R4", true, true},
  };
  for (const Step& s : steps) {
    Browse(kBrowseResults, kBrowseView, nullptr, nullptr, s.keys);
    EXPECT_EQ(FirstName(), s.first) << s.first;
    EXPECT_EQ(MarkAt(35), s.up) << s.first;
    EXPECT_EQ(MarkAt(211), s.down) << s.first;
  }
}

TEST_F(BrowserTest, DeleteOnTheFirstLineOfALaterPageStepsThePageBack) {
  for (int i = 0; i < 30; ++i)
    ASSERT_EQ(SaveNamed(kMeasVoltage, (std::string("R") + std::to_string(i)).c_str()), 2);
  // Down to the last line and five items further (the page starts at R5), PAGE UP on a page
  // that does not start at 0 would page, so UP to the first line; then DELETE with YES.
  std::vector<std::string> keys(21, "DOWN");
  keys.insert(keys.end(), 16, "UP");
  keys.insert(keys.end(), {"F2", "F3", "ESC"});
  Browse(kBrowseResults, kBrowseView, nullptr, nullptr, keys);
  EXPECT_EQ(StoredCount(), 29);
  EXPECT_EQ(FirstName(), "R4");
  EXPECT_EQ(At(1, 46), "R6");  // R5 went
}

TEST_F(BrowserTest, EmptyAsksAndClearsTheStore) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(SaveNamed(kMeasVoltage, "A"), 2);
  Browse(kBrowseResults, kBrowseView, nullptr, nullptr, {"F1", "F4", "ESC"});
  EXPECT_EQ(StoredCount(), 3);
  Browse(kBrowseResults, kBrowseView, nullptr, nullptr, {"F1", "F3", "ESC"});
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_EQ(FirstName(), "");
}

TEST_F(BrowserTest, PickingAUserCableAmongSetups) {
  for (int k = 0; k < 7; ++k) {
    SetText(kParamSetupName, (std::string("S") + std::to_string(k)).c_str());
    SetText(kParamCableType, k == 2 || k == 5 ? "CAB" : "");
    SetParameter(kParamSetupType, k == 2 || k == 5 ? kSetupTypeCable : kSetupTypeSetup);
    SetParameter(kParamWireDiameter, static_cast<uint32_t>(40 + k));
    WriteParamImage(k);
    SetSetupCount(k + 1);
  }
  SetParameter(kParamSetupType, kSetupTypeSetup);
  SetText(kParamSetupName, "MINE");
  SetParameter(kParamWireDiameter, 60);
  SetParameter(kParamCableTemperature, 123);
  PressKeys({"DOWN", "ENTER"}, 300);
  int32_t answer = -1;
  RunScreen([&] { answer = static_cast<int32_t>(ChooseUserCable()); });
  EXPECT_EQ(answer, kPickedItem + 5);
  EXPECT_EQ(At(1, 35), "S2");
  EXPECT_EQ(At(1, 46), "S5");
  EXPECT_EQ(At(1, 57), "");
  EXPECT_EQ(At(240, 20), "DIAMETER");
  // Only the cable came: diameter of setup 5, the name and temperature stay the working ones.
  EXPECT_EQ(GetParameterFixed16(kParamWireDiameter), 45);
  EXPECT_STREQ(ParameterText(kParamCableType), "CAB");
  EXPECT_STREQ(ParameterText(kParamSetupName), "MINE");
  EXPECT_EQ(GetParameterFixed16(kParamCableTemperature), 123);
}

// EMPTY in the user-cable picker removes every cable setup, runs of neighbours included (each
// deletion moves the next one into its place), and keeps the other setups in their order.
TEST_F(BrowserTest, EmptyInTheUserCablePickerRemovesEveryCable) {
  const bool kCable[] = {false, true, true, true, false, true, true, false};
  constexpr int kSetups = static_cast<int>(sizeof kCable / sizeof kCable[0]);
  for (int k = 0; k < kSetups; ++k) {
    SetText(kParamSetupName, (std::string("S") + std::to_string(k)).c_str());
    SetParameter(kParamSetupType, kCable[k] ? kSetupTypeCable : kSetupTypeSetup);
    WriteParamImage(k);
    SetSetupCount(k + 1);
  }
  SetText(kParamSetupName, "MINE");
  PressKeys({"F1", "F3", "ESC"}, 300);  // EMPTY, YES
  int32_t answer = -1;
  RunScreen([&] { answer = static_cast<int32_t>(ChooseUserCable()); });
  EXPECT_EQ(answer, 0);
  std::vector<std::string> left;
  for (int i = 0; i < GetSetupCount(); ++i) {
    ReadParamImage(i, nullptr);
    left.push_back(ParameterText(kParamSetupName));
    EXPECT_EQ(GetParameter(kParamSetupType), kSetupTypeSetup) << left.back();
  }
  EXPECT_EQ(left, (std::vector<std::string>{"S0", "S4", "S7"}));
}

TEST_F(BrowserTest, EscLeavesEveryWorkingParameterAsItWas) {
  SetText(kParamNotes, "NOTES BEFORE");
  ASSERT_EQ(SaveNamed(kMeasInsulation, "OLD"), 2);
  SetText(kParamResultName, "WORKING");
  SetText(kParamNotes, "NOTES NOW");
  SetParameter(kParamMeasuringMode, 16);
  SetParameter(kParamCableTemperature, 55);
  LoadParameters(false);
  std::vector<uint32_t> values;
  for (int32_t i = 0; ParameterRow(i) != nullptr && ParameterRow(i)->id != 0; ++i)
    values.push_back(ParameterRow(i)->value);
  EXPECT_EQ(Browse(kBrowseResults, kBrowseView, nullptr, nullptr, {"DOWN", "ESC"}), 0);
  EXPECT_EQ(At(1, 35), "OLD");
  std::vector<uint32_t> now;
  for (int32_t i = 0; ParameterRow(i) != nullptr && ParameterRow(i)->id != 0; ++i)
    now.push_back(ParameterRow(i)->value);
  EXPECT_EQ(now, values);
  EXPECT_STREQ(ParameterText(kParamResultName), "WORKING");
  EXPECT_STREQ(ParameterText(kParamNotes), "NOTES NOW");
}

TEST_F(BrowserTest, AnEmptyStoreShowsHeadingsAndNoKeys) {
  EXPECT_EQ(Browse(kBrowseSetups, kBrowseView, nullptr, nullptr, {"ENTER", "F1", "F2", "ESC"}),
            0);
  EXPECT_EQ(At(1, 9), "STORED SETUPS");
  EXPECT_EQ(At(150, 20), "SETUP TYPE");
  EXPECT_EQ(FirstName(), "");
}

}  // namespace
