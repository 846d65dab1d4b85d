// node_runner_main.cpp: the headless runner's command line in the node build (one thread,
// so no watchdog): SCRIPT [--locale ID] [--clock DD/MM/YYYY-hh:mm:ss].
// Leans on script_runner; files are the real ones of the working directory (NODERAWFS).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/headless/script_runner.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: trelan-node-runner SCRIPT [--locale ID] "
                 "[--clock DD/MM/YYYY-hh:mm:ss]\n");
    return 2;
  }
  RunnerOptions options;
  options.watchdogMs = 0;  // the watchdog is a thread; node runs one
  for (int i = 2; i < argc; ++i) {
    bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--locale") == 0 && hasValue) {
      char* end = nullptr;
      long id = std::strtol(argv[++i], &end, 10);
      if (*end != 0 || id < 0 || id > 65535) {
        std::fprintf(stderr, "trelan-node-runner: bad locale id '%s'\n", argv[i]);
        return 2;
      }
      options.localeId = static_cast<int>(id);
    } else if (std::strcmp(argv[i], "--clock") == 0 && hasValue) {
      if (!ParseClockArgument(argv[++i], &options.clock)) {
        std::fprintf(stderr, "trelan-node-runner: bad clock '%s', want DD/MM/YYYY-hh:mm:ss\n",
                     argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "trelan-node-runner: unknown argument '%s'\n", argv[i]);
      return 2;
    }
  }
  int code = RunScriptFile(argv[1], options);
  std::fflush(nullptr);
  return code;
}
