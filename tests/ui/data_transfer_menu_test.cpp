// The DATA TRANSFER menu: format soft keys only on the first item, each toggling its flag in
// the non-volatile words 0..3.
#include "ui/data_transfer_menu.h"

#include <gtest/gtest.h>

#include "host/device_host.h"
#include "support/headless_fixture.h"

namespace {

constexpr const char* kOpenTransferMenu =
    "key POWER\nwait 1500\nkey DOWN DOWN DOWN DOWN DOWN ENTER\n"
    "expect DATA TRANSFER\nexpect PDF\nexpect HTML\nexpect CSV\nexpect-not YES\n";

TEST(DataTransferMenu, FormatSoftKeysToggleTheirWords) {
  std::string errors;
  // PDF on, CSV on, off and on again; HTML untouched.
  ASSERT_EQ(RunScript(std::string(kOpenTransferMenu) + "key F2 F4 F4 F4\nexpect YES\n", &errors),
            kRunDone)
      << errors;
  const uint16_t* words = NvWordsData();
  EXPECT_EQ(words[0], 0);
  EXPECT_EQ(words[1], 1);
  EXPECT_EQ(words[2], 0);
  EXPECT_EQ(words[3], 1);
}

TEST(DataTransferMenu, OtherItemsHideTheFormatSoftKeys) {
  std::string errors;
  // On the second item soft key 2 only redraws the menu, now without format captions.
  ASSERT_EQ(RunScript(std::string(kOpenTransferMenu) +
                          "key DOWN F2\nexpect FROM USB STICK TO TRELAN\nexpect-not PDF\n"
                          "expect-not NO\nkey UP\nexpect PDF\nexpect NO\n",
                      &errors),
            kRunDone)
      << errors;
  EXPECT_EQ(NvWordsData()[1], 0);
}

TEST(DataTransferMenu, OpeningClearsTheUnnamedFlagInMemoryOnly) {
  ResetProgramState();
  const uint16_t stored[4] = {1, 0, 1, 0};
  WriteNvWords(kTransferFlagsOffset, stored, 4);
  HeadlessHost host(LocalTime{}, 9);
  SetHost(&host);
  SetPowerState(PowerState::On);
  PutKey(0);  // the power key: the menu leaves at once
  OpenDataTransfer(1132);
  SetHost(nullptr);
  EXPECT_EQ(TransferFormatFlagWord(0), 0);
  EXPECT_EQ(TransferFormatFlagWord(2), 1);
  EXPECT_EQ(NvWordsData()[0], 1);  // written back only with a toggle
}

}  // namespace
