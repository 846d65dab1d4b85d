// main.cpp: the command line of trelan-demo: the desktop window (optionally in developer
// mode), the headless runner and the review and dump commands.
#include <cstdio>
#include <cstring>

#include "gfx/font_sheet.h"
#include "host/text_dump.h"

namespace {

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: trelan-demo [-d]\n"
               "       trelan-demo --headless SCRIPT [--locale ID] [--clock DD/MM/YYYY-hh:mm:ss]\n"
               "       trelan-demo --font-sheet FILE\n"
               "       trelan-demo --dump-texts\n"
               "       trelan-demo --help | --version\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
    PrintUsage(stdout);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("trelan-demo %s\n", TRELAN_VERSION);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--font-sheet") == 0) {
    if (WriteFontSheet(argv[2]) != 0) {
      std::fprintf(stderr, "trelan-demo: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--dump-texts") == 0) {
    DumpTextTable(stdout);
    return 0;
  }
  PrintUsage(stderr);
  return 2;
}
