// script_run_fuzz.cpp: arbitrary scripts run, not only parsed: every command with any
// arguments on virtual time. File names lose their slashes, so that every output stays in
// the target's own folder. A script either runs to an exit status of the runner or is
// refused by the same parse that CheckScriptText makes. Leans on the runner.
#include <string>

#include "fuzz_support.h"
#include "host/headless/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string script(reinterpret_cast<const char*>(data), size);
  for (char& c : script)
    if (c == '/') c = '_';
  InFuzzFolder([&] {
    std::string errors;
    bool parses = CheckScriptText(script, &errors);
    RunnerOptions options;
    options.watchdogMs = 0;
    errors.clear();
    int code = RunScriptText(script, options, &errors);
    if (!parses) FUZZ_REQUIRE(code == kRunBadScript && errors.rfind("line ", 0) == 0);
    FUZZ_REQUIRE(code == kRunDone || code == kRunExpectFailed || code == kRunBadScript);
    if (code != kRunDone) FUZZ_REQUIRE(!errors.empty());
  });
  return 0;
}
