// main.cpp: the command line of trelan-demo: the desktop window (optionally in developer
// mode, with a memory file), the headless runner, the movie to GIF conversion, the stored-results
// report and the review and dump commands.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app/scenario_file.h"
#include "host/headless/font_sheet.h"
#include "host/headless/movie_script.h"
#include "host/headless/movie_to_gif.h"
#include "host/headless/picture_sheet.h"
#include "host/headless/result_report.h"
#include "host/headless/script_runner.h"
#include "host/headless/text_dump.h"
#include "host/key_movie.h"
#ifdef TRELAN_HAVE_QT
#include "host/qt/desktop_program.h"
#endif

namespace {

void PrintUsage(std::FILE* out) {
  // The text is itself the format string, so a percent sign in it would have to be doubled. It
  // goes to stdout when help was asked for and to stderr after an error, which keeps piped output
  // free of error text.
  std::fprintf(out,
               "usage: trelan-demo [-d] [--memory FILE] [--scenario FILE]\n"
               "       trelan-demo --headless SCRIPT [--locale ID] [--clock DD/MM/YYYY-hh:mm:ss]"
               " [--memory FILE] [--scenario FILE]\n"
               "       trelan-demo --movie-to-gif MOVIE OUT.gif [--scale N] [--locale ID]"
               " [--clock DD/MM/YYYY-hh:mm:ss] [--memory FILE] [--captions] [--scenario FILE]\n"
               "       trelan-demo --lesson-to-gif SCRIPT OUT.gif [--scale N] [--captions]"
               " [--locale ID] [--clock DD/MM/YYYY-hh:mm:ss]\n"
               "       trelan-demo --movie-to-script MOVIE OUT.txt\n"
               "       trelan-demo --script-to-movie SCRIPT OUT.dat\n"
               "       trelan-demo --kiosk [--kiosk-idle MINUTES] [--memory FILE]\n"
               "       trelan-demo --export-results OUT.html|OUT.csv --memory FILE [--locale ID]\n"
               "       trelan-demo --font-sheet FILE\n"
               "       trelan-demo --picture-sheet FILE\n"
               "       trelan-demo --dump-texts\n"
               "       trelan-demo --help | --version\n");
}

// The usage with what each command and option does (also the source of the manual page).
void PrintHelp() {
  // The short usage comes first, so its lines are not repeated below. Defaults and ranges in the
  // text are typed by hand: a change to ParsedOptions, ParseOptions or RunKiosk has to be made
  // here too.
  PrintUsage(stdout);
  std::printf(
      "\n"
      "The desktop edition of the TRELAN fault locator bridge, a handheld instrument for\n"
      "telecom cable testing and fault location: its own operating logic behind a window\n"
      "that shows the front panel, with demo readings instead of measuring hardware.\n"
      "\n"
      "options:\n"
      "  -d                    developer mode: the Copy command and a bordered display\n"
      "  --memory FILE         keep the instrument's memory in FILE: read at start, written\n"
      "                        at every power-off and at exit (a missing file is created, a\n"
      "                        damaged or foreign one is refused and left as it is); with\n"
      "                        --movie-to-gif the movie plays from that memory, and FILE is\n"
      "                        only read\n"
      "  --scenario FILE       measure on the simulated cable of a scenario file (TOML)\n"
      "                        instead of the demo readings; a file with a bad key or value\n"
      "                        is refused with its line and key\n"
      "  --headless SCRIPT     run a key script on virtual time, without a window\n"
      "  --movie-to-gif MOVIE OUT.gif\n"
      "                        play a key movie on virtual time and write one loop of what\n"
      "                        the display showed as an animated GIF\n"
      "  --lesson-to-gif SCRIPT OUT.gif\n"
      "                        play a lesson (a script) on virtual time and write all the\n"
      "                        display showed as an animated GIF, its captions in the strip\n"
      "                        with --captions; shot, gif, nvdump, text and expect are skipped\n"
      "  --movie-to-script MOVIE OUT.txt\n"
      "                        write a key movie as a script: a key line for each key, the\n"
      "                        waits from its times; converted back it is the same movie\n"
      "  --script-to-movie SCRIPT OUT.dat\n"
      "                        write the keys of a script at their times as a key movie;\n"
      "                        commands a movie cannot hold are left out with a warning\n"
      "  --scale N             the GIF's enlargement, 1 to 4 (default 1)\n"
      "  --captions            the GIF names each key pressed in a strip below the display\n"
      "  --locale ID           the user locale's language id (default 9 English; 7 German,\n"
      "                        16 Italian, 25 Russian)\n"
      "  --clock DD/MM/YYYY-hh:mm:ss\n"
      "                        the clock at start (default 01/01/2026-08:00:00)\n"
      "  --kiosk               full screen without menus for a stand: the key movie\n"
      "                        (TRELANmv.dat) loops, a visitor's key or click hands over a\n"
      "                        switched-on instrument, the movie returns after the idle\n"
      "                        time; Ctrl+Alt+Q leaves\n"
      "  --kiosk-idle MINUTES  the kiosk's idle time, 1 to 600 (default 3)\n"
      "  --export-results OUT.html|OUT.csv\n"
      "                        every stored result of the memory FILE (only read) as a CSV\n"
      "                        table or as one HTML page with each result's page beside its\n"
      "                        values\n"
      "  --font-sheet FILE     every glyph of every font as a PNG review sheet\n"
      "  --picture-sheet FILE  every picture and measurement layout as a PNG review sheet\n"
      "  --dump-texts          the text table as tab-separated values\n"
      "  --help                this text\n"
      "  --version             the program's version\n"
      "\n"
      "Exit status: 0 done, 1 a failed expect of a script (or no display for the window),\n"
      "2 a bad command line, script or movie, or a file that cannot be read or written,\n"
      "3 the watchdog.\n");
}

// The usage, after naming the argument that was not understood.
int UsageError(const char* argument) {
  std::fprintf(stderr, "trelan-demo: unknown argument '%s'\n", argument);
  PrintUsage(stderr);
  // The status is returned so that a command can end with "return UsageError(...)". ParseOptions
  // drops it and returns false, which its callers turn into the same 2.
  return 2;
}

// The usage, after naming what a command lacks.
int MissingArgument(const char* command, const char* wanted) {
  // The two parts form one sentence, for example "--headless wants a script file", so wanted has
  // to be a noun phrase with its article where it needs one.
  std::fprintf(stderr, "trelan-demo: %s wants %s\n", command, wanted);
  PrintUsage(stderr);
  return 2;
}

// An option where a file name belongs ("./--x" names such a file).
bool IsOption(const char* argument) {
  // Two dashes are needed to count as an option, so "-d" or "-" in a file's place is taken as a
  // file name.
  return std::strncmp(argument, "--", 2) == 0;
}

// The options after a command's arguments; each command takes the ones it names.
struct CommandOptions {
  // Every flag starts false, so a command refuses whatever it does not name. Callers set the flags
  // with designated initializers, which C++ wants in the order of declaration: moving a member
  // here breaks those calls.
  bool clockAndLocale = false, scale = false, memory = false, captions = false,
       scenario = false;
};

struct ParsedOptions {
  // The clock and the locale start at fixed values instead of the machine's own, so a run without
  // options does not depend on when or where it is started.
  LocalTime clock{2026, 1, 1, 8, 0, 0};
  int localeId = 9;
  int scale = 1;
  std::string memoryFile;
  bool captions = false;
  // Empty unless --scenario was given and its file loaded; main hands the window a null pointer in
  // that case.
  std::optional<CableScenario> scenario;
};

// Parses argv[from..]; false with the message given (exit status 2).
bool ParseOptions(int argc, char** argv, int from, CommandOptions allowed, ParsedOptions* out) {
  // from is the first word after the command's own arguments: 3 after one file name, 4 after two.
  // The options may come in any order, and a repeated one overwrites the earlier value. On failure
  // out may already be partly filled, so callers must not use it.
  for (int i = from; i < argc; ++i) {
    const char* name = argv[i];
    // This option has no value, so it is handled before the code that takes the next word. Where
    // it is not allowed, it falls through and is reported as unknown.
    if (std::strcmp(name, "--captions") == 0 && allowed.captions) {
      out->captions = true;
      continue;
    }
    // The name and the permission are tested together, so an option that belongs to another
    // command is treated like a misspelt one: --scale after --headless gives "unknown argument
    // '--scale'".
    bool known = ((std::strcmp(name, "--locale") == 0 || std::strcmp(name, "--clock") == 0) &&
                  allowed.clockAndLocale) ||
                 (std::strcmp(name, "--scale") == 0 && allowed.scale) ||
                 (std::strcmp(name, "--memory") == 0 && allowed.memory) ||
                 (std::strcmp(name, "--scenario") == 0 && allowed.scenario);
    if (!known) {
      UsageError(name);
      return false;
    }
    // Checked before argv[++i], which would otherwise read past the last argument.
    if (i + 1 == argc) {
      std::fprintf(stderr, "trelan-demo: %s wants a value\n", name);
      return false;
    }
    const char* value = argv[++i];
    if (std::strcmp(name, "--locale") == 0 || std::strcmp(name, "--scale") == 0) {
      // Just --locale and --scale reach this branch, so the character after the dashes tells them
      // apart.
      bool locale = name[2] == 'l';
      char* end = nullptr;
      // strtol sets errno on overflow but does not clear it on success; a value left by an earlier
      // call would make a good number fail the test below.
      errno = 0;
      long v = std::strtol(value, &end, 10);
      long low = locale ? 0 : 1, high = locale ? 65535 : 4;
      // An empty value needs its own test: strtol gives 0 for it with end at the terminator, which
      // would pass as locale 0. "2x" fails because end stops at the x, and --scale 5 fails on the
      // upper limit of 4.
      if (value[0] == 0 || *end != 0 || errno != 0 || v < low || v > high) {
        if (locale)
          std::fprintf(stderr, "trelan-demo: bad locale id '%s'\n", value);
        else
          std::fprintf(stderr, "trelan-demo: bad scale '%s', want 1 to 4\n", value);
        return false;
      }
      (locale ? out->localeId : out->scale) = static_cast<int>(v);
    } else if (std::strcmp(name, "--clock") == 0) {
      if (!ParseClockArgument(value, &out->clock)) {
        std::fprintf(stderr, "trelan-demo: bad clock '%s', want DD/MM/YYYY-hh:mm:ss\n", value);
        return false;
      }
    } else if (std::strcmp(name, "--scenario") == 0) {
      // Loaded into a local first, so out->scenario is set just when the whole file was accepted.
      CableScenario scenario;
      std::string error;
      if (!LoadScenarioFile(value, &scenario, &error)) {
        // The loader's message is printed as it comes, with no file name added here.
        std::fprintf(stderr, "trelan-demo: %s\n", error.c_str());
        return false;
      }
      out->scenario = scenario;
    } else {
      // Of the known options --memory alone is left for this branch. An empty name is refused
      // because an empty memoryFile stands for "not given", which RunExportResults relies on.
      if (value[0] == 0) {
        std::fprintf(stderr, "trelan-demo: --memory wants a file name\n");
        return false;
      }
      out->memoryFile = value;
    }
  }
  return true;
}

int RunHeadless(int argc, char** argv) {
  // The test for an option catches a forgotten script: "--headless --locale 7" is told that a
  // script file is missing, instead of trying to open a file called "--locale".
  if (argc < 3 || IsOption(argv[2])) return MissingArgument("--headless", "a script file");
  ParsedOptions parsed;
  // Scale and captions are not named here, so they are refused: a plain script run is given no GIF
  // to apply them to.
  if (!ParseOptions(argc, argv, 3, {.clockAndLocale = true, .memory = true, .scenario = true},
                    &parsed))
    return 2;
  RunnerOptions options;
  options.clock = parsed.clock;
  options.localeId = parsed.localeId;
  options.memoryFile = parsed.memoryFile;
  options.scenario = parsed.scenario;
  // The runner's result becomes the exit status of the program unchanged.
  return RunScriptFile(argv[2], options);
}

int RunMovieToGif(int argc, char** argv) {
  // argc is tested first, so argv[2] and argv[3] are read just when they exist. The movie comes
  // before the GIF, and swapping them is not noticed here.
  if (argc < 4 || IsOption(argv[2]) || IsOption(argv[3]))
    return MissingArgument("--movie-to-gif", "a movie file and a GIF file");
  ParsedOptions parsed;
  if (!ParseOptions(argc, argv, 4,
                    {.clockAndLocale = true,
                     .scale = true,
                     .memory = true,
                     .captions = true,
                     .scenario = true},
                    &parsed))
    return 2;
  MovieGifOptions options;
  options.clock = parsed.clock;
  options.localeId = parsed.localeId;
  options.scale = parsed.scale;
  options.memoryFile = parsed.memoryFile;
  options.captions = parsed.captions;
  options.scenario = parsed.scenario;
  std::string errors;
  int code = ConvertMovieToGif(argv[2], argv[3], options, &errors);
  // Printed whatever the code is, so messages that come with a success are shown too; an empty
  // string prints nothing.
  std::fputs(errors.c_str(), stderr);
  return code;
}

int RunLessonToGif(int argc, char** argv) {
  if (argc < 4 || IsOption(argv[2]) || IsOption(argv[3]))
    return MissingArgument("--lesson-to-gif", "a script file and a GIF file");
  ParsedOptions parsed;
  // Neither --memory nor --scenario is allowed, so a lesson given one of them stops with the
  // usage.
  if (!ParseOptions(argc, argv, 4, {.clockAndLocale = true, .scale = true, .captions = true},
                    &parsed))
    return 2;
  RunnerOptions options;
  options.clock = parsed.clock;
  options.localeId = parsed.localeId;
  // The same RunScriptFile as for --headless does the work; the GIF's name and its two settings
  // are what this command adds to the options.
  options.lessonGif = argv[3];
  options.gifScale = parsed.scale;
  options.gifCaptions = parsed.captions;
  return RunScriptFile(argv[2], options);
}

// --export-results OUT --memory FILE [--locale ID]: the memory file is required.
int RunExportResults(int argc, char** argv) {
  // The ending of the output name is not looked at here; the name goes to ExportStoredResults as
  // typed.
  if (argc < 3 || IsOption(argv[2]))
    return MissingArgument("--export-results", "an OUT.html or OUT.csv file");
  ParsedOptions parsed;
  // --clock is accepted with --locale; it only sets the status bar's time on the pictures.
  if (!ParseOptions(argc, argv, 3, {.clockAndLocale = true, .memory = true}, &parsed)) return 2;
  // ParseOptions treats --memory as optional, so the requirement is checked after it. It has
  // already refused an empty value, so an empty name here means that the option was left out.
  if (parsed.memoryFile.empty()) return MissingArgument("--export-results", "--memory FILE");
  ReportOptions options;
  options.memoryFile = parsed.memoryFile;
  options.localeId = parsed.localeId;
  options.clock = parsed.clock;
  std::string errors;
  const int code = ExportStoredResults(argv[2], options, &errors);
  std::fputs(errors.c_str(), stderr);
  return code;
}

// The kiosk: --kiosk [--kiosk-idle MINUTES] [--memory FILE]; it needs a whole key movie.
int RunKiosk(int argc, char** argv) {
  // The kiosk has its own loop because ParseOptions does not know --kiosk-idle. The 3 is the
  // default that the help text names.
  int idleMinutes = 3;
  std::string memoryFile;
  for (int i = 2; i < argc; ++i) {
    bool idle = std::strcmp(argv[i], "--kiosk-idle") == 0;
    // Two options are known here; anything else, --scenario and --locale included, is named as
    // unknown.
    if (!idle && std::strcmp(argv[i], "--memory") != 0) return UsageError(argv[i]);
    if (i + 1 == argc) {
      std::fprintf(stderr, "trelan-demo: %s wants a value\n", argv[i]);
      return 2;
    }
    const char* value = argv[++i];
    if (idle) {
      char* end = nullptr;
      errno = 0;
      long v = std::strtol(value, &end, 10);
      // The same checks as in ParseOptions: "0", "601", "5m" and an empty value are refused, 1 and
      // 600 are accepted.
      if (value[0] == 0 || *end != 0 || errno != 0 || v < 1 || v > 600) {
        std::fprintf(stderr, "trelan-demo: bad idle time '%s', want 1 to 600 minutes\n", value);
        return 2;
      }
      idleMinutes = static_cast<int>(v);
    } else {
      if (value[0] == 0) return MissingArgument("--memory", "a file name");
      memoryFile = value;
    }
  }
  int32_t lastTick = 0;
  std::string why;
  // The movie is checked before the window opens, so an unusable one ends with a message on the
  // terminal and not in a full screen without menus. The name has no folder, so the file is looked
  // for in the working directory. lastTick is filled for the call's sake and not used afterwards.
  if (!CheckMovieFile(kMovieFileName, &lastTick, &why)) {
    std::fprintf(stderr,
                 "trelan-demo: the kiosk plays the key movie %s, which it cannot use: %s; "
                 "record one with File > Movie > Record first\n",
                 kMovieFileName, why.c_str());
    return 2;
  }
#ifdef TRELAN_HAVE_QT
  // The idle time is at least 1 here, while the ordinary window passes 0. Developer mode is off
  // and no scenario is passed.
  return RunDesktop(argc, argv, false, memoryFile, idleMinutes);
#else
  (void)idleMinutes;
  (void)memoryFile;
  // Reached after the options and the movie were checked, so mistakes in those are reported first
  // even in a build without the window.
  std::fprintf(stderr, "trelan-demo: built without the desktop window\n");
  return 2;
#endif
}

bool Is(const char* argument, const char* command) {
  // The whole word has to match, in the same case; shortened commands are not recognised.
  return std::strcmp(argument, command) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Commands that take no arguments, or a file name only: what is left over or missing is
  // named, exit status 2.
  if (argc >= 2) {
    // Commands are recognised in argv[1] and nowhere else: "-d --headless x" passes every command
    // test and ends with --headless reported as unknown.
    const char* command = argv[1];
    bool bare = Is(command, "--help") || Is(command, "--version") || Is(command, "--dump-texts");
    bool withFile = Is(command, "--font-sheet") || Is(command, "--picture-sheet");
    // The first surplus word is named, so "--version now" complains about "now". These three
    // checks return early, which is why the exact counts tested further down hold for each command
    // that gets there.
    if (bare && argc > 2) return UsageError(argv[2]);
    if (withFile && argc < 3) return MissingArgument(command, "a file name");
    if (withFile && argc > 3) return UsageError(argv[3]);
  }
  if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
    PrintHelp();
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("trelan-demo %s\n", TRELAN_VERSION);
    return 0;
  }
  if (argc == 3 && (Is(argv[1], "--font-sheet") || Is(argv[1], "--picture-sheet"))) {
    std::string why;
    // Both writers return 0 for success and put the reason for a failure in why, so one message
    // serves for the two sheets.
    int written = Is(argv[1], "--font-sheet") ? WriteFontSheet(argv[2], &why)
                                              : WritePictureSheet(argv[2], &why);
    if (written != 0) {
      std::fprintf(stderr, "trelan-demo: cannot write '%s': %s\n", argv[2], why.c_str());
      return 2;
    }
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--headless") == 0) return RunHeadless(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "--movie-to-gif") == 0) return RunMovieToGif(argc, argv);
  if (argc >= 2 && (Is(argv[1], "--movie-to-script") || Is(argv[1], "--script-to-movie"))) {
    // Both directions share the argument checks; this flag picks the wording and the converter.
    // The input is argv[2] and the output argv[3] either way.
    bool toScript = Is(argv[1], "--movie-to-script");
    if (argc < 4 || IsOption(argv[2]) || IsOption(argv[3]))
      return MissingArgument(argv[1], toScript ? "a movie file and a script file"
                                               : "a script file and a movie file");
    // The conversions take no options, so a fifth word is an error even if it is an option other
    // commands accept.
    if (argc > 4) return UsageError(argv[4]);
    std::string errors;
    int code = toScript ? ConvertMovieToScript(argv[2], argv[3], &errors)
                        : ConvertScriptToMovie(argv[2], argv[3], &errors);
    std::fputs(errors.c_str(), stderr);
    return code;
  }
  if (argc >= 2 && Is(argv[1], "--lesson-to-gif")) return RunLessonToGif(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "--kiosk") == 0) return RunKiosk(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "--export-results") == 0)
    return RunExportResults(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "--dump-texts") == 0) {
    DumpTextTable(stdout);
    return 0;
  }
  // The desktop window: no arguments, "-d" for developer mode, "--memory FILE",
  // "--scenario FILE".
  bool developerMode = argc >= 2 && std::strcmp(argv[1], "-d") == 0;
  // With no arguments from equals argc, so the test below and the loop in ParseOptions are both
  // skipped and the window opens with the defaults. "-d" counts in first place only: after
  // "--memory FILE" it is refused as unknown.
  int from = developerMode ? 2 : 1;
  if (from < argc && std::strcmp(argv[from], "--memory") != 0 &&
      std::strcmp(argv[from], "--scenario") != 0)
    return UsageError(argv[from]);
  ParsedOptions parsed;
  // Clock, locale, scale and captions are not allowed for the window, so naming one of them ends
  // with the usage and status 2.
  if (!ParseOptions(argc, argv, from, {.memory = true, .scenario = true}, &parsed)) return 2;
#ifdef TRELAN_HAVE_QT
  // The pointer leads into parsed, a local of main that outlives the call, so the scenario stays
  // valid for as long as RunDesktop runs.
  return RunDesktop(argc, argv, developerMode, parsed.memoryFile, 0,
                    parsed.scenario ? &*parsed.scenario : nullptr);
#else
  std::fprintf(stderr, "trelan-demo: built without the desktop window\n");
  return 2;
#endif
}
