// What the memory file promises a trainer: a file of another build keeps its results, setups
// and calibration (only the parameters follow the build stamp), while the instrument's own
// memory of another build is still cleared as at a firmware update; leaving with the
// instrument on stores what its power-off stores; a second program on the file is refused;
// a file the user may not write is read, never replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/device_host.h"
#include "host/memory_file.h"
#include "kernel/nv_map.h"
#include "kernel/param_memory.h"
#include "meas/calibration_block.h"
#include "memory/result_store.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

using Words = std::vector<uint16_t>;

// The stored_results tour up to its power cycle: four results and the user cable "U7".
std::string SavingScript() {
  std::FILE* f = std::fopen(TRELAN_SOURCE_DIR "/tests/e2e/stored_results.script", "rb");
  std::string text, line;
  if (f == nullptr) return text;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    if (line == "# power cycle") break;
    if (line.rfind("shot ", 0) != 0) text += line + "\n";
    line.clear();
  }
  std::fclose(f);
  return text;
}

// Russian from the main menu's first item through GENERAL SETTINGS (its last item, LANGUAGE,
// one step right), back on the first item.
constexpr const char* kRussian =
    "key UP UP ENTER\nkey DOWN DOWN DOWN DOWN DOWN RIGHT\n"
    "expect ОБЩИЕ НАСТРОЙКИ\nkey ESC\nwait 500\nkey DOWN DOWN\n";

// The saving tour in Russian: the language set at once after the power key.
std::string SavingInRussian() {
  std::string script = SavingScript();
  const std::string on = "key POWER\nwait 1500\n";
  size_t at = script.find(on);
  return at == std::string::npos ? "" : script.insert(at + on.size(), kRussian);
}
constexpr const char* kPowerOff = "key POWER\nwait 3000\n";
constexpr const char* kIsRussian = "key POWER\nwait 1500\nexpect ГЛАВНОЕ МЕНЮ\n";

Words Region(const Words& w, NvRegion r) {
  return Words(w.begin() + r.first, w.begin() + r.end());
}

class MemoryFilePromiseTest : public HeadlessTest {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  int Run(const std::string& script, const std::string& memory, std::string* errors) {
    RunnerOptions options;
    options.memoryFile = memory;
    errors->clear();
    return RunScriptText(script, options, errors);
  }
  Words FileWords(const std::string& path) {
    Words words;
    std::string why;
    EXPECT_EQ(ReadMemoryFile(path, &words, &why), MemoryRead::Loaded) << why;
    return words;
  }
  TempFolder folder_{"trelan-promise"};
};

// The file as another build would have written it: the same words under another stamp.
TEST_F(MemoryFilePromiseTest, AFileOfAnotherBuildKeepsResultsSetupsAndCalibration) {
  std::string file = Path("demo.mem"), errors;
  ASSERT_EQ(Run(SavingInRussian() + kPowerOff, file, &errors), kRunDone) << errors;
  Words saved = FileWords(file);
  ASSERT_EQ(saved[kResultHeaderOffset], 4) << "four results saved";
  ASSERT_EQ(saved[kNvSetupCount.first], 1) << "one setup saved";
  ASSERT_EQ(saved[kNvCalibrationBlock.first], kCalibrationValid);
  ASSERT_EQ(Run(kIsRussian, file, &errors), kRunDone) << "the same build keeps the language";

  Words other = FileWords(file);
  uint16_t stamp[kNvBuildStamp.count];
  PackTextWords(stamp, "Jan  1 2020 00:00:00", kNvBuildStamp.count);
  std::copy(stamp, stamp + kNvBuildStamp.count, other.begin() + kNvBuildStamp.first);
  std::string why;
  ASSERT_TRUE(WriteMemoryFile(file, other.data(), &why)) << why;

  ASSERT_EQ(Run("key POWER\nwait 1500\nexpect MAIN MENU\n" + std::string(kPowerOff), file,
                &errors),
            kRunDone)
      << "the parameters take their defaults (English): " << errors;
  Words after = FileWords(file);
  EXPECT_EQ(Region(after, kNvResultStoreHeader), Region(other, kNvResultStoreHeader));
  EXPECT_EQ(Region(after, kNvResultArea), Region(other, kNvResultArea));
  EXPECT_EQ(after[kNvSetupCount.first], 1);
  int32_t setupWords = 31;  // the first slot: the user cable
  EXPECT_EQ(Words(after.begin() + kNvSetupRegion.first,
                  after.begin() + kNvSetupRegion.first + setupWords),
            Words(other.begin() + kNvSetupRegion.first,
                  other.begin() + kNvSetupRegion.first + setupWords));
  EXPECT_EQ(Region(after, kNvCalibrationBlock), Region(other, kNvCalibrationBlock));
  EXPECT_EQ(Region(after, kNvBuildStamp), Region(saved, kNvBuildStamp)) << "this build's stamp";

  // The next start of this build keeps everything as it is now.
  ASSERT_EQ(Run("key POWER\nwait 1500\n" + std::string(kPowerOff), file, &errors), kRunDone);
  EXPECT_EQ(FileWords(file), after);
}

// The stores as a file holds them: the result header and area, the setup count and its
// slots, the calibration block.
struct Stores {
  Words results, area, setups, calibration;
  bool operator==(const Stores&) const = default;
};
Stores StoresOf(const Words& w) {
  const int32_t setups = w[kNvSetupCount.first];
  return {Region(w, kNvResultStoreHeader), Region(w, kNvResultArea),
          Words(w.begin() + kNvSetupCount.first, w.begin() + SlotOffset(setups)),
          Region(w, kNvCalibrationBlock)};
}

// Runs program (a build of trelan-demo) on script, written to path first, with the memory
// file; its exit status, its output in *output.
int RunBuild(const char* program, const std::string& path, const std::string& script,
             const std::string& memory, std::string* output) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return -1;
  std::fputs(script.c_str(), f);
  std::fclose(f);
  std::string command =
      std::string(program) + " --headless '" + path + "' --memory '" + memory + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  output->clear();
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output->append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Two builds of the same sources with different stamps take turns on one file: this one
// and the suite's second build (trelan-demo-restamped), whose only difference is its stamp.
TEST_F(MemoryFilePromiseTest, TwoBuildsOfOtherStampsTakeTurnsOnOneFile) {
  ASSERT_STRNE(BuildStamp(), TRELAN_OTHER_BUILD_STAMP);
  std::string file = Path("turns.mem"), output;
  ASSERT_EQ(RunBuild(TRELAN_DEMO_EXE, Path("turn.script"), SavingInRussian() + kPowerOff, file,
                     &output),
            0)
      << output;
  Words first = FileWords(file);
  ASSERT_EQ(first[kResultHeaderOffset], 4) << "four results saved";
  ASSERT_EQ(first[kNvSetupCount.first], 1) << "one setup saved";
  ASSERT_EQ(first[kNvCalibrationBlock.first], kCalibrationValid);
  Words thisStamp(kNvBuildStamp.count), otherStamp(kNvBuildStamp.count);
  PackTextWords(thisStamp.data(), BuildStamp(), kNvBuildStamp.count);
  PackTextWords(otherStamp.data(), TRELAN_OTHER_BUILD_STAMP, kNvBuildStamp.count);
  ASSERT_EQ(Region(first, kNvBuildStamp), thisStamp);

  // The other build: the parameters at their defaults (English), the four results listed.
  const std::string listing =
      "key POWER\nwait 1500\nexpect MAIN MENU\nkey DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER\n"
      "wait 500\nexpect AB\nexpect DJ\nexpect R2\nexpect Q1\nkey ESC\nwait 500\n" +
      std::string(kPowerOff);
  ASSERT_EQ(RunBuild(TRELAN_RESTAMPED_EXE, Path("turn.script"), listing, file, &output), 0)
      << output;
  Words second = FileWords(file);
  EXPECT_TRUE(StoresOf(second) == StoresOf(first)) << "results, setups and calibration kept";
  EXPECT_EQ(Region(second, kNvBuildStamp), otherStamp);

  // And back: this build finds the other's stamp, takes its defaults again and keeps the rest.
  ASSERT_EQ(RunBuild(TRELAN_DEMO_EXE, Path("turn.script"), listing, file, &output), 0) << output;
  Words third = FileWords(file);
  EXPECT_TRUE(StoresOf(third) == StoresOf(first)) << "results, setups and calibration kept";
  EXPECT_EQ(Region(third, kNvBuildStamp), thisStamp);
}

// The instrument's own memory (no file) of another build is cleared at the first power-on,
// as a firmware update clears it.
TEST_F(MemoryFilePromiseTest, TheInstrumentsOwnMemoryOfAnotherBuildIsClearedAtItsFirstStart) {
  std::string file = Path("demo.mem"), errors;
  ASSERT_EQ(Run(SavingScript() + kPowerOff, file, &errors), kRunDone) << errors;
  Words words = FileWords(file);
  PackTextWords(&words[kNvBuildStamp.first], "Jan  1 2020 00:00:00", kNvBuildStamp.count);
  host_->Schedule(0, [&] {
    WriteNvWords(0, words.data(), kNvWordCount);  // in the instrument, not from a file
    PutKey(0);
  });
  host_->Schedule(2000, [&] { PutKey(0); });
  host_->Schedule(5000, [&] { host_->Finish(0); });
  try {
    RunPowerCycle();
  } catch (const HeadlessQuit&) {
  }
  EXPECT_FALSE(StoresCameFromMemoryFile());
  EXPECT_EQ(ReadNvWord(kResultHeaderOffset), 0);
  EXPECT_EQ(ReadNvWord(kNvSetupCount.first), 0);
}

// The end of a script (the window's Exit alike) with the instrument on: the language and the
// test leads' calibration reach the file as at a power-off.
TEST_F(MemoryFilePromiseTest, LeavingWithTheInstrumentOnStoresWhatPowerOffStores) {
  std::string file = Path("on.mem"), errors;
  const std::string calibrate =
      "key POWER\nwait 1500\nkey F4 ENTER START\nwait 60000\nexpect 300.0mΩ\nkey ESC ESC\n"
      "wait 500\n";
  ASSERT_EQ(Run(calibrate + "key ESC ESC\nwait 500\n" + kRussian, file, &errors), kRunDone)
      << errors;
  Words words = FileWords(file);
  EXPECT_EQ(words[kNvCalibrationBlock.first], kCalibrationValid) << "the calibration block";
  EXPECT_EQ(Run(kIsRussian, file, &errors), kRunDone) << errors;
}

// A second program on a file in use is refused, naming the file and this process; the file
// is not touched.
TEST_F(MemoryFilePromiseTest, ASecondProgramOnTheFileIsRefusedWithTheHolder) {
  std::string file = Path("shared.mem");
  ASSERT_EQ(OpenMemoryFileAtStart(file), MemoryOpen::Created);
  std::string script = Path("save.script");
  std::FILE* f = std::fopen(script.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("key POWER\nwait 1500\nkey POWER\nwait 3000\n", f);
  std::fclose(f);
  struct stat before{};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  std::string command =
      std::string(TRELAN_DEMO_EXE) + " --headless " + script + " --memory " + file + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << output;
  EXPECT_NE(output.find("'" + file + "' is not opened: it is in use by trelan-tests (process " +
                        std::to_string(getpid()) + ")"),
            std::string::npos)
      << output;
  struct stat after{};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtime, before.st_mtime);
  // This program writes on: its lock moves with each new file.
  EXPECT_TRUE(SaveMemoryFile());
  output.clear();
  pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << output;
  // Released at the program's reset, the file is free for the next program.
  ResetProgramState();
  pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  output.clear();
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}

// Write permission is judged by the mode bits, root included: the owner's bits for the
// owner, the group's for a member, the others' for the rest.
TEST(MemoryFilePermission, TheModeBitsDecideForEveryUser) {
  struct Case {
    uint32_t mode, owner, group, user;
    std::vector<uint32_t> groups;
    bool writable;
  };
  const Case cases[] = {
      {0644, 0, 0, 0, {0}, true},            // root's own file
      {0444, 0, 0, 0, {0}, false},           // root's read-only file
      {0644, 1000, 1000, 0, {0}, false},     // another user's file, for root
      {0666, 1000, 1000, 0, {0}, true},
      {0464, 1000, 50, 1001, {50}, true},    // a member of the group
      {0646, 1000, 50, 1001, {51}, true},    // the others' bits
      {0464, 1000, 50, 1000, {50}, false},   // the owner's bits count for the owner
  };
  for (const Case& c : cases)
    EXPECT_EQ(ModeBitsAllowWriting(c.mode, c.owner, c.group, c.user, c.groups), c.writable)
        << std::oct << c.mode << " owner " << std::dec << c.owner << " user " << c.user;
}

// A read-only file (0444 in a writable folder) is read and never replaced, by root as well;
// run as another user where the suite runs as root, that user's view of root's 0644 file too.
TEST_F(MemoryFilePromiseTest, AFileTheUserMayNotWriteIsReadNeverReplaced) {
  std::string file = Path("ro.mem"), errors;
  ASSERT_EQ(Run("key POWER\nwait 1500\nkey POWER\nwait 3000\n", file, &errors), kRunDone);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  struct stat before{};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  Words words = FileWords(file);
  EXPECT_EQ(Run("key POWER\nwait 1500\nkey UP UP ENTER\nkey DOWN DOWN DOWN DOWN DOWN RIGHT\n"
                "key POWER\nwait 3000\n",
                file, &errors),
            kRunDone);
  EXPECT_NE(errors.find("'" + file + "' is opened read-only"), std::string::npos) << errors;
  EXPECT_EQ(FileWords(file), words);
  struct stat after{};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "replaced by a rename";

  if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) return;
  // As nobody: root's 0644 file in a folder anyone may write.
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  ASSERT_EQ(chmod(folder_.path().c_str(), 0777), 0);
  std::string script = Path("off.script");
  std::FILE* f = std::fopen(script.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("key POWER\nwait 1500\nkey POWER\nwait 3000\n", f);
  std::fclose(f);
  std::string command = "cd " + folder_.path() +
                        " && /usr/bin/setpriv --reuid=nobody --regid=nogroup --clear-groups " +
                        TRELAN_DEMO_EXE " --headless " + script + " --memory " + file + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  if (output.find("Permission denied") != std::string::npos &&
      output.find("ro.mem") == std::string::npos)
    GTEST_SKIP() << "nobody cannot run the program here: " << output;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("is opened read-only"), std::string::npos) << output;
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "replaced by a rename";
  EXPECT_EQ(after.st_uid, 0u);
}

}  // namespace
