// The setup store from its slots: the full store, replacing by name (case counts), deleting,
// the clear of a new build, and a power failure at every write of a replace.
#include "memory/setup_store.h"

#include <gtest/gtest.h>

#include <string>

#include "memory/store_test_support.h"

namespace {

class SetupStoreTest : public StoreTest {
 public:
  // Stores setups named by names[i] directly into the slots, with their WIRE DIAMETER i + 1.
  void StoreSetups(std::initializer_list<const char*> names) {
    int32_t k = GetSetupCount();
    for (const char* name : names) {
      SetText(kParamSetupName, name);
      SetParameter(kParamWireDiameter, static_cast<uint32_t>(k + 1));
      WriteParamImage(k);
      SetSetupCount(++k);
    }
    SetText(kParamSetupName, "");
  }
  static std::string NameInSlot(int32_t k) {
    char name[17] = {};
    for (int i = 0; i < 8; ++i) {
      const uint16_t w = Word(SlotOffset(k) + i);
      name[2 * i] = static_cast<char>(w & 0xFF);
      name[2 * i + 1] = static_cast<char>(w >> 8);
    }
    return name;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int32_t k = 0; k < GetSetupCount(); ++k) names.push_back(NameInSlot(k));
    return names;
  }
  // SAVE SETUP with these keys: the name entry, then the answer to the replace question.
  void Save(std::initializer_list<const char*> keys) {
    PressKeys(keys, 300);
    EXPECT_TRUE(RunScreen([] { SaveSetup(0); }));
  }
};

TEST_F(SetupStoreTest, AFullStoreSaysSoBeforeAskingForAName) {
  for (int i = 0; i < 44; ++i) StoreSetups({"S"});
  ASSERT_EQ(SetupSlotCount(), 44);
  PressKeys({"ESC"});
  RunScreen([] { SaveSetup(0); });
  const std::string seen = trace_.Format();
  EXPECT_NE(seen.find("SETUP MEMORY FULL"), std::string::npos);
  EXPECT_EQ(seen.find("SETUP NAME"), std::string::npos);
  EXPECT_EQ(GetSetupCount(), 44);
}

TEST_F(SetupStoreTest, SavingUnderAnExistingNameReplacesItAtTheEnd) {
  StoreSetups({"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"});
  SetParameter(kParamWireDiameter, 99);
  SetText(kParamSetupName, "S3");
  Save({"ENTER", "F3"});  // the name as it stands, YES to "Replace?"
  EXPECT_EQ(GetSetupCount(), 10);
  EXPECT_EQ(Names(), (std::vector<std::string>{"S0", "S1", "S2", "S4", "S5", "S6", "S7", "S8",
                                               "S9", "S3"}));
  // Setup 4 moved into slot 3 whole: its diameter came with it.
  EXPECT_EQ(Word(SlotOffset(3) + 20), 5);
  EXPECT_EQ(Word(SlotOffset(9) + 20), 99);
  EXPECT_EQ(GetParameter(kParamSetupTime), GetClockSeconds());
}

TEST_F(SetupStoreTest, AnsweringNoChangesNoSetupAndKeepsTheWorkingSet) {
  StoreSetups({"S0", "S1", "S2", "S3"});
  SetParameter(kParamWireDiameter, 77);
  SetText(kParamSetupName, "S");
  const auto words = Snapshot();
  Save({"1", "ENTER", "F4"});  // appends a 1 to "S": "S1", then NO
  EXPECT_EQ(GetSetupCount(), 4);
  for (int32_t o = SlotOffset(0); o < SlotOffset(4); ++o) ASSERT_EQ(Word(o), words[o]);
  EXPECT_EQ(GetParameterFixed16(kParamWireDiameter), 77);
  EXPECT_STREQ(ParameterText(kParamSetupName), "S1");
}

TEST_F(SetupStoreTest, NamesDifferingInCaseAreDifferentSetups) {
  // "a2y" cannot be typed on the upper-case keys; it is stored directly.
  StoreSetups({"a2y"});
  SetText(kParamSetupName, "A2Y");
  Save({"ENTER"});
  EXPECT_EQ(Names(), (std::vector<std::string>{"a2y", "A2Y"}));
  EXPECT_EQ(trace_.Format().find("Replace?"), std::string::npos);
}

TEST_F(SetupStoreTest, EscInTheNameEntrySavesNothing) {
  SetText(kParamSetupName, "X");
  Save({"ESC"});
  EXPECT_EQ(GetSetupCount(), 0);
}

TEST_F(SetupStoreTest, DeletingMovesTheLaterSetupsDown) {
  StoreSetups({"A", "B", "C"});
  EXPECT_FALSE(DeleteSetup(3, false));
  EXPECT_FALSE(DeleteSetup(-1, false));
  ASSERT_TRUE(DeleteSetup(0, false));
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C"}));
  ASSERT_TRUE(DeleteSetup(1, false));
  ASSERT_TRUE(DeleteSetup(0, false));  // the only one: no words move
  EXPECT_EQ(GetSetupCount(), 0);
  EXPECT_EQ(NameInSlot(0), "B");
}

TEST_F(SetupStoreTest, ANewBuildClearsTheSetupsAndKeepsTheDefaults) {
  StoreSetups({"A"});
  SetParameter(kParamWireDiameter, 123);
  StoreWorkingSetup();
  OpenSetupStore();  // marks the working set for restoring, as every start-up does
  LoadParameters(true);
  ClearSetupStore(false);
  RestoreWorkingSetup();
  EXPECT_EQ(GetSetupCount(), 0);
  EXPECT_EQ(GetParameterFixed16(kParamWireDiameter), 40);  // the default, not the old slot
}

TEST_F(SetupStoreTest, PowerFailureDuringAReplaceLeavesTheOldOrTheNewSetups) {
  StoreSetups({"S0", "S1", "S2", "S3"});
  const auto words = Snapshot();
  const std::vector<std::string> before = {"S0", "S1", "S2", "S3"};
  const std::vector<std::string> after = {"S0", "S2", "S3", "S1"};
  SetNvWriteLimit(-1);
  SetText(kParamSetupName, "S1");
  Save({"ENTER", "F3"});
  const int32_t writes = NvWriteCount();
  ASSERT_EQ(Names(), after);
  for (int32_t n = 0; n <= writes; ++n) {
    PutBack(words);
    SetText(kParamSetupName, "S1");
    SetNvWriteLimit(n);
    Save({"ENTER", "F3"});
    SetNvWriteLimit(-1);
    const auto names = Names();
    EXPECT_TRUE(names == before || names == after) << "after write " << n << " of " << writes;
  }
}

}  // namespace
