// The one file writer behind every output: a full disk leaves the old file of every kind of
// output whole and no temporary file behind; a killed writer's leftover is recognised and
// removed at the next open; names up to the folder entry limit can be written; devices are
// written into, never replaced.
#include "host/atomic_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/font_sheet.h"
#include "host/headless/movie_to_gif.h"
#include "host/headless/picture_sheet.h"
#include "host/memory_file.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::string bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<char>(c));
  std::fclose(f);
  return bytes;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

class AtomicFileTest : public HeadlessTest {
 protected:
  void TearDown() override {
    FailNthFileWrite(0);
    HeadlessTest::TearDown();
  }
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  TempFolder folder_{"trelan-atomic"};
};

// Each output once written well, then again on a "full disk" (the writer's seam fails the
// write of its contents): the status says so with the reason, the old file is byte for byte
// as it was and the folder holds nothing else.
TEST_F(AtomicFileTest, AFullDiskLeavesTheOldFileOfEveryOutputWhole) {
  // A small movie for the GIF: the power key, then a key on the main menu.
  std::FILE* movie = std::fopen(Path("movie.dat").c_str(), "wb");
  ASSERT_NE(movie, nullptr);
  const unsigned char records[] = {0, 2, 0, 0, 0, 13, 40, 0, 0, 0};
  std::fwrite(records, 1, sizeof records, movie);
  std::fclose(movie);
  auto runScript = [](const std::string& script, std::string* why) {
    std::string errors;
    int code = RunScriptText(script, RunnerOptions{}, &errors);
    *why = errors;
    return code == kRunDone;
  };
  struct Case {
    const char* file;
    std::function<bool(const std::string& path, std::string* why)> write;
  };
  const Case cases[] = {
      {"movie.gif",
       [this](const std::string& path, std::string* why) {
         return ConvertMovieToGif(Path("movie.dat"), path, MovieGifOptions{}, why) == kRunDone;
       }},
      {"shot.png", [&](const std::string& path, std::string* why) {
         return runScript("key POWER\nwait 1500\nshot " + path + " 2\n", why);
       }},
      {"recording.gif", [&](const std::string& path, std::string* why) {
         return runScript("gif start " + path + "\nkey POWER\nwait 1500\ngif stop\n", why);
       }},
      {"trace.txt", [&](const std::string& path, std::string* why) {
         return runScript("key POWER\nwait 1500\ntext " + path + "\n", why);
       }},
      {"words.nv", [&](const std::string& path, std::string* why) {
         return runScript("key POWER\nwait 1500\nnvdump " + path + "\n", why);
       }},
      {"fonts.png", [](const std::string& path, std::string* why) {
         return WriteFontSheet(path.c_str(), why) == 0;
       }},
      {"pictures.png", [](const std::string& path, std::string* why) {
         return WritePictureSheet(path.c_str(), why) == 0;
       }},
      {"memory.mem", [](const std::string& path, std::string* why) {
         std::vector<uint16_t> words(kNvWordCount, 0x1234);
         return WriteMemoryFile(path, words.data(), why);
       }},
  };
  for (const Case& c : cases) {
    std::string path = Path(c.file), why;
    ASSERT_TRUE(c.write(path, &why)) << c.file << ": " << why;
    std::string good = ReadAll(path);
    ASSERT_FALSE(good.empty()) << c.file;
    std::vector<std::string> before = Entries(folder_.path());

    FailNthFileWrite(1);
    why.clear();
    EXPECT_FALSE(c.write(path, &why)) << c.file;
    FailNthFileWrite(0);
    EXPECT_NE(why.find("No space left on device"), std::string::npos) << c.file << ": " << why;
    EXPECT_EQ(ReadAll(path), good) << c.file << " was damaged";
    EXPECT_EQ(Entries(folder_.path()), before) << c.file << " left a file behind";
  }
}

// A program killed in the middle of a write leaves its temporary file, named after the
// target; the next open of the memory file removes it, and nothing of another target.
TEST_F(AtomicFileTest, AKilledWritersLeftoverIsRemovedAtTheNextOpen) {
  std::string path = Path("demo.mem");
  std::vector<uint16_t> words(kNvWordCount, 7);
  std::string why;
  ASSERT_TRUE(WriteMemoryFile(path, words.data(), &why)) << why;
  std::string good = ReadAll(path);
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    AtomicFileWriter writer;
    std::string reason;
    if (!writer.Open(path, &reason)) _exit(1);
    writer.Write(good.data(), good.size() / 2);
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Another target's temporary file, and a file that only looks a little like one.
  std::string other = Path(TemporaryPrefixFor("other.mem") + "abcdef");
  std::string near = Path(TemporaryPrefixFor("demo.mem") + "abcdefg");
  for (const std::string& f : {other, near}) std::fclose(std::fopen(f.c_str(), "wb"));

  std::vector<std::string> left = Entries(folder_.path());
  ASSERT_EQ(left.size(), 4u);
  int leftovers = 0;
  const std::string prefix = TemporaryPrefixFor("demo.mem");
  for (const std::string& name : left)
    leftovers += name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
  EXPECT_EQ(leftovers, 1);
  EXPECT_EQ(ReadAll(path), good);

  RunnerOptions options;
  options.memoryFile = path;
  std::string errors;
  ASSERT_EQ(RunScriptText("wait 100\n", options, &errors), kRunDone) << errors;
  std::vector<std::string> after = Entries(folder_.path());
  std::sort(after.begin(), after.end());
  std::vector<std::string> expected = {"demo.mem", other.substr(other.rfind('/') + 1),
                                       near.substr(near.rfind('/') + 1)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(after, expected);
}

// Names up to the 255 bytes of a folder entry are written and read back; the temporary name
// keeps within the limit, and two long names that share their beginning keep apart.
TEST_F(AtomicFileTest, LongNamesAreWrittenAndTheirTemporariesStayWithinTheLimit) {
  for (size_t length : {1u, 200u, 240u, 249u, 250u, 254u, 255u}) {
    std::string name(length, 'm');
    EXPECT_LE(TemporaryPrefixFor(name).size() + 6, 255u) << length;
    std::vector<uint16_t> words(kNvWordCount, static_cast<uint16_t>(length));
    std::string why;
    ASSERT_TRUE(WriteMemoryFile(Path(name), words.data(), &why)) << length << ": " << why;
    std::vector<uint16_t> read;
    ASSERT_EQ(ReadMemoryFile(Path(name), &read, &why), MemoryRead::Loaded) << length << why;
    EXPECT_EQ(read, words) << length;
    EXPECT_EQ(std::remove(Path(name).c_str()), 0);
  }
  EXPECT_TRUE(Entries(folder_.path()).empty());
  EXPECT_NE(TemporaryPrefixFor(std::string(250, 'a') + "1"),
            TemporaryPrefixFor(std::string(250, 'a') + "2"));
}

// A device in the target's place is written into and stays the device: /dev/null takes the
// bytes, /dev/full refuses them with its reason.
TEST_F(AtomicFileTest, DevicesAreWrittenIntoNeverReplaced) {
  std::string why;
  EXPECT_TRUE(WriteFileAtomically("/dev/null", std::string("bytes"), &why)) << why;
  EXPECT_FALSE(WriteFileAtomically("/dev/full", std::string("bytes"), &why));
  EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
  for (const char* device : {"/dev/null", "/dev/full"}) {
    struct stat info{};
    ASSERT_EQ(stat(device, &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << device << " was replaced";
  }
  // A folder is no file to write.
  EXPECT_FALSE(WriteFileAtomically(folder_.path(), std::string("x"), &why));
  EXPECT_EQ(why, "it is a folder");
}

}  // namespace
