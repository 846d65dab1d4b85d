// web_main.cpp: program start of the browser edition: the web host, the screen text, the kept
// memory, its timers, then the one start-up path of every host. Leans on web_host, web_memory,
// web_screen_text and app.
#include <emscripten.h>

#include "app/program_start.h"
#include "app/program_state.h"
#include "host/web/web_host.h"
#include "host/web/web_memory.h"
#include "host/web/web_screen_text.h"
#include "memory/result_store.h"

int main() {
  ResetProgramState();
  static WebHost host;
  SetHost(&host);
  StartWebScreenText();
  OpenWebMemoryAtStart();
  host.StartTimers();
  StartProgram(host);
}

// How many results the result store holds: the page asks before it is left while they are
// kept nowhere else.
extern "C" EMSCRIPTEN_KEEPALIVE int trelan_stored_results() {
  return StoredResultCount();
}
