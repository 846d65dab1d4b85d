// result_registry.cpp: the installed result registry. Leans on result_registry.h only.
#include "meas/result_registry.h"

namespace {

ResultRegistry gRegistry;
constexpr ResultTypeEntry kNoEntry{};

}  // namespace

void InstallResultRegistry(const ResultRegistry& registry) { gRegistry = registry; }
const ResultRegistry& CurrentResultRegistry() { return gRegistry; }

const ResultTypeEntry& ResultTypeEntryOf(int32_t type) {
  if (type < 0 || type >= kResultRegistryTypes) return kNoEntry;
  return gRegistry.types[type];
}

const ResultActions& ResultActionsOf() { return gRegistry.actions; }
