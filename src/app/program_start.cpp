// program_start.cpp: the hook wiring and the start-up path shared by the window and the
// runner. Leans on the device layer's host half, the calendar and the core's hook setters.
#include "app/program_start.h"

#include "app/run_instrument.h"
#include "base/calendar.h"
#include "fault/cable_menus.h"
#include "fault/distance_display.h"
#include "fault/fault_result_pages.h"
#include "fault/loaded_cable_editor.h"
#include "gfx/draw.h"
#include "gfx/status_bar.h"
#include "host/device_host.h"
#include "host/host.h"
#include "host/key_movie.h"
#include "host/memory_file.h"
#include "kernel/param_memory.h"
#include "meas/meas_record.h"
#include "meas/result_registry.h"
#include "meas/wire_resistance.h"
#include "memory/result_store.h"
#include "memory/stored_items_browser.h"
#include "sequences/sequence_pages.h"
#include "sequences/test_grids.h"

namespace {

// The result registry as the floors above the measurements fill it: the test grids, the
// fault-location pages and diagrams, the cable keys, SETUP and SAVE.
ResultRegistry FilledResultRegistry() {
  ResultRegistry results;
  for (int32_t type : {kMeasQuickTest, kMeasQualityTest, kMeasQuickTest2, kMeasQualityTest2}) {
    results.types[type].page = DrawTestGrid;
  }
  for (int32_t type : {kMeasMurray, kMeasKuepfmueller, kMeasThreePoint}) {
    results.types[type].page = DrawFaultLocationPage;
  }
  for (int32_t type : {kMeasRepeatedDcKuepfmueller, kMeasRepeatedAcKuepfmueller}) {
    results.types[type].page = DrawRepeatedKupfmullerPage;
  }
  constexpr int32_t kOpenLoopTypes[] = {kMeasOldAcKuepfmueller, kMeasMurray, kMeasKuepfmueller,
                                        kMeasAcKuepfmueller, kMeasThreePoint};
  for (int32_t type : kOpenLoopTypes) results.types[type].openLoopDiagram = DrawOpenLoopDiagram;
  ResultActions& actions = results.actions;
  // The sequences' corrections run the bridge ones after their own; the fault-location
  // evaluation runs once, inside the bridge corrections.
  actions.applyCorrections = ApplyNewResultCorrections;
  actions.showDistances = ShowDistances;
  actions.showLxRatio = ShowLxRatio;
  actions.showFaultyWire = ShowFaultyWire;
  actions.clearDistances = ClearDistances;
  actions.clearDistanceValue = ClearDistanceValue;
  actions.resultCableMenu = [] { OpenCableMenuForResult(); };
  actions.showSnapshotView = ShowCableSnapshotView;
  actions.markResultSetup = MarkResultSetup;
  actions.saveResult = SaveResult;
  return results;
}

}  // namespace

void InstallProgramWiring() {
  SetInstrumentEntry(RunInstrument);
  SetKeyMovieHooks(RecordKey, MovieStep);
  SetPowerOffStore(StorePowerOffData);
  SetClearScreenHook(DrawStatusBar);
  SetParameterValidationHook(UpdateWireResistance);
  InstallResultRegistry(FilledResultRegistry());
  InstallSetupStoreForCables();
}

void StartProgram(Host& host) {
  SetHost(&host);
  // The clock is set as the program starts, not entered: no clock hook, no pause.
  LocalTime t = host.DesktopTime();
  SetClockSeconds(
      DateToSeconds(MakeCalendarFields(t.year, t.month, t.day, t.hour, t.minute, t.second)));
  SetPowerState(PowerState::Off);
  RunPowerCycle();
}
