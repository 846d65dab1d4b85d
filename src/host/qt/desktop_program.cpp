// desktop_program.cpp: program start of the desktop edition. Leans on qt_host,
// front_panel_window, the calendar and the power cycle.
#include "host/qt/desktop_program.h"

#include <QApplication>

#include "host/device_services.h"
#include "host/program_state.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/qt_host.h"
#include "kernel/clock.h"

void RunDesktop(int argc, char** argv, bool developerMode) {
  static int appArgc = 1;  // the program's own arguments are not Qt's
  auto* app = new QApplication(appArgc, argv);
  (void)argc;
  QApplication::setApplicationName(QStringLiteral("trelan-demo"));
  QApplication::setDesktopFileName(QStringLiteral("trelan-demo"));

  ResetProgramState();
  auto* window = new FrontPanelWindow(developerMode);
  auto* host = new QtHost(*window);
  host->SetQuitHandler([window, app] {
    delete window;
    delete app;
  });
  SetHost(host);
  window->ShowCentred();
  host->StartTimers();

  LocalTime now = host->DesktopTime();
  CalendarFields fields;
  fields.year = now.year;
  fields.month = now.month;
  fields.day = now.day;
  fields.hour = now.hour;
  fields.minute = now.minute;
  fields.second = now.second;
  SetClockFromFields(fields);
  SetPowerState(PowerState::Off);
  RunPowerCycle();
}
