// render_screenshot.cpp: a PNG of the desktop window with the instrument at its main menu, for
// the AppStream screenshot of a release, made at build time on the offscreen platform. Leans on
// the headless runner (to switch the instrument on) and the front-panel window.
#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <string>

#include "host/headless/script_runner.h"
#include "host/qt/front_panel_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_screenshot FILE.png\n");
    return 2;
  }
  // The instrument switched on, on virtual time, as it stands after the start-up picture.
  RunnerOptions options;
  options.watchdogMs = 0;
  std::string errors;
  if (RunScriptText("key POWER\nwait 2000\n", options, &errors) != kRunDone) {
    std::fprintf(stderr, "render_screenshot: the instrument did not start:\n%s", errors.c_str());
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int appArgc = 1;
  QApplication app(appArgc, argv);
  FrontPanelWindow window(false);
  window.show();
  window.RepaintDisplays();
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "render_screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
