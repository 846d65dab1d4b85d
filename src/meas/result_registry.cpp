// result_registry.cpp: the installed result registry. Leans on result_registry.h only.
#include "meas/result_registry.h"

#include "meas/meas_state.h"

namespace {

ResultRegistry& gRegistry = gMeasFloor.registry;
constexpr ResultTypeEntry kNoEntry{};

}  // namespace

// Assignment through the reference copies the table, so references handed out earlier see the new
// entries.
void InstallResultRegistry(const ResultRegistry& registry) { gRegistry = registry; }
const ResultRegistry& CurrentResultRegistry() { return gRegistry; }

const ResultTypeEntry& ResultTypeEntryOf(int32_t type) {
  // Type -1 or 127 gets the empty entry instead of an index outside the array.
  if (type < 0 || type >= kResultRegistryTypes) return kNoEntry;
  return gRegistry.types[type];
}

const ResultActions& ResultActionsOf() { return gRegistry.actions; }
