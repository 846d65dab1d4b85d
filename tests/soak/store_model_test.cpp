// The soak's model of the stores: it follows the stored-results tour's saves, delete, EMPTY
// and setup save through its power-offs, and a result or setup changed, cut off or deleted by
// mistake fails the soak run as the stores differing from the model.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "kernel/nv_map.h"
#include "kernel/param_memory.h"
#include "memory/result_store.h"
#include "memory/setup_store.h"
#include "memory/store_observer.h"
#include "soak/soak_run.h"
#include "soak/store_model.h"

namespace {

// The key lines of the stored_results tour as monkey events, each key followed by the gap
// and the waits after it (the checks and shots left out). upToPowerCycle: only the part that
// saves four results and a user cable as a setup.
std::vector<SoakEvent> TourEvents(bool upToPowerCycle) {
  std::vector<SoakEvent> events;
  std::FILE* f = std::fopen(TRELAN_SOURCE_DIR "/tests/e2e/stored_results.script", "rb");
  if (f == nullptr) return events;
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  std::istringstream lines(text);
  uint32_t gap = 150;  // the runner's gap
  for (std::string line; std::getline(lines, line);) {
    if (upToPowerCycle && line == "# power cycle") break;
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "key") {
      for (std::string name; words >> name;) {
        int key = FrontPanelKeyByName(name.c_str());
        EXPECT_GE(key, 0) << line;
        events.push_back(SoakEvent{static_cast<uint8_t>(key), 0, gap});
      }
    } else if (command == "wait" && !events.empty()) {
      uint32_t ms = 0;
      words >> ms;
      events.back().gapMs += ms;
    } else if (command == "gap") {
      words >> gap;
    }
  }
  return events;
}

const SoakEvent kPowerOff{0, 0, 3000};

TEST(StoreModel, FollowsTheToursSavesDeleteEmptyAndSetupThroughItsPowerOffs) {
  std::vector<SoakEvent> events = TourEvents(false);
  ASSERT_GT(events.size(), 100u);
  events.push_back(kPowerOff);
  SoakRunOptions options;
  bool listedAll = false;
  options.afterEvent = [&](size_t) {
    listedAll |= StoredResultCount() == 4 && GetSetupCount() == 1;
  };
  SoakResult result = RunSoakEvents(events, options);
  ASSERT_EQ(result.verdict, SoakVerdict::Passed) << result.message;
  EXPECT_EQ(result.powerOffs, 2u) << "the tour's power cycle and the last power key";
  EXPECT_TRUE(listedAll) << "four results and a setup in the store on the way";
  EXPECT_EQ(result.stores.resultSaves, 4u);
  EXPECT_EQ(result.stores.resultDeletes, 1u);
  EXPECT_EQ(result.stores.resultEmpties, 1u) << "EMPTY answered NO once, then YES";
  EXPECT_EQ(result.stores.setupSaves, 1u);
  EXPECT_EQ(result.stores.setupReplaces, 0u);
}

// Where result r starts as the store lists it.
uint32_t StartOf(int32_t r) {
  return ResultHeader().start[r];
}

void Poke(uint32_t word) {
  uint16_t value = static_cast<uint16_t>(NvWordsData()[word] ^ 0x0100);
  WriteNvWords(static_cast<int32_t>(word), &value, 1);
}

// A store change with nobody told.
void Unobserved(const std::function<void()>& change) {
  StoreObserver observer = CurrentStoreObserver();
  SetStoreObserver(StoreObserver{});
  change();
  SetStoreObserver(observer);
}

struct Fault {
  const char* name;
  std::function<void()> make;  // with the tour's four results and one setup in the store
  const char* finding;
};

TEST(StoreModel, AResultOrSetupChangedCutOffOrDeletedByMistakeFailsTheSoak) {
  const std::vector<SoakEvent> saving = TourEvents(true);
  ASSERT_GT(saving.size(), 50u);
  const Fault faults[] = {
      {"a data word of a stored result", [] { Poke(StartOf(3) - 1); },
       "result 2: word "},
      {"a stored setup's word", [] { Poke(static_cast<uint32_t>(SlotOffset(0) + 3)); },
       "setup 0: word 3 (word "},
      {"the count cut back over a sound chain", [] {
         uint16_t three = 3;
         WriteNvWords(kResultHeaderOffset, &three, 1);
       },
       "the store lists 3 results, the model 4"},
      {"a result deleted behind the model", [] {
         Unobserved([] {
           SetCurrentResult(1);
           DeleteResult(false);
         });
       },
       "the store lists 3 results, the model 4\nresult 1: word "},
      // A delete that removes the last result while it reports the first one gone.
      {"the wrong result deleted", [] {
         Unobserved([] {
           SetCurrentResult(3);
           DeleteResult(false);
         });
         CurrentStoreObserver().resultDeleted(0);
       },
       "result 0: word "},
      {"a setup deleted behind the model", [] {
         Unobserved([] { DeleteSetup(0, false); });
       },
       "the store lists 0 setups, the model 1"},
  };
  for (const Fault& fault : faults) {
    std::vector<SoakEvent> events = saving;
    events.push_back(kPowerOff);
    SoakRunOptions options;
    const size_t last = saving.size() - 1;
    bool made = false;
    options.afterEvent = [&](size_t index) {
      if (index != last) return;
      ASSERT_EQ(StoredResultCount(), 4) << fault.name;
      ASSERT_EQ(GetSetupCount(), 1) << fault.name;
      fault.make();
      made = true;
    };
    SoakResult result = RunSoakEvents(events, options);
    EXPECT_TRUE(made) << fault.name;
    EXPECT_EQ(result.verdict, SoakVerdict::StoresDiffer) << fault.name << ":\n" << result.message;
    EXPECT_NE(result.message.find("after power-off 1:\n"), std::string::npos) << fault.name;
    EXPECT_NE(result.message.find(fault.finding), std::string::npos)
        << fault.name << ":\n" << result.message;
  }
}

}  // namespace
