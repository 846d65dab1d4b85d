// user_cable_store.cpp: forwards the cable library's requests to the installed setup store,
// or answers "no user cables" when none is installed. Leans on user_cable_store.h.
#include "meas/user_cable_store.h"

namespace {

const UserCableStore* g_store = nullptr;

}  // namespace

void SetUserCableStore(const UserCableStore* store) {
  g_store = store;
}

uint32_t PickUserCable() {
  return g_store && g_store->pick ? g_store->pick() : 0;
}

void RecallUserCable(int32_t index, IdList params) {
  if (g_store && g_store->recall) g_store->recall(index, params);
}

void StoreCableSetup() {
  if (g_store && g_store->storeSetup) g_store->storeSetup();
}

void ResetUserCableStore() {
  g_store = nullptr;
}
