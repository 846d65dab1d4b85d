// user_cable_store.cpp: forwards the cable library's requests to the installed setup store.
// Leans on user_cable_store.h.
#include "meas/user_cable_store.h"

#include "meas/meas_state.h"

namespace {

const UserCableStore*& g_store = gMeasFloor.userCables;

}  // namespace

void SetUserCableStore(const UserCableStore* store) {
  g_store = store;
}

uint32_t PickUserCable() {
  return g_store->pick();
}

void RecallUserCable(int32_t index, IdList params) {
  g_store->recall(index, params);
}

void StoreCableSetup() {
  g_store->storeSetup();
}
