// web_main.cpp: program start of the browser edition: the web host, its timers, then the
// one start-up path of every host. Leans on web_host and app/program_start.
#include "app/program_start.h"
#include "app/program_state.h"
#include "host/web/web_host.h"

int main() {
  ResetProgramState();
  static WebHost host;
  SetHost(&host);
  host.StartTimers();
  StartProgram(host);
}
