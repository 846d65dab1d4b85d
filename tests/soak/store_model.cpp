// store_model.cpp: the hooks that keep the model of the stores, and its comparison with the
// words. Leans on the store observer, the result store's header and the setup slots' layout.
#include "soak/store_model.h"

#include <cstdio>

#include "host/device_host.h"
#include "kernel/nv_map.h"
#include "kernel/param_memory.h"
#include "memory/result_store.h"
#include "memory/store_observer.h"

namespace {

// Borrowed from the caller of FollowStores, not owned. The hooks use it without a null check,
// which holds because they are installed only together with a model.
StoreModel* g_model = nullptr;

uint32_t StartInWords(int32_t i) {
  const uint16_t* w = NvWordsData() + kResultHeaderOffset + 2 + 2 * i;
  // Each start takes two words, low half first: words 1 and 1 read as 65537. The cast keeps the
  // shift unsigned.
  return w[0] | uint32_t{w[1]} << 16;
}

// Result i as the words list it now, empty when the header's starts do not describe one.
StoreModel::Words ResultWords(int32_t i) {
  // A result has no stored length; it ends where the next one starts, so the entry after the last
  // result is read too.
  uint32_t from = StartInWords(i), to = StartInWords(i + 1);
  if (from < static_cast<uint32_t>(kResultAreaStart) || to <= from ||
      to > static_cast<uint32_t>(kResultAreaEnd))
    return {};
  return StoreModel::Words(NvWordsData() + from, NvWordsData() + to);
}

StoreModel::Words SetupWords(int32_t slot) {
  const uint16_t* at = NvWordsData() + SlotOffset(slot);
  return StoreModel::Words(at, at + SetupImageWords());
}

// Notes pile up for the whole run and are never cleared here, so one misfit makes every later
// StoreModelFindings non-empty.
void Note(const std::string& what) {
  g_model->outOfOrder += what + "\n";
}

void ResultSaved(int32_t index) {
  ++g_model->counts.resultSaves;
  if (static_cast<size_t>(index) != g_model->results.size())
    Note("a result saved as result " + std::to_string(index) + " where the model holds " +
         std::to_string(g_model->results.size()));
  // Appended even after a misfit was noted, so the model keeps following. The words are copied
  // now, so a later change in the store shows up as a difference.
  g_model->results.push_back(ResultWords(index));
}

void ResultDeleted(int32_t index) {
  ++g_model->counts.resultDeletes;
  if (index < 0 || static_cast<size_t>(index) >= g_model->results.size()) {
    Note("result " + std::to_string(index) + " deleted where the model holds " +
         std::to_string(g_model->results.size()));
    return;
  }
  // Later results move down by one, as the store's list is expected to.
  g_model->results.erase(g_model->results.begin() + index);
}

void ResultsEmptied() {
  ++g_model->counts.resultEmpties;
  g_model->results.clear();
}

// A negative replaced means that no setup gave way. Example: with three setups and replaced 1, the
// erase leaves two, index must be 2, and the image is read from slot 3.
void SetupSaved(int32_t index, int32_t replaced) {
  std::vector<StoreModel::Words>& setups = g_model->setups;
  ++g_model->counts.setupSaves;
  // The erase comes before the check of index, which is compared with the count after the old
  // setup is gone.
  if (replaced >= 0) {
    ++g_model->counts.setupReplaces;
    if (static_cast<size_t>(replaced) < setups.size())
      setups.erase(setups.begin() + replaced);
    else
      Note("setup " + std::to_string(replaced) + " replaced where the model holds " +
           std::to_string(setups.size()));
  }
  if (static_cast<size_t>(index) != setups.size())
    Note("a setup saved into slot " + std::to_string(index) + " where the model holds " +
         std::to_string(setups.size()));
  // The store writes the new setup into the free slot after the last one first and, when it
  // replaces one, moves it down from there: the copy comes from that slot, so that a move
  // which loses it shows.
  setups.push_back(SetupWords(replaced >= 0 ? index + 1 : index));
}

void SetupDeleted(int32_t index) {
  ++g_model->counts.setupDeletes;
  if (index < 0 || static_cast<size_t>(index) >= g_model->setups.size()) {
    Note("setup " + std::to_string(index) + " deleted where the model holds " +
         std::to_string(g_model->setups.size()));
    return;
  }
  g_model->setups.erase(g_model->setups.begin() + index);
}

void SetupsEmptied() {
  ++g_model->counts.setupEmpties;
  g_model->setups.clear();
}

// The first word where stored and model differ, as a finding about `what`; "" when equal.
std::string Compare(const std::string& what, uint32_t at, const StoreModel::Words& stored,
                    const StoreModel::Words& model) {
  // Unequal sizes end the comparison here, so the loop below can index both vectors by the same k.
  if (stored.size() != model.size()) {
    return what + " holds " + std::to_string(stored.size()) + " words, the model's " +
           std::to_string(model.size());
  }
  for (size_t k = 0; k < stored.size(); ++k) {
    if (stored[k] == model[k]) continue;
    char line[160];
    std::snprintf(line, sizeof line, "%s: word %zu (word %u of the memory) holds %u, the model's %u",
                  what.c_str(), k, static_cast<unsigned>(at + k), stored[k], model[k]);
    return line;
  }
  return "";
}

}  // namespace

StoreModelCounts& StoreModelCounts::operator+=(const StoreModelCounts& other) {
  resultSaves += other.resultSaves;
  resultDeletes += other.resultDeletes;
  resultEmpties += other.resultEmpties;
  setupSaves += other.setupSaves;
  setupReplaces += other.setupReplaces;
  setupDeletes += other.setupDeletes;
  setupEmpties += other.setupEmpties;
  return *this;
}

// The model must outlive the following: RunSoakEvents passes nullptr before its local model goes
// away. With nullptr a default observer replaces the hooks.
void FollowStores(StoreModel* model) {
  g_model = model;
  StoreObserver observer;
  if (model != nullptr) {
    observer = {ResultSaved,  ResultDeleted, ResultsEmptied,
                SetupSaved,   SetupDeleted,  SetupsEmptied};
  }
  SetStoreObserver(observer);
}

std::string StoreModelFindings(const StoreModel& model) {
  std::string findings = model.outOfOrder;
  int reported = 0;
  // Counts every difference but writes out only the first eight; the notes already in findings are
  // not counted. Eleven differences give eight lines and "3 more differences".
  auto add = [&](const std::string& what) {
    if (what.empty() || ++reported > 8) return;
    findings += what + "\n";
  };

  const int32_t results = NvWordsData()[kResultHeaderOffset];
  const int32_t modelResults = static_cast<int32_t>(model.results.size());
  if (results != modelResults) {
    add("the store lists " + std::to_string(results) + " results, the model " +
        std::to_string(modelResults));
  }
  // Results are expected back to back, so each start follows from the model's sizes: sizes 40 and
  // 60 put result 2 at 100 words past the area's start.
  uint32_t start = kResultAreaStart;
  // The stored count may be damaged, so the model's count and kMaxResults bound the loop as well.
  for (int32_t i = 0; i < results && i < modelResults && i < kMaxResults; ++i) {
    const std::string name = "result " + std::to_string(i);
    if (StartInWords(i) != start) {
      add(name + " starts at word " + std::to_string(StartInWords(i)) + ", the model's at " +
          std::to_string(start));
      // One shifted start usually shifts those after it, so the rest would only repeat the same
      // difference.
      break;
    }
    add(Compare(name, start, ResultWords(i), model.results[static_cast<size_t>(i)]));
    start += static_cast<uint32_t>(model.results[static_cast<size_t>(i)].size());
  }

  // Read as signed: a stored 0xFFFF becomes -1, is reported as a count difference, and the loop
  // below does not run.
  const int32_t setups = static_cast<int16_t>(NvWordsData()[kNvSetupCount.first]);
  const int32_t modelSetups = static_cast<int32_t>(model.setups.size());
  if (setups != modelSetups) {
    add("the store lists " + std::to_string(setups) + " setups, the model " +
        std::to_string(modelSetups));
  }
  // Slots have their places by number, so one differing setup does not stop the check of the next.
  for (int32_t i = 0; i < setups && i < modelSetups && i < SetupSlotCount(); ++i) {
    add(Compare("setup " + std::to_string(i), static_cast<uint32_t>(SlotOffset(i)), SetupWords(i),
                model.setups[static_cast<size_t>(i)]));
  }
  if (reported > 8) findings += std::to_string(reported - 8) + " more differences\n";
  return findings;
}
