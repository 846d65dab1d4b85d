// program_state.cpp: the one table of every subsystem's reset; a subsystem with state adds
// its reset to the table. Leans on every subsystem's header and the program's wiring.
#include "app/program_state.h"

#include "app/program_start.h"
#include "app/run_instrument.h"
#include "base/calendar.h"
#include "fault/distance_display.h"
#include "gfx/draw.h"
#include "gfx/language.h"
#include "gfx/status_bar.h"
#include "host/device_host.h"
#include "host/key_movie.h"
#include "host/memory_file.h"
#include "kernel/key_input.h"
#include "kernel/locale_language.h"
#include "kernel/param_memory.h"
#include "meas/acquisition.h"
#include "meas/bridge_measurements.h"
#include "meas/cable_data.h"
#include "meas/cable_models.h"
#include "meas/calibration_block.h"
#include "meas/meas_record.h"
#include "meas/meter_scales.h"
#include "meas/user_cable_store.h"
#include "meas/wire_resistance.h"
#include "memory/result_store.h"
#include "settings/device_info.h"
#include "ui/data_transfer_menu.h"
#include "ui/entry_editors.h"
#include "ui/menu_engine.h"

namespace {

// Program start, one subsystem after the other; the device services come first.
constexpr void (*const kResets[])() = {
    ResetDeviceServices,
    ResetKeyMovie,
    ResetMemoryFile,
    ResetLanguageSelector,
    ResetCalendar,
    ResetDrawState,
    ResetStatusBar,
    ResetRunInstrument,
    ResetParamMemory,
    ResetLocaleLanguage,
    ResetWireResistance,
    ResetCableData,
    ResetCableModels,
    ResetDistanceDisplay,
    ResetUserCableStore,
    ResetKeyInput,
    ResetEntryEditors,
    ResetDeviceInfo,
    ResetMenuEngine,
    ResetDataTransferMenu,
    ResetMeasState,
    ResetAcquisition,
    ResetCalibrationBlock,
    ResetMeterScales,
    ResetBridgeMeasurements,
    ResetResultStore,
};

}  // namespace

void ResetProgramState() {
  for (void (*reset)() : kResets) reset();
  InstallProgramWiring();
}
