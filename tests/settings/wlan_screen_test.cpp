// The WLAN screen end to end from the main menu: which networks ask for a password, what is
// written to the non-volatile words 16..47, and that the password never shows in clear.
#include "settings/wlan_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "host/device_host.h"
#include "support/headless_fixture.h"

namespace {

// Power on, WLAN (the seventh item), past the pretended scan.
constexpr const char* kOpenWlan =
    "key POWER\nwait 1500\nkey DOWN DOWN DOWN DOWN DOWN DOWN ENTER\nwait 1300\n"
    "expect SELECT NETWORK\n";

class WlanScreenTest : public ::testing::Test {
 protected:
  // Runs the script, then dumps the non-volatile words; returns the text of a 32-byte field.
  void Run(const std::string& script) {
    std::string errors;
    // The process id keeps suites that run side by side (other build trees) apart.
    const std::string dump = testing::TempDir() + "wlan_nv_" + std::to_string(getpid()) + "_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
    ASSERT_EQ(RunScript(kOpenWlan + script + "nvdump " + dump + "\n", &errors), kRunDone) << errors;
    std::ifstream in(dump, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(bytes_.size(), 2u * kNvWordCount);
  }
  std::string Field(int32_t wordOffset) const {
    const char* field = bytes_.data() + 2 * wordOffset;
    return std::string(field, strnlen(field, kWlanTextSize));
  }
  bool FieldsEmpty() const {
    for (int i = 2 * kWlanSsidOffset; i < 2 * (kWlanPasswordOffset + kWlanFieldWords); ++i)
      if (bytes_[static_cast<size_t>(i)] != 0) return false;
    return true;
  }
  static std::string Masked() { return std::string(std::strlen(DemoWlanPassword()), '*'); }

  std::vector<char> bytes_;
};

TEST_F(WlanScreenTest, ProtectedNetworkStartsEmptyAndWritesWhatWasTyped) {
  // 2 then 3 within the multi-tap window of each: A, D; ENTER confirms.
  Run("key DOWN ENTER 2 3 ENTER\nwait 300\nexpect CONNECTING TO NETWORK\nwait 1200\n"
      "expect Use this URL in your browser:\nexpect http://192.168.4.1\n");
  EXPECT_EQ(Field(kWlanSsidOffset), "network2");
  EXPECT_EQ(Field(kWlanPasswordOffset), "AD");
  // The little-endian packing: "ne" is the word 0x656E at word 16; the password at word 32.
  EXPECT_EQ(static_cast<unsigned char>(bytes_[32]), 'n');
  EXPECT_EQ(static_cast<unsigned char>(bytes_[33]), 'e');
  EXPECT_EQ(bytes_[64], 'A');
  // Nothing else of the zeroed words 0..511 is touched: only words 16..47 are written.
  for (int word = 0; word < 512; ++word) {
    if (word >= 16 && word < 48) continue;
    EXPECT_EQ(bytes_[2 * word] | bytes_[2 * word + 1], 0) << "word " << word;
  }
}

TEST_F(WlanScreenTest, OpenNetworkConnectsWithoutPasswordAndWritesNothing) {
  Run("key DOWN DOWN\nexpect OPEN\nkey ENTER\nwait 300\nexpect CONNECTING TO NETWORK\n"
      "wait 1200\nexpect http://192.168.4.1\n");
  EXPECT_TRUE(FieldsEmpty());
}

TEST_F(WlanScreenTest, EscInTheListOrTheEntryLeavesWithoutWriting) {
  Run("key ESC\nexpect MAIN MENU\n");
  EXPECT_TRUE(FieldsEmpty());
  Run("key DOWN ENTER 2 ESC\nexpect MAIN MENU\n");
  EXPECT_TRUE(FieldsEmpty());
}

TEST_F(WlanScreenTest, RememberedNetworkShowsItsPasswordMaskedOnly) {
  ASSERT_EQ(std::strlen(DemoWlanPassword()), 9u);
  // network1 is remembered: the password shows as asterisks, in the list and in the entry,
  // and ENTER there keeps it.
  Run(std::string("expect PASSWORD\nexpect ") + Masked() + "\nexpect-not " + DemoWlanPassword() +
      "\nkey ENTER\nexpect-not " + DemoWlanPassword() +
      "\nkey ENTER\nwait 1500\nkey ESC\n"
      "expect MAIN MENU\n");
  EXPECT_EQ(Field(kWlanSsidOffset), "network1");
  EXPECT_EQ(Field(kWlanPasswordOffset), DemoWlanPassword());
}

class WlanEntryTest : public HeadlessTest {};

// The password entry masks the last typed character as soon as its multi-tap window ends,
// not only when the next key comes.
TEST_F(WlanEntryTest, LastTypedCharacterIsMaskedWhenItsTapWindowEnds) {
  const int w = CharWidth('W');
  auto sameAsFirstCell = [w](int cell) {
    for (int y = 180; y < 191; ++y)
      for (int x = 0; x < w; ++x)
        if (GetPixel(10 + cell * w + x, y) != GetPixel(10 + x, y)) return false;
    return true;
  };
  // Past the pretended scan: network2, ENTER (an empty entry), 2 (A) and 3 (D), then the
  // entry is left alone; looked at 300 ms and 1100 ms after the D.
  const uint64_t start = host_->Now();
  const char* const keys[] = {"DOWN", "ENTER", "2", "3"};
  for (int i = 0; i < 4; ++i) {
    const int key = FrontPanelKeyByName(keys[i]);
    host_->Schedule(start + 1500 + 300 * i, [key] { PutKey(KeyReportCode(key, 1)); });
  }
  const uint64_t d = start + 1500 + 900;
  bool clearAtFirst = false, maskedLater = false;
  host_->Schedule(d + 300, [&] { clearAtFirst = !sameAsFirstCell(1); });
  host_->Schedule(d + 1100, [&] { maskedLater = sameAsFirstCell(1); });
  host_->Schedule(d + 1500, [] { PutKey(KeyReportCode(FrontPanelKeyByName("ENTER"), 1)); });
  int connected = -1;
  ASSERT_TRUE(RunScreen([&] { connected = WlanScreen(); }));
  EXPECT_EQ(connected, 1);
  EXPECT_TRUE(clearAtFirst);
  EXPECT_TRUE(maskedLater);
}

TEST_F(WlanScreenTest, ReopeningStartsFromTheBuiltInNetworkAgain) {
  // Connected to network2, back to the menu, WLAN again: network1 shows the masked built-in
  // password, network2 asks afresh.
  Run("key DOWN ENTER 2 ENTER\nwait 1500\nkey ESC ENTER\nwait 1300\nexpect SELECT NETWORK\n"
      "expect " +
      Masked() + "\nkey DOWN ENTER ESC\n");
  EXPECT_EQ(Field(kWlanSsidOffset), "network2");
  EXPECT_EQ(Field(kWlanPasswordOffset), "A");
}

}  // namespace
