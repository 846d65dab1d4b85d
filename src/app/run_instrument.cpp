// run_instrument.cpp: the instrument's start-up routine: display, start-up picture, stored
// data, self-test line, the main loop until power-off, then saving what must survive.
// Leans on draw, text_table, status_bar, device_services, the kernel's stores and the menus.
#include "app/run_instrument.h"

#include <cstdint>

#include "app/app_state.h"
#include "gfx/draw.h"
#include "gfx/language.h"
#include "gfx/status_bar.h"
#include "gfx/text_table.h"
#include "host/device_services.h"
#include "host/memory_file.h"
#include "kernel/key_input.h"
#include "kernel/locale_language.h"
#include "kernel/nv_map.h"
#include "kernel/param_memory.h"
#include "meas/calibration_block.h"
#include "memory/result_store.h"
#include "memory/setup_store.h"
#include "settings/device_info.h"
#include "ui/menu_tables.h"
#include "gfx/text_ids.h"

namespace {

void InitialiseDisplay() {
  DisplayHook(1);
  SelectFont(2);
  SetCursor(0, 0);
  SetNormalColours();
  ClearScreen();
  SetNumericMode(0);
}

// After a new build of the instrument's firmware nothing stored can be trusted. ClearSetupStore(0) also clears the
// working-set mark, so that the defaults just loaded stay in place and reach the working slot.
void ForgetStoredDataOfAnOldBuild() {
  ClearSetupStore(false);
  ClearResultStore(false);
  static constexpr uint16_t kZeros[kNvClearedAtNewBuild.count] = {};
  WriteNvWords(kNvClearedAtNewBuild.first, kZeros, kNvClearedAtNewBuild.count);
}

bool& g_mainLoopRuns = gAppLayer.mainLoopRuns;

// A memory file of this program's stored formats keeps its results, setups and calibration
// block over a new build: only the parameters (the working set), the WLAN texts and the
// transfer flags take their defaults.
void ForgetParametersOfAnOldBuild() {
  SetWorkingSetMark(0);
  static constexpr uint16_t kZeros[kNvCalibrationBlock.first] = {};
  WriteNvWords(0, kZeros, kNvCalibrationBlock.first);
}

void LoadStoredParameters() {
  bool firstStart = LoadParameters(false);
  OpenSetupStore();
  if (firstStart && StoresCameFromMemoryFile())
    ForgetParametersOfAnOldBuild();
  else if (firstStart)
    ForgetStoredDataOfAnOldBuild();
  RestoreWorkingSetup();
  StoreWorkingSetup();
  TakeLanguageFromDesktopLocale();
}

}  // namespace

bool StorePowerOffData() {
  if (!g_mainLoopRuns) return false;
  StoreWorkingSetup();
  StoreCalibrationData();
  return true;
}

void RunInstrument() {
  SetControlLines(80, 1);
  InitialiseDisplay();
  SelectLanguageConstant();
  DrawPicture(1, 0, 0);
  DrawPicture(2, 0, 174);
  IdleHook();
  LoadDeviceInfoDefaults();
  LoadStoredParameters();
  SleepMs(500);
  ClearScreen();
  SetCursor(160, 80);
  PrintTextRight(txt::kSelftest);
  SetCursor(170, 80);
  PrintText(txt::kPassed);
  SetControlLines(80, 0);
  ClockHook();
  CheckResultStore();
  ClearScreen();
  SetStatusBarMode(1);
  LoadCalibrationData();
  g_mainLoopRuns = true;
  while (RunMenu(kMainMenu, 0) == 0) {
  }
  StorePowerOffData();
  g_mainLoopRuns = false;
}
