// program_start.cpp: the hook wiring and the start-up path shared by the window and the
// runner. Leans on the device layer's host half, the calendar and the core's hook setters.
#include "app/program_start.h"

#include "app/run_instrument.h"
#include "base/calendar.h"
#include "fault/cable_data.h"
#include "fault/cable_menus.h"
#include "fault/cable_models.h"
#include "fault/distance_display.h"
#include "fault/fault_result_pages.h"
#include "fault/fault_result_seams.h"
#include "fault/kupfmuller_statistics.h"
#include "fault/loaded_cable_editor.h"
#include "fault/wire_resistance.h"
#include "gfx/draw.h"
#include "gfx/status_bar.h"
#include "host/device_host.h"
#include "host/host.h"
#include "host/key_movie.h"
#include "host/memory_file.h"
#include "kernel/param_memory.h"
#include "meas/result_corrections.h"
#include "meas/result_page_seams.h"
#include "memory/stored_items_browser.h"
#include "sequences/sequence_pages.h"

void InstallProgramWiring() {
  SetInstrumentEntry(RunInstrument);
  SetKeyMovieHooks(RecordKey, MovieStep);
  SetPowerOffStore(StorePowerOffData);
  SetClearScreenHook(DrawStatusBar);
  SetParameterValidationHook(UpdateWireResistance);
  ResultPageSeams pages = CurrentResultPageSeams();
  pages.applyResultCorrections = ApplyBridgeResultCorrections;
  InstallResultPageSeams(pages);
  FaultResultSeams fault = CurrentFaultResultSeams();
  fault.showDistances = ShowDistances;
  fault.showLxRatio = ShowLxRatio;
  fault.showFaultyWire = ShowFaultyWire;
  fault.drawFaultLocationPage = DrawFaultLocationPage;
  fault.measuredCableModel = MeasuredCableModel;
  fault.resultCableMenu = [] { OpenCableMenuForResult(); };
  fault.markResultSetup = MarkResultSetup;
  InstallFaultResultSeams(fault);
  InstallSetupStoreForCables();
  // The sequences' corrections run the bridge ones after their own.
  InstallSequencePages();
  // The fault-location evaluation runs once, inside the bridge corrections that the
  // sequences' corrections end with.
  // The result screen's cable models, snapshot view and repeated Kuepfmueller statistics.
  fault = CurrentFaultResultSeams();
  fault.showKupfmullerStatistics = ShowKupfmullerResultValues;
  fault.resetMeasuredCableModel = [] { SetMeasuredCableModel(kPlainCable); };
  fault.copyCableModelToSnapshot = CopyCableModelToSnapshot;
  fault.showSnapshotView = ShowCableSnapshotView;
  InstallFaultResultSeams(fault);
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
