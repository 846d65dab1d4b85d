// The one rule for files that fail: bad input or an output that cannot be written gives a
// sentence naming the file and the reason, and exit status 2, through the program itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/temp_folder.h"

namespace {

// Runs the built program in a shell once for each row of a table and checks what comes back. For a
// row, the test makes a new folder, puts an obstacle in the movie's place if the row asks for one,
// writes the input files, then hands the command line to RunIn. All of that must be in place
// before RunIn, since the program starts in that folder and finds its files by relative names.
struct Outcome {
  int status;
  std::string output;
};

// Runs the program in folder with arguments; a script, when given, is written there first.
Outcome RunIn(const std::string& folder, const std::string& arguments) {
  // The folder is quoted but the arguments are not, so the shell splits them into words. Error
  // output joins standard output, so one search covers both.
  std::string command = "cd '" + folder + "' && " TRELAN_DEMO_EXE " " + arguments + " 2>&1";
  Outcome outcome{-1, ""};
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
  int raw = pclose(pipe);
  // A death by signal 11 gives 139, so a crash cannot pass for exit status 2.
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return outcome;
}

// A failed ASSERT here leaves only this function; the calling test runs on.
void WriteText(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

bool IsFolder(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(FileFailures, EachNamesTheFileAndTheReasonWithExitStatus2) {
  struct Case {
    const char* what;
    const char* movieFile;  // "full": a link to /dev/full, "folder": a folder, "": none
    const char* script;
    const char* arguments;  // after the script's name, or the whole command line
    const char* says;
  };
  const Case cases[] = {
      {"a record that cannot be written ends the recording and the run", "full",
       "movie record\nkey POWER\nwait 1500\nmovie record\n", nullptr,
       "The recording stopped: cannot write 'TRELANmv.dat': No space left on device"},
      {"a folder in the movie's place is not played", "folder", "movie play\nwait 2000\n",
       nullptr, "line 1: Cannot play 'TRELANmv.dat': it is a folder"},
      {"a folder in the movie's place is not deleted", "folder", "movie delete\n", nullptr,
       "line 1: Cannot delete 'TRELANmv.dat': it is a folder"},
      {"a folder in the movie's place is not recorded to", "folder", "movie record\n", nullptr,
       "line 1: Cannot record to 'TRELANmv.dat': Is a directory"},
      {"a shot into a missing folder", "", "shot no/such/s.png\n", nullptr,
       "line 1: cannot write 'no/such/s.png': No such file or directory"},
      {"a GIF that cannot be written", "", nullptr,
       "--movie-to-gif movie.dat no/such/m.gif",
       "no/such/m.gif: cannot write: No such file or directory"},
      {"a picture sheet that cannot be written", "", nullptr, "--picture-sheet no/such/p.png",
       "cannot write 'no/such/p.png': No such file or directory"},
  };
  for (const Case& c : cases) {
    TempFolder folder("trelan-failures");
    const std::string movie = folder.Path("TRELANmv.dat");
    const std::string kind = c.movieFile;
    if (kind == "full") {
      // Opening /dev/full succeeds and writing to it fails, so this row reaches the write error
      // rather than an open error.
      ASSERT_EQ(symlink("/dev/full", movie.c_str()), 0);
    } else if (kind == "folder") {
      ASSERT_EQ(mkdir(movie.c_str(), 0755), 0);
    }
    // The length 5 is needed because the text starts with a zero byte and would otherwise be
    // empty. It is one whole record, code 0 at tick 2, so the GIF row fails on its output and not
    // its input.
    WriteText(folder.Path("movie.dat"), std::string("\0\2\0\0\0", 5));
    std::string arguments = c.arguments != nullptr ? c.arguments : "";
    if (c.script != nullptr) {
      WriteText(folder.Path("s.script"), c.script);
      arguments = "--headless s.script";
    }
    Outcome got = RunIn(folder.path(), arguments);
    EXPECT_EQ(got.status, 2) << c.what << ": " << got.output;
    EXPECT_NE(got.output.find(c.says), std::string::npos) << c.what << ": " << got.output;
    if (kind == "folder") {
      EXPECT_TRUE(IsFolder(movie)) << c.what;
    }
  }
  // The link led the program to a device shared by the whole system; it must still be a character
  // device afterwards.
  struct stat info{};
  ASSERT_EQ(stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace
