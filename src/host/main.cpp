// main.cpp: the command line of trelan-demo: the desktop window (optionally in developer
// mode), the headless runner and the review and dump commands.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/headless/font_sheet.h"
#include "host/headless/picture_sheet.h"
#include "host/headless/script_runner.h"
#include "host/text_dump.h"
#ifdef TRELAN_HAVE_QT
#include "host/qt/desktop_program.h"
#endif

namespace {

void PrintUsage(std::FILE* out) {
  // The text is itself the format string, so a percent sign added to it would have to be doubled.
  std::fprintf(out,
               "usage: trelan-demo [-d]\n"
               "       trelan-demo --headless SCRIPT [--locale ID] [--clock DD/MM/YYYY-hh:mm:ss]\n"
               "       trelan-demo --font-sheet FILE\n"
               "       trelan-demo --picture-sheet FILE\n"
               "       trelan-demo --dump-texts\n"
               "       trelan-demo --help | --version\n");
}

// The usage, after naming the argument that was not understood.
int UsageError(const char* argument) {
  std::fprintf(stderr, "trelan-demo: unknown argument '%s'\n", argument);
  PrintUsage(stderr);
  // Status 2 marks a command line that cannot be carried out; a sheet that cannot be written ends
  // with 1 instead.
  return 2;
}

int RunHeadless(int argc, char** argv) {
  // argv[2] is the script and is passed on unexamined, so the options are read from argv[3] on.
  if (argc < 3) {
    PrintUsage(stderr);
    return 2;
  }
  RunnerOptions options;
  for (int i = 3; i < argc; ++i) {
    // The test of i + 1 keeps argv[++i] inside the array. An option that is the last word fails it
    // and falls to the branch below that asks for a value.
    if (std::strcmp(argv[i], "--locale") == 0 && i + 1 < argc) {
      char* end = nullptr;
      long id = std::strtol(argv[++i], &end, 10);
      // strtol stops at the first character it cannot use, so "7x" leaves end at the x and is
      // refused, as are -1 and 65536.
      if (*end != 0 || id < 0 || id > 65535) {
        std::fprintf(stderr, "trelan-demo: bad locale id '%s'\n", argv[i]);
        return 2;
      }
      options.localeId = static_cast<int>(id);
    } else if (std::strcmp(argv[i], "--clock") == 0 && i + 1 < argc) {
      if (!ParseClockArgument(argv[++i], &options.clock)) {
        std::fprintf(stderr, "trelan-demo: bad clock '%s', want DD/MM/YYYY-hh:mm:ss\n", argv[i]);
        return 2;
      }
    } else if ((std::strcmp(argv[i], "--locale") == 0 || std::strcmp(argv[i], "--clock") == 0) &&
               i + 1 == argc) {
      std::fprintf(stderr, "trelan-demo: %s wants a value\n", argv[i]);
      return 2;
    } else {
      return UsageError(argv[i]);
    }
  }
  return RunScriptFile(argv[2], options);
}

}  // namespace

int main(int argc, char** argv) {
  // Extra words after --help or --version are ignored, since argv[1] alone decides.
  if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
    PrintUsage(stdout);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("trelan-demo %s\n", TRELAN_VERSION);
    return 0;
  }
  // The count must match exactly: without a file name, or with a word too many, control runs on to
  // the last line, which reports the command itself as unknown.
  if (argc == 3 && std::strcmp(argv[1], "--font-sheet") == 0) {
    if (WriteFontSheet(argv[2]) != 0) {
      std::fprintf(stderr, "trelan-demo: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--picture-sheet") == 0) {
    if (WritePictureSheet(argv[2]) != 0) {
      std::fprintf(stderr, "trelan-demo: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--headless") == 0) return RunHeadless(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "--dump-texts") == 0) {
    DumpTextTable(stdout);
    return 0;
  }
  // The desktop window: no arguments, or exactly "-d" for developer mode.
  bool developerMode = argc == 2 && std::strcmp(argv[1], "-d") == 0;
  // Here "-d" counts with nothing after it, so "-d extra" skips the window and ends in the usage
  // error.
  if (argc == 1 || developerMode) {
#ifdef TRELAN_HAVE_QT
    return RunDesktop(argc, argv, developerMode);
#else
    std::fprintf(stderr, "trelan-demo: built without the desktop window\n");
    return 2;
#endif
  }
  // The first argument that does not fit: "-d extra" names "extra".
  return UsageError(argc >= 3 && std::strcmp(argv[1], "-d") == 0 ? argv[2] : argv[1]);
}
