// desktop_program.cpp: program start of the desktop edition. Leans on qt_host,
// front_panel_window, window_language, the memory file and the program's one start-up path.
#include "host/qt/desktop_program.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <thread>
#if TRELAN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "app/exercise.h"
#include "app/program_start.h"
#include "app/program_state.h"
#include "host/memory_file.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/qt_host.h"
#include "host/qt/window_language.h"
#include "host/qt/window_style.h"
#include "meas/cable_plant.h"

// Starts the desktop edition: it looks for a display setting in the environment, builds the
// application, window and host, and hands the host to StartProgram. The program state is reset
// before the memory file is opened, since the reset forgets the file in use.
bool DesktopDisplayAvailable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != 0) return true;
  }
  return false;
}

int RunDesktop(int argc, char** argv, bool developerMode, const std::string& memoryFile,
               int kioskIdleMinutes, const CableScenario* scenario) {
  if (!DesktopDisplayAvailable()) {
    std::fprintf(stderr,
                 "trelan-demo: no display to open the window on (DISPLAY is not set); "
                 "use --headless SCRIPT to run without a window\n");
    return 1;
  }
  // Three parts of the start run beside the connection to the display: the program state set
  // to its start and the font configuration read (milliseconds the window's first text would
  // wait for; Qt then finds it read), both done before the window is built; and, once the
  // application is there, Qt's list of the fonts filled, which the window's first text waits
  // for (Qt guards the list: the window's first text takes it when it is complete).
  std::latch stateReady(1), appReady(1);
  std::thread beside([&stateReady, &appReady] {
    // The scheduler may start a new thread on its parent's processor, where the two take
    // turns and the thread delays the connection instead of running beside it. A thread
    // that sleeps is woken on an idle processor: the first thing it does is sleep briefly.
    std::this_thread::sleep_for(std::chrono::microseconds(1));
    ResetProgramState();
#if TRELAN_HAVE_FONTCONFIG
    FcInit();
#endif
    stateReady.count_down();
    appReady.wait();
    (void)QFontDatabase::families();
  });
  static int appArgc = 1;  // the program's own arguments are not Qt's
  auto* app = new QApplication(appArgc, argv);
  appReady.count_down();
  (void)argc;
  QApplication::setApplicationName(QStringLiteral("trelan-demo"));
  QApplication::setDesktopFileName(QStringLiteral("trelan-demo"));
  QApplication::setStyle(new WindowStyle);
  // The window speaks the desktop's language; the instrument keeps its own setting.
  InstallWindowLanguage();
  // The first widget shown starts the accessibility bridge, which connects to the session bus
  // and waits for its answers before the window can be mapped. Started here, those waits pass
  // while the font list is filled beside, where the window would wait for that list first.
  (void)QAccessible::isActive();

  stateReady.wait();
  // The window is mapped with its face and menu bar; its keys and display come right after.
  auto* window = new FrontPanelWindow(developerMode, FrontPanelWindow::Build::PanelAfterShow);
  auto* host = new QtHost(*window);
  host->SetQuitHandler([window, app] {
    delete window;
    delete app;
  });
  SetHost(host);
  window->ShowCentred();
  beside.join();
  // A file another program holds is offered read-only (a kiosk asks nothing).
  if (!memoryFile.empty()) OpenMemoryFileAtStart(memoryFile, kioskIdleMinutes <= 0);
  if (scenario != nullptr) UseCableScenario(scenario);
  window->RefreshTitle();
  if (kioskIdleMinutes > 0) window->EnterKiosk(int64_t(kioskIdleMinutes) * 60 * 1000);
  // The scenario's notes once the window runs.
  if (scenario != nullptr) {
    QTimer::singleShot(0, window, [window] { window->ShowScenarioNotes(); });
  }
  host->StartTimers();

  StartProgram(*host);
}
