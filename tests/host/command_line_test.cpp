// The program's command line: what each option does with its exit status, and a clear
// message instead of a crash when there is no display for the window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Runs the built program, or make, through a shell and checks the exit status and the printed text
// together. RunProgram puts an environment prefix and the program's path before the arguments, and
// RunProgramCommand runs the line and fills one Outcome. The tests then compare the status exactly
// and look for pieces of text in the output.
struct Outcome {
  // The exit code, 128 plus the signal number after a death by signal, or -1 when the pipe could
  // not be opened.
  int status;
  std::string output;  // stdout and stderr
};

Outcome RunProgramCommand(const std::string& commandLine) {
  // popen hands over stdout only, so stderr is joined to it for the error messages to be seen.
  std::string command = commandLine + " 2>&1";
  Outcome outcome{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
  // Closing waits for the command, so the pipe is read to its end first; a command still writing
  // could otherwise be cut off.
  int raw = pclose(pipe);
  // Exit code 2 stays 2, while a death by SIGSEGV (11) gives 139, so a crash cannot pass for the
  // 0, 1 or 2 the tests expect.
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return outcome;
}

// The environment text stands before the program's path, so it can be a whole `env -u NAME`
// command that starts the program.
Outcome RunProgram(const std::string& arguments, const std::string& environment = "") {
  return RunProgramCommand(environment + " " TRELAN_DEMO_EXE " " + arguments);
}

TEST(CommandLine, OptionsAndTheirExitStatus) {
  struct Case {
    const char* arguments;
    int status;
    // A part the output must contain; where it spans a newline, the usage text has to follow the
    // message directly.
    const char* says;
  };
  const Case cases[] = {
      {"--help", 0, "usage: trelan-demo"},
      {"--version", 0, "trelan-demo 0.01"},
      {"-x", 2, "unknown argument '-x'\nusage: trelan-demo"},
      {"-d extra", 2, "unknown argument 'extra'\nusage: trelan-demo"},
      {"--version extra", 2, "unknown argument 'extra'\nusage: trelan-demo"},
      {"--help me", 2, "unknown argument 'me'"},
      {"--dump-texts now", 2, "unknown argument 'now'"},
      {"--font-sheet", 2, "--font-sheet wants a file name\nusage: trelan-demo"},
      {"--picture-sheet a b", 2, "unknown argument 'b'"},
      {"--headless /dev/null --fast", 2, "unknown argument '--fast'\nusage: trelan-demo"},
      {"--headless /dev/null --locale", 2, "--locale wants a value"},
      {"--headless", 2, "--headless wants a script file\nusage: trelan-demo"},
      {"--headless --locale 7", 2, "--headless wants a script file"},
      {"--headless /no/such/script", 2, "cannot read"},
      {"--headless /dev/null --locale x", 2, "bad locale id"},
      {"--headless /dev/null --clock 32/01/2026-00:00:00", 2, "bad clock"},
      {"--headless /dev/null --clock 01/01/2026--1:-1:-1", 2, "bad clock"},
      {"--headless " TRELAN_SOURCE_DIR "/tests", 2, "/tests: cannot read: Is a directory"},
      {"--font-sheet /dev/full", 2, "cannot write '/dev/full': No space left on device"},
      {"--picture-sheet /dev/full", 2, "cannot write '/dev/full': No space left on device"},
      {"--font-sheet /no/such/folder/f.png", 2,
       "cannot write '/no/such/folder/f.png': No such file or directory"},
      {"--picture-sheet " TRELAN_SOURCE_DIR, 2, "cannot write '" TRELAN_SOURCE_DIR "': it is a folder"},
      {"--headless /dev/null --scenario", 2, "--scenario wants a value"},
      {"--headless /dev/null --scenario /no/such.toml", 2,
       "trelan-demo: /no/such.toml: cannot read: No such file or directory"},
      {"--headless /dev/null --scenario " TRELAN_SOURCE_DIR "/README.md", 2,
       "/README.md:3: syntax: "},
      {"--movie-to-gif a.dat b.gif --scenario /no/such.toml", 2, "/no/such.toml: cannot read"},
      {"--headless /dev/null --scenario " TRELAN_SOURCE_DIR "/data/scenarios/healthy.toml", 0,
       ""},
      {"--dump-texts --scenario x.toml", 2, "unknown argument '--scenario'"},
  };
  for (const Case& c : cases) {
    Outcome got = RunProgram(c.arguments);
    EXPECT_EQ(got.status, c.status) << c.arguments;
    EXPECT_NE(got.output.find(c.says), std::string::npos) << c.arguments << ": " << got.output;
  }
}

TEST(CommandLine, MakeRunBuildsOnlyTheProgramBeforeTheWindowOpens) {
  // What `make run` would do, without doing it.
  Outcome got = RunProgramCommand("make -n -s -C " TRELAN_SOURCE_DIR " run BUILD=build-dry-run");
  ASSERT_EQ(got.status, 0) << got.output;
  size_t build = got.output.find("cmake --build build-dry-run");
  ASSERT_NE(build, std::string::npos) << got.output;
  // Only the build command's own line is kept, so a target named elsewhere in the output does not
  // count.
  std::string line = got.output.substr(build, got.output.find('\n', build) - build);
  EXPECT_NE(line.find("--target trelan-demo"), std::string::npos) << line;
  // The search restarts one character past the first match, so any hit is a second build command.
  EXPECT_EQ(got.output.find("cmake --build build-dry-run", build + 1), std::string::npos)
      << got.output;
  EXPECT_NE(got.output.find("./build-dry-run/trelan-demo"), std::string::npos) << got.output;
}

TEST(CommandLine, WithoutADisplayTheWindowExplainsInsteadOfCrashing) {
  for (const char* arguments : {"", "-d"}) {
    // QT_QPA_PLATFORM goes too, since a platform such as offscreen would let Qt start without a
    // display.
    Outcome got = RunProgram(arguments, "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
    EXPECT_EQ(got.status, 1) << arguments;
    EXPECT_NE(got.output.find("no display"), std::string::npos) << got.output;
    EXPECT_NE(got.output.find("--headless"), std::string::npos) << got.output;
  }
}

}  // namespace
