// script_parser_fuzz.cpp: the headless runner's script parser over arbitrary bytes: it
// accepts or refuses with a message naming a line, and never runs past its limits.
// Leans on script_runner.
#include <string>

#include "fuzz_support.h"
#include "host/headless/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string script(reinterpret_cast<const char*>(data), size);
  std::string errors;
  bool ok = CheckScriptText(script, &errors);
  // A refusal says which line; an accepted script says nothing.
  FUZZ_REQUIRE(ok == errors.empty());
  FUZZ_REQUIRE(ok || errors.compare(0, 5, "line ") == 0);
  return 0;
}
