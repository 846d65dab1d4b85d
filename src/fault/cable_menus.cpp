// cable_menus.cpp: what the items of the CABLE LIBRARY menus do and show. Leans on cable_data,
// the cable library screen, the menu engine and the menu tables.
#include "fault/cable_menus.h"

#include "fault/cable_library_screen.h"
#include "fault/cable_model_hooks.h"
#include "meas/cable_data.h"
#include "ui/menu_engine.h"
#include "ui/menu_tables.h"

namespace {

constexpr int32_t kMeasuredSummaryY = 63;
constexpr int32_t kAppliedSummaryY = 112;
constexpr int32_t kModelSummaryY = 73;

// Shows the choice, then CABLE DATA, until CABLE DATA accepts the cable (the chosen cable
// stays) or the choice is left without one (the cable as it was comes back).
template <typename Choose>
void ChooseWithRestore(Choose choose) {
  SaveCableParams(kCableSlotA);
  for (;;) {
    if (!choose()) {
      RestoreCableParams(kCableSlotA);
      return;
    }
    SetMeasuredCableModel(kPlainCable);
    if (CableDataScreen() != 0) return;
  }
}

}  // namespace

void MeasuredCableFocus(int32_t) {
  DrawCableSummary(MeasuredCableModel(), kMeasuredSummaryY);
  DrawCableSummary(kPlainCable, kAppliedSummaryY);
}

void AppliedCableFocus(int32_t) {
  DrawCableSummary(MeasuredCableModel(), kModelSummaryY);
}

int OpenMeasuredCableModel(int32_t) {
  switch (MeasuredCableModel()) {
    case kMultiSectionCable:
      MultiSectionEditor(1);
      if (MultiSectionFirstSectionEmpty()) SetMeasuredCableModel(kPlainCable);
      break;
    case kLoadedCable:
      LoadedCableEditor(1);
      break;
    default:
      CableDataScreen();
      break;
  }
  return kMenuStay;
}

int ApplyCableData(int32_t) {
  if (CableDataScreen() != 0) SetMeasuredCableModel(kPlainCable);
  return kMenuStay;
}

int StandardCableWithRestore(int32_t) {
  ChooseWithRestore([] { return CableLibraryScreen(); });
  return kMenuStay;
}

int UserCableWithRestore(int32_t) {
  ChooseWithRestore([] { return ChooseUserCable() != 0; });
  return kMenuStay;
}

int StandardCableWithoutRestore(int32_t) {
  if (CableLibraryScreen()) CableDataScreen();
  return kMenuStay;
}

int UserCableDirect(int32_t) {
  return ChooseUserCable() != 0 ? kMenuClose : kMenuStay;
}

int OpenCableMenuForResult() {
  return RunMenu(IsFaultLocationType() ? kCableLibraryMeasuredMenu : kCableLibrarySelectMenu, 0);
}
