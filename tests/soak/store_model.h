// store_model.h: the soak's model of the result and setup stores: every result and setup the
// keys saved, copied word for word as its save completed, deleted and emptied as the keys did.
// Leans on the memory floor's store observer; compared with the words after each power-off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How many changes of each kind the model followed.
struct StoreModelCounts {
  uint64_t resultSaves = 0;
  uint64_t resultDeletes = 0;
  uint64_t resultEmpties = 0;
  uint64_t setupSaves = 0;
  uint64_t setupReplaces = 0;  // saves that replaced a setup of the same name
  uint64_t setupDeletes = 0;
  uint64_t setupEmpties = 0;

  StoreModelCounts& operator+=(const StoreModelCounts& other);
};

struct StoreModel {
  using Words = std::vector<uint16_t>;
  std::vector<Words> results;  // in the order the store lists them
  std::vector<Words> setups;   // the setup slots' images, slot 0 first
  StoreModelCounts counts;
  std::string outOfOrder;      // what a hook was told that the model cannot follow
};

// The model follows the stores of the running program from now on (through the memory floor's
// observer, which a program start clears); nullptr stops following. One model at a time.
void FollowStores(StoreModel* model);

// Where the words as they are now differ from the model: the number of results and of setups,
// where each result starts and every word of each result and setup slot, and what the hooks
// could not follow. Empty when they agree.
std::string StoreModelFindings(const StoreModel& model);
