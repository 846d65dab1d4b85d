// program_state.cpp: the one place that knows every subsystem's reset; a subsystem with state
// adds its reset here. Leans on every subsystem's header.
#include "host/program_state.h"

#include "fault/wire_resistance.h"
#include "gfx/draw.h"
#include "gfx/language.h"
#include "gfx/status_bar.h"
#include "host/device_services.h"
#include "host/key_movie.h"
#include "kernel/calendar.h"
#include "kernel/key_input.h"
#include "kernel/locale_language.h"
#include "kernel/param_memory.h"
#include "kernel/run_instrument.h"
#include "meas/acquisition.h"
#include "meas/bridge_measurements.h"
#include "meas/meas_record.h"
#include "meas/meter_scales.h"
#include "meas/temperature_measurement.h"
#include "sequences/sequence_pages.h"
#include "settings/calibration_block.h"
#include "settings/device_info.h"
#include "ui/data_transfer_menu.h"
#include "ui/entry_editors.h"
#include "ui/menu_engine.h"

// Runs the resets one after another and checks no result, so a reset that fails goes unnoticed
// here. A memory file in use must be let go of with ReleaseMemoryFile before this runs, because
// its lock is an open file that belongs to the state being put back.
void ResetProgramState() {
  ResetDeviceServices();
  ResetKeyMovie();
  ResetLanguageSelector();
  ResetCalendar();
  ResetDrawState();
  ResetStatusBar();
  ResetRunInstrument();
  ResetParamMemory();
  ResetLocaleLanguage();
  ResetWireResistance();
  ResetKeyInput();
  ResetEntryEditors();
  ResetDeviceInfo();
  ResetMenuEngine();
  ResetDataTransferMenu();
  ResetMeasState();
  ResetAcquisition();
  ResetCalibrationBlock();
  ResetMeterScales();
  ResetBridgeMeasurements();
  ResetTemperatureMeasurement();
  // This call installs where the others reset. It stands last so that no reset above can undo what
  // it puts in place.
  InstallSequencePages();
}
