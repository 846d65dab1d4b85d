// command_line_fuzz.cpp: the program's command line from arbitrary bytes: the arguments are
// the input's NUL-separated pieces, file names without slashes so that outputs stay in the
// target's own folder. Every command line ends in one of the program's exit statuses. Leans
// on main.cpp, compiled in here with its entry renamed.
#include <string>
#include <vector>

#include "fuzz_support.h"

#define main TrelanDemoMain
#include "../src/host/main/main.cpp"
#undef main

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments{"trelan-demo"};
  std::string piece;
  for (size_t i = 0; i <= size && arguments.size() < 16; ++i) {
    if (i == size || data[i] == 0) {
      // The window is not the command line's to test, nor pages of text on stdout.
      if (piece == "--dump-texts" || piece == "--help") piece = "--version";
      arguments.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(data[i] == '/' ? '_' : static_cast<char>(data[i]));
    }
  }
  if (arguments.size() == 1 || (arguments.size() == 2 && arguments[1].empty())) return 0;
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  InFuzzFolder([&] {
    int code = TrelanDemoMain(static_cast<int>(argv.size()) - 1, argv.data());
    FUZZ_REQUIRE(code >= 0 && code <= 3);
  });
  return 0;
}
