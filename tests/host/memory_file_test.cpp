// The memory file: a round trip of every word, the writes at power-off and at exit, the
// refusal of damaged, truncated and foreign files (left unchanged), unwritable places that
// lose nothing in memory, and the window's Open and factory-defaults commands.
#include "host/memory_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/device_host.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

// The file-creation mask this test program started with, read before any test changes it.
const mode_t kMaskAtStart = [] {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}();

using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint16_t>;

Bytes ReadBytes(const std::string& path) {
  Bytes bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(c));
  std::fclose(f);
  return bytes;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

Words RandomWords(unsigned seed) {
  std::mt19937 random(seed);
  Words words(kNvWordCount);
  for (uint16_t& w : words) w = uint16_t(random());
  return words;
}

Words CurrentWords() {
  const uint16_t* words = NvWordsData();
  return Words(words, words + kNvWordCount);
}

bool AllZero(const Words& words) {
  for (uint16_t w : words)
    if (w != 0) return false;
  return true;
}

void PutLe32(Bytes* bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = uint8_t(v >> (8 * i));
}

// The checksum made right again after a change to the rest of the file.
void Reseal(Bytes* bytes) {
  PutLe32(bytes, kMemoryFileBytes - 4, MemoryFileCrc(bytes->data(), kMemoryFileBytes - 4));
}

class MemoryFileTest : public HeadlessTest {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }

  // A whole memory file of these words.
  Bytes FileOf(const Words& words) {
    std::string why;
    EXPECT_TRUE(WriteMemoryFile(Path("made"), words.data(), &why)) << why;
    Bytes bytes = ReadBytes(Path("made"));
    std::remove(Path("made").c_str());
    return bytes;
  }

  // Switches the instrument on, lets it reach the main menu, and switches it off again.
  static std::string PowerOnAndOff() { return "key POWER\nwait 1500\nkey POWER\nwait 2000\n"; }

  TempFolder folder_{"trelan-memory"};
};

TEST_F(MemoryFileTest, RoundTripKeepsEveryWord) {
  Words words = RandomWords(1);
  std::string why;
  ASSERT_TRUE(WriteMemoryFile(Path("m.mem"), words.data(), &why)) << why;
  Bytes bytes = ReadBytes(Path("m.mem"));
  ASSERT_EQ(bytes.size(), kMemoryFileBytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "TRELANnv");
  EXPECT_EQ(bytes[8], 1);                                   // format version 1
  EXPECT_EQ(bytes[12] | bytes[13] << 8 | bytes[14] << 16, kNvWordCount);  // word count
  EXPECT_EQ(bytes[16] | bytes[17] << 8, words[0]);          // words little-endian
  Words read;
  ASSERT_EQ(ReadMemoryFile(Path("m.mem"), &read, &why), MemoryRead::Loaded) << why;
  EXPECT_EQ(read, words);
  // No temporary file is left beside it.
  EXPECT_EQ(std::system(("test $(ls -A '" + folder_.path() + "' | wc -l) = 1").c_str()), 0);

  // Through the program: loaded at start, the same bytes written back at exit.
  RunnerOptions options;
  options.memoryFile = Path("m.mem");
  std::string errors;
  ASSERT_EQ(RunScript("nvdump " + Path("dump") + "\n", &errors, options), kRunDone) << errors;
  Bytes dump = ReadBytes(Path("dump"));
  ASSERT_EQ(dump.size(), 2u * kNvWordCount);
  EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.end() - 4), dump);
  EXPECT_EQ(ReadBytes(Path("m.mem")), bytes);
}

TEST_F(MemoryFileTest, MissingFileStartsFreshAndIsCreated) {
  RunnerOptions options;
  options.memoryFile = Path("new.mem");
  std::string errors;
  ASSERT_EQ(RunScript("nvdump " + Path("dump") + "\n" + PowerOnAndOff(), &errors, options),
            kRunDone)
      << errors;
  EXPECT_EQ(ReadBytes(Path("dump")), Bytes(2u * kNvWordCount, 0));  // factory defaults
  Words words;
  std::string why;
  ASSERT_EQ(ReadMemoryFile(Path("new.mem"), &words, &why), MemoryRead::Loaded) << why;
  EXPECT_EQ(words, CurrentWords());
  EXPECT_FALSE(AllZero(words));  // the power-off stored the parameters and calibration
}

TEST_F(MemoryFileTest, PowerOffWritesTheFile) {
  OpenMemoryFileAtStart(Path("p.mem"));
  Words atStart;
  std::string why;
  ASSERT_EQ(ReadMemoryFile(Path("p.mem"), &atStart, &why), MemoryRead::Loaded) << why;
  EXPECT_TRUE(AllZero(atStart));
  Words afterPowerOff;
  host_->Schedule(100, [] { PutKey(0); });
  host_->Schedule(2000, [] { PutKey(0); });
  host_->Schedule(5000, [&] {
    // Dark again, long before any exit.
    EXPECT_EQ(GetPowerState(), PowerState::Off);
    ReadMemoryFile(Path("p.mem"), &afterPowerOff, &why);
    host_->Finish(0);
  });
  try {
    RunPowerCycle();
  } catch (const HeadlessQuit&) {
  }
  EXPECT_FALSE(AllZero(afterPowerOff));
  EXPECT_EQ(afterPowerOff, CurrentWords());
}

TEST_F(MemoryFileTest, DamagedTruncatedAndForeignFilesAreRefusedAndLeftUnchanged) {
  Bytes good = FileOf(RandomWords(2));
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  std::vector<Case> cases;
  Bytes flipped = good;
  flipped[1000] ^= 0x40;
  cases.push_back({"flipped", flipped, "damaged: its checksum does not match"});
  cases.push_back({"cut", Bytes(good.begin(), good.end() - 100), "truncated: 524208 of 524308"});
  cases.push_back({"header", Bytes(good.begin(), good.begin() + 10), "truncated: 10 bytes"});
  cases.push_back({"longer", [&] { Bytes b = good; b.push_back(0); return b; }(),
                   "longer than the 524308 bytes"});
  Bytes version = good;
  version[8] = 2;
  Reseal(&version);
  cases.push_back({"version", version, "format version 2, this program reads 1"});
  Bytes count = good;
  PutLe32(&count, 12, 1000);
  Reseal(&count);
  cases.push_back({"count", count, "holds 1000 words, the instrument has 262144"});
  const char text[] = "a note, not a memory file\n";
  cases.push_back({"text", Bytes(text, text + sizeof text - 1), "not a memory file of this"});
  cases.push_back({"empty", Bytes{}, "is refused: it is empty."});
  for (const Case& c : cases) {
    std::string path = Path(c.name);
    WriteBytes(path, c.bytes);
    RunnerOptions options;
    options.memoryFile = path;
    std::string errors;
    EXPECT_EQ(RunScript("nvdump " + Path("dump") + "\n" + PowerOnAndOff(), &errors, options),
              kRunDone)
        << c.name;
    EXPECT_NE(errors.find("'" + path + "' is refused: "), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.reason), std::string::npos) << c.name << ": " << errors;
    EXPECT_NE(errors.find("starts from factory defaults"), std::string::npos) << errors;
    EXPECT_EQ(ReadBytes(Path("dump")), Bytes(2u * kNvWordCount, 0)) << c.name;
    EXPECT_EQ(ReadBytes(path), c.bytes) << c.name << " was changed";
  }
  // A folder in the file's place.
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  RunnerOptions options;
  options.memoryFile = Path("folder");
  std::string errors;
  EXPECT_EQ(RunScript(PowerOnAndOff(), &errors, options), kRunDone);
  EXPECT_NE(errors.find("is refused: it is a folder"), std::string::npos) << errors;
}

TEST_F(MemoryFileTest, UnwritablePlaceReportsTheErrorAndLosesNothingInMemory) {
  // Places no one can write, root included: below a regular file, and in /proc.
  WriteBytes(Path("plain"), {1, 2, 3});
  for (const std::string& path : {Path("plain") + "/m.mem", std::string("/proc/self/m.mem")}) {
    RunnerOptions options;
    options.memoryFile = path;
    std::string errors;
    EXPECT_EQ(RunScript(PowerOnAndOff(), &errors, options), kRunBadScript) << path;
    // Reported when the file was to be created, at the power-off and at exit.
    size_t reports = 0;
    for (size_t at = 0; (at = errors.find("Cannot write the memory file '" + path + "'", at)) !=
                        std::string::npos;
         ++at)
      ++reports;
    EXPECT_EQ(reports, 3u) << errors;
    Words kept = CurrentWords();
    EXPECT_FALSE(AllZero(kept)) << "the power-off's words are kept";
    // Saved somewhere else, all of it is there.
    ASSERT_TRUE(SaveMemoryFileAs(Path("rescued.mem")));
    Words rescued;
    std::string why;
    ASSERT_EQ(ReadMemoryFile(Path("rescued.mem"), &rescued, &why), MemoryRead::Loaded) << why;
    EXPECT_EQ(rescued, kept);
  }
  EXPECT_EQ(ReadBytes(Path("plain")), (Bytes{1, 2, 3}));
}

TEST_F(MemoryFileTest, OpenAndFactoryDefaultsWaitUntilTheInstrumentIsDark) {
  Words words = RandomWords(3);
  WriteBytes(Path("a.mem"), FileOf(words));
  Bytes damaged = FileOf(words);
  damaged[5000] ^= 1;
  WriteBytes(Path("bad.mem"), damaged);

  // Off: at once.
  OpenMemoryFileCommand(Path("a.mem"));
  EXPECT_EQ(CurrentWords(), words);
  EXPECT_EQ(MemoryFileInUsePath(), Path("a.mem"));
  // A refused file changes neither the words nor the file in use.
  OpenMemoryFileCommand(Path("bad.mem"));
  EXPECT_EQ(CurrentWords(), words);
  EXPECT_EQ(MemoryFileInUsePath(), Path("a.mem"));
  ASSERT_FALSE(host_->Messages().empty());
  EXPECT_NE(host_->Messages().back().find("'" + Path("bad.mem") + "' is refused: it is damaged"),
            std::string::npos)
      << host_->Messages().back();
  EXPECT_EQ(ReadBytes(Path("bad.mem")), damaged);

  // On: the instrument is switched off first, the words change once it is dark.
  SetPowerState(PowerState::On);
  FactoryDefaultsCommand();
  EXPECT_EQ(KeyQueueCount(), 32);  // the power-off codes
  EXPECT_EQ(CurrentWords(), words);
  uint16_t changed = 77;
  WriteNvWords(10, &changed, 1);  // what the instrument stored before it went dark
  MemoryFileAtPowerOff();
  EXPECT_TRUE(AllZero(CurrentWords()));
  EXPECT_FALSE(MemoryFileInUse());
  // The old file got the words of that power-off and is no longer written.
  Words inFile;
  std::string why;
  ASSERT_EQ(ReadMemoryFile(Path("a.mem"), &inFile, &why), MemoryRead::Loaded) << why;
  EXPECT_EQ(inFile[10], 77);
  MemoryFileAtPowerOff();
  ASSERT_EQ(ReadMemoryFile(Path("a.mem"), &inFile, &why), MemoryRead::Loaded) << why;
  EXPECT_EQ(inFile[10], 77);
}

// The snapshot for a movie's conversion is the memory the power-off leaves: while the
// instrument runs, with the calibration it holds in RAM (not yet in the words); the words
// themselves stay as they are; while it is off, the words.
TEST_F(MemoryFileTest, SnapshotIsTheMemoryThePowerOffLeaves) {
  Words live, afterSnapshot, atPowerOff;
  std::string why;
  bool wrote = false;
  host_->Schedule(100, [] { PutKey(0); });
  host_->Schedule(2000, [&] {
    live = CurrentWords();
    wrote = WriteMemorySnapshot(Path("running.mem"), &why);
    afterSnapshot = CurrentWords();
    PutKey(0);
  });
  host_->Schedule(5000, [&] {
    EXPECT_EQ(GetPowerState(), PowerState::Off);
    atPowerOff = CurrentWords();
    EXPECT_TRUE(WriteMemorySnapshot(Path("off.mem"), &why)) << why;
    host_->Finish(0);
  });
  try {
    RunPowerCycle();
  } catch (const HeadlessQuit&) {
  }
  ASSERT_TRUE(wrote) << why;
  Words running, off;
  ASSERT_EQ(ReadMemoryFile(Path("running.mem"), &running, &why), MemoryRead::Loaded) << why;
  ASSERT_EQ(ReadMemoryFile(Path("off.mem"), &off, &why), MemoryRead::Loaded) << why;
  EXPECT_NE(running, live);  // the calibration was not in the words yet
  EXPECT_EQ(running, atPowerOff);
  EXPECT_EQ(afterSnapshot, live);
  EXPECT_EQ(off, atPowerOff);
  EXPECT_FALSE(MemoryFileInUse());
}

// A memory file reached through symbolic links stays a link, its target gets the memory; new
// files take their mode from the mask the program started with, whatever it is later.
TEST_F(MemoryFileTest, WritesGoThroughLinksAndNewFilesFollowTheMaskAtStart) {
  ASSERT_EQ(mkdir(Path("store").c_str(), 0700), 0);
  Words old = RandomWords(4), fresh = RandomWords(5);
  WriteBytes(Path("store/real.mem"), FileOf(old));
  ASSERT_EQ(chmod(Path("store/real.mem").c_str(), 0640), 0);
  // A relative link to a link elsewhere, and a link whose target does not exist yet.
  ASSERT_EQ(symlink("store/real.mem", Path("inner.mem").c_str()), 0);
  ASSERT_EQ(symlink(Path("inner.mem").c_str(), Path("outer.mem").c_str()), 0);
  ASSERT_EQ(symlink("store/later.mem", Path("dangling.mem").c_str()), 0);

  // Another mask now than at start: only the one at start counts.
  mode_t other = (kMaskAtStart ^ 0077) & 0777;
  umask(other);
  std::string why;
  bool wroteLinked = WriteMemoryFile(Path("outer.mem"), fresh.data(), &why);
  bool wroteDangling = WriteMemoryFile(Path("dangling.mem"), fresh.data(), &why);
  bool wroteNew = WriteMemoryFile(Path("new.mem"), fresh.data(), &why);
  umask(kMaskAtStart);
  ASSERT_TRUE(wroteLinked && wroteDangling && wroteNew) << why;

  struct stat info{};
  for (const char* link : {"outer.mem", "inner.mem", "dangling.mem"}) {
    ASSERT_EQ(lstat(Path(link).c_str(), &info), 0) << link;
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << link << " was replaced by a regular file";
  }
  for (const char* target : {"store/real.mem", "store/later.mem"}) {
    Words read;
    ASSERT_EQ(ReadMemoryFile(Path(target), &read, &why), MemoryRead::Loaded) << target << why;
    EXPECT_EQ(read, fresh) << target;
  }
  // The old file keeps its mode; new ones get rw-rw-rw- less the mask at start.
  ASSERT_EQ(stat(Path("store/real.mem").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  for (const char* created : {"store/later.mem", "new.mem"}) {
    ASSERT_EQ(stat(Path(created).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~kMaskAtStart) << created;
  }
  // Nothing is left beside the targets or the links.
  EXPECT_EQ(std::system(("test $(ls -A '" + folder_.path() + "/store' | wc -l) = 2").c_str()), 0);
  EXPECT_EQ(std::system(("test $(ls -A '" + folder_.path() + "' | wc -l) = 5").c_str()), 0);

  // A loop of links is refused and changes nothing.
  ASSERT_EQ(symlink("loop-b", Path("loop-a").c_str()), 0);
  ASSERT_EQ(symlink("loop-a", Path("loop-b").c_str()), 0);
  EXPECT_FALSE(WriteMemoryFile(Path("loop-a"), fresh.data(), &why));
  EXPECT_NE(why.find("link"), std::string::npos) << why;
  ASSERT_EQ(lstat(Path("loop-a").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

}  // namespace
