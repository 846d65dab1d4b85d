// memory_file.cpp: reading, checking and atomically replacing the memory file, and the file in
// use with its power-off writes and window commands. Leans on device_host and host.
#include "host/memory_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/atomic_file.h"
#include "host/device_host.h"
#include "host/device_state.h"
#include "host/host.h"

namespace {

using Pending = MemoryFileState::Pending;

MemoryFileState& g_memory = gDeviceLayer.memoryFile;

void PutLe32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetLe32(const uint8_t* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

void ReportError(const std::string& text) {
  if (HasHost()) CurrentHost().Inform("Memory file", text.c_str(), true);
}

// Tells that the file in use changed or was written on the user's command.
void Confirm(const std::string& text) {
  if (HasHost()) CurrentHost().Note(text.c_str());
}

std::vector<uint8_t> FileBytesOf(const uint16_t* words) {
  std::vector<uint8_t> bytes(kMemoryFileBytes);
  std::memcpy(bytes.data(), kMemoryFileMark, sizeof kMemoryFileMark);
  PutLe32(&bytes[8], kMemoryFileVersion);
  PutLe32(&bytes[12], kNvWordCount);
  for (int i = 0; i < kNvWordCount; ++i) {
    bytes[kMemoryFileHeaderBytes + 2 * size_t(i)] = static_cast<uint8_t>(words[i]);
    bytes[kMemoryFileHeaderBytes + 2 * size_t(i) + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  PutLe32(&bytes[kMemoryFileBytes - 4], MemoryFileCrc(bytes.data(), kMemoryFileBytes - 4));
  return bytes;
}

void LoadWords(const std::vector<uint16_t>& words) {
  WriteNvWords(0, words.data(), kNvWordCount);
  g_memory.storesFromFile = true;
}

void ClearWords() {
  std::vector<uint16_t> zeros(kNvWordCount, 0);
  WriteNvWords(0, zeros.data(), kNvWordCount);
  g_memory.storesFromFile = false;
}

void Unlock() {
  if (g_memory.lock >= 0) close(g_memory.lock);
  g_memory.lock = -1;
}

// Locks the file at path for this program. Held: another program holds it, named in why.
enum class Lock { Taken, Missing, Held, Failed };

Lock TakeLock(const std::string& path, int* fd, std::string* why) {
  // A rename between the open and the lock would leave the lock on a file no longer at path:
  // the lock counts once path still names the locked file.
  for (int tries = 0; tries < 8; ++tries) {
    int at = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (at < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return Lock::Missing;
      *why = std::string("cannot read it: ") + std::strerror(errno);
      return Lock::Failed;
    }
    struct stat info{};
    if (fstat(at, &info) == 0 && !S_ISREG(info.st_mode)) {
      close(at);
      return Lock::Failed;  // the read says what it is
    }
    if (!LockDescriptor(at)) {
      *why = std::string("it is in use by ") + LockHolderOf(at);
      close(at);
      return Lock::Held;
    }
    struct stat now{};
    if (stat(path.c_str(), &now) == 0 && now.st_ino == info.st_ino && now.st_dev == info.st_dev) {
      *fd = at;
      return Lock::Taken;
    }
    close(at);
  }
  *why = "it is replaced again and again by another program";
  return Lock::Held;
}

// Whether another program holds the lock on the file at path (named in why); the file in use
// is this program's own.
bool HeldByAnotherProgram(const std::string& path, std::string* why) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info{}, mine{};
  bool held = false;
  if (g_memory.lock >= 0 && fstat(fd, &info) == 0 && fstat(g_memory.lock, &mine) == 0 &&
      info.st_ino == mine.st_ino && info.st_dev == mine.st_dev) {
    held = false;
  } else if (!LockDescriptor(fd)) {
    *why = std::string("it is in use by ") + LockHolderOf(fd);
    held = true;
  }
  close(fd);
  return held;
}

// Writes the words to the file in use, the lock moving to the new file before it takes the
// old one's place.
bool WriteFileInUse(std::string* why) {
  std::vector<uint8_t> bytes = FileBytesOf(NvWordsData());
  AtomicFileWriter writer;
  if (!writer.Open(g_memory.path, why)) return false;
  writer.Write(bytes.data(), bytes.size());
  int lock = fcntl(writer.Descriptor(), F_DUPFD_CLOEXEC, 0);
  if (lock < 0 || !LockDescriptor(lock)) {
    *why = std::string("cannot lock the new file: ") + std::strerror(errno);
    if (lock >= 0) close(lock);
    return false;
  }
  if (!writer.Commit(why)) {
    close(lock);
    return false;
  }
  Unlock();
  g_memory.lock = lock;
  return true;
}

// A file the user may not write is opened read-only and never replaced: write permission
// is judged by the mode bits, so that a file marked read-only stays so for root as well.
bool WritableForUser(const std::string& path) {
  struct stat info{};
  if (stat(path.c_str(), &info) != 0) return true;
  if (access(path.c_str(), W_OK) != 0) return false;
  std::vector<uint32_t> groups(static_cast<size_t>(getgroups(0, nullptr) + 1));
  int count = getgroups(static_cast<int>(groups.size()), groups.data());
  groups.resize(count > 0 ? static_cast<size_t>(count) : 0);
  groups.push_back(getegid());
  return ModeBitsAllowWriting(info.st_mode, info.st_uid, info.st_gid, geteuid(), groups);
}

enum class Purpose { Start, Command };

// Opens path as the file in use: locked, read, its words loaded. A file another program
// holds is offered read-only; a file the user may not write is taken read-only; a refused
// file changes nothing. Returns how it went.
MemoryOpen OpenFile(const std::string& path, Purpose purpose, bool offerReadOnly) {
  const std::string keptAs = purpose == Purpose::Start
                                 ? "The instrument starts from factory defaults"
                                 : "The instrument's memory is unchanged";
  std::string why;
  bool readOnly = !WritableForUser(path);
  int lock = -1;
  if (!readOnly) {
    switch (TakeLock(path, &lock, &why)) {
      case Lock::Taken:
      case Lock::Failed:  // the read below gives the reason
        break;
      case Lock::Missing:
        if (purpose == Purpose::Command) {
          ReportError("Cannot open the memory file " + Quoted(path) +
                      ": there is no such file. " + keptAs + ".");
          return MemoryOpen::Refused;
        }
        // A fresh memory, kept in a new file from now on.
        Unlock();
        g_memory.path = path;
        g_memory.readOnly = false;
        RemoveStaleTemporaries(path);
        if (!SaveMemoryFile()) return MemoryOpen::Created;
        Confirm("Memory kept in the new file " + Quoted(path));
        return MemoryOpen::Created;
      case Lock::Held: {
        std::string question = "The memory file " + Quoted(path) + " is " + why.substr(3) +
                               ". Open it read-only? Its memory is then read but never "
                               "written.";
        if (!offerReadOnly || !HasHost() || !CurrentHost().AskYesNo("Memory file", question.c_str())) {
          ReportError("The memory file " + Quoted(path) + " is not opened: " + why + ". " +
                      keptAs + "; the file is left to the other program.");
          return MemoryOpen::InUse;
        }
        readOnly = true;
        break;
      }
    }
  }
  std::vector<uint16_t> words;
  MemoryRead read = ReadMemoryFile(path, &words, &why);
  if (read != MemoryRead::Loaded) {
    if (lock >= 0) close(lock);
    if (read == MemoryRead::Missing) why = "there is no such file";
    ReportError("The memory file " + Quoted(path) + " is refused: " + why + ". " + keptAs +
                "; the file is left as it is and not written.");
    return MemoryOpen::Refused;
  }
  Unlock();
  LoadWords(words);
  g_memory.path = path;
  g_memory.readOnly = readOnly;
  g_memory.lock = lock;
  if (readOnly) {
    ReportError("The memory file " + Quoted(path) +
                " is opened read-only: the instrument's memory is read from it, but nothing "
                "is written to it while the program runs.");
    return MemoryOpen::ReadOnly;
  }
  RemoveStaleTemporaries(path);
  Confirm("Memory read from " + Quoted(path));
  return MemoryOpen::Loaded;
}

void ApplyPending() {
  Pending what = g_memory.pending;
  g_memory.pending = Pending::None;
  if (what == Pending::Open) {
    OpenFile(g_memory.pendingPath, Purpose::Command, true);
  } else if (what == Pending::Defaults) {
    ClearWords();
    Unlock();
    g_memory.path.clear();
    g_memory.readOnly = false;
    Confirm("Factory defaults; no memory file in use");
  }
}

// Runs the command now while the instrument is off, else once it is dark.
void WhenDark(Pending what, const std::string& path) {
  g_memory.pending = what;
  g_memory.pendingPath = path;
  PowerState power = GetPowerState();
  if (power == PowerState::Off) {
    ApplyPending();
  } else if (power == PowerState::On) {
    PutKey(0);
  }
}

}  // namespace

bool ModeBitsAllowWriting(uint32_t mode, uint32_t owner, uint32_t group, uint32_t user,
                          const std::vector<uint32_t>& groups) {
  if (owner == user) return (mode & S_IWUSR) != 0;
  for (uint32_t g : groups)
    if (g == group) return (mode & S_IWGRP) != 0;
  return (mode & S_IWOTH) != 0;
}

bool LockDescriptor(int fd) {
  return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

std::string LockHolderOf(int fd) {
  struct stat info{};
  std::string holder = "another program";
  if (fstat(fd, &info) != 0) return holder;
  // The kernel's list of locks names the process that holds each: "1: FLOCK ADVISORY WRITE
  // 1234 08:01:5678 0 EOF", the device in hex, the inode in decimal.
  std::FILE* locks = std::fopen("/proc/locks", "re");
  if (locks == nullptr) return holder;
  char line[256];
  long pid = -1;
  while (pid < 0 && std::fgets(line, sizeof line, locks) != nullptr) {
    char kind[16], mode[16], access[16];
    long who = 0;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    const char* at = std::strchr(line, ':');
    if (at == nullptr) continue;
    ++at;
    if (std::strstr(at, "->") != nullptr) continue;  // a waiter, not the holder
    if (std::sscanf(at, "%15s %15s %15s %ld %x:%x:%llu", kind, mode, access, &who, &major,
                    &minor, &inode) == 7 &&
        std::strcmp(kind, "FLOCK") == 0 && inode == info.st_ino &&
        major == major(info.st_dev) && minor == minor(info.st_dev) && who != getpid())
      pid = who;
  }
  std::fclose(locks);
  if (pid < 0) return holder;
  std::string name;
  if (std::FILE* comm = std::fopen(("/proc/" + std::to_string(pid) + "/comm").c_str(), "re")) {
    char text[64] = {0};
    if (std::fgets(text, sizeof text, comm) != nullptr) name = text;
    std::fclose(comm);
    while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
  }
  return (name.empty() ? std::string("another program") : name) + " (process " +
         std::to_string(pid) + ")";
}

uint32_t MemoryFileCrc(const uint8_t* bytes, size_t size) {
  static const auto kTable = [] {
    struct Table {
      uint32_t entries[256];
    } table{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table.entries[i] = c;
    }
    return table;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = kTable.entries[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

MemoryRead ReadMemoryFile(const std::string& path, std::vector<uint16_t>* words,
                          std::string* why) {
  // Without blocking: a pipe or a device in the file's place is refused, not waited on.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return MemoryRead::Missing;
    *why = std::string("cannot read it: ") + std::strerror(errno);
    return MemoryRead::Refused;
  }
  struct stat info{};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *why = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    close(fd);
    return MemoryRead::Refused;
  }
  // One byte more than a memory file has tells a longer file; no more is read.
  std::vector<uint8_t> bytes(kMemoryFileBytes + 1);
  size_t size = 0;
  while (size < bytes.size()) {
    ssize_t n = read(fd, bytes.data() + size, bytes.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = std::string("cannot read it: ") + std::strerror(errno);
      close(fd);
      return MemoryRead::Refused;
    }
    if (n == 0) break;
    size += static_cast<size_t>(n);
  }
  close(fd);
  const std::string expected = std::to_string(kMemoryFileBytes);
  if (size == 0) {
    *why = "it is empty";
  } else if (size < sizeof kMemoryFileMark ||
      std::memcmp(bytes.data(), kMemoryFileMark, sizeof kMemoryFileMark) != 0) {
    *why = "it is not a memory file of this program (it does not start with its mark)";
  } else if (size < kMemoryFileHeaderBytes) {
    *why = "it is truncated: " + std::to_string(size) + " bytes, shorter than the header";
  } else if (uint32_t version = GetLe32(&bytes[8]); version != kMemoryFileVersion) {
    *why = "it has the format version " + std::to_string(version) + ", this program reads " +
           std::to_string(kMemoryFileVersion);
  } else if (uint32_t count = GetLe32(&bytes[12]); count != kNvWordCount) {
    *why = "it holds " + std::to_string(count) + " words, the instrument has " +
           std::to_string(kNvWordCount);
  } else if (size < kMemoryFileBytes) {
    *why = "it is truncated: " + std::to_string(size) + " of " + expected + " bytes";
  } else if (size > kMemoryFileBytes) {
    *why = "it is longer than the " + expected + " bytes of a memory file";
  } else if (MemoryFileCrc(bytes.data(), kMemoryFileBytes - 4) !=
             GetLe32(&bytes[kMemoryFileBytes - 4])) {
    *why = "it is damaged: its checksum does not match its contents";
  } else {
    words->resize(kNvWordCount);
    for (int i = 0; i < kNvWordCount; ++i) {
      const uint8_t* at = &bytes[kMemoryFileHeaderBytes + 2 * size_t(i)];
      (*words)[i] = static_cast<uint16_t>(at[0] | (at[1] << 8));
    }
    return MemoryRead::Loaded;
  }
  return MemoryRead::Refused;
}

bool WriteMemoryFile(const std::string& path, const uint16_t* words, std::string* why) {
  std::vector<uint8_t> bytes = FileBytesOf(words);
  return WriteFileAtomically(path, bytes.data(), bytes.size(), why);
}

void SetPowerOffStore(bool (*store)()) {
  g_memory.powerOffStore = store;
}

bool WriteMemorySnapshot(const std::string& path, std::string* why) {
  const uint16_t* nv = NvWordsData();
  std::vector<uint16_t> live(nv, nv + kNvWordCount);
  if (g_memory.powerOffStore == nullptr || !g_memory.powerOffStore())
    return WriteMemoryFile(path, live.data(), why);
  std::vector<uint16_t> atPowerOff(nv, nv + kNvWordCount);
  WriteNvWords(0, live.data(), kNvWordCount);
  return WriteMemoryFile(path, atPowerOff.data(), why);
}

void ReleaseMemoryFile() {
  Unlock();
}

bool MemoryFileInUse() {
  return !g_memory.path.empty();
}
const std::string& MemoryFileInUsePath() {
  return g_memory.path;
}
bool MemoryFileReadOnly() {
  return !g_memory.path.empty() && g_memory.readOnly;
}
bool StoresCameFromMemoryFile() {
  return g_memory.storesFromFile;
}
void LoadMemoryFileWords(const std::vector<uint16_t>& words) {
  LoadWords(words);
}

MemoryOpen OpenMemoryFileAtStart(const std::string& path, bool offerReadOnly) {
  return OpenFile(path, Purpose::Start, offerReadOnly);
}

bool SaveMemoryFile() {
  if (g_memory.path.empty() || g_memory.readOnly) return true;
  std::string why;
  if (WriteFileInUse(&why)) return true;
  ReportError("Cannot write the memory file " + Quoted(g_memory.path) + ": " + why +
              ". The instrument's memory is kept as it is while the program runs.");
  return false;
}

bool SaveMemoryFileAtExit() {
  // Leaving switches the instrument off as POWER does: what its power-off stores (the working
  // setup, the calibration block) reaches the words before they go to the file.
  if (g_memory.powerOffStore != nullptr) g_memory.powerOffStore();
  return SaveMemoryFile();
}

bool SaveMemoryFileAs(const std::string& path) {
  std::string why;
  if (HeldByAnotherProgram(path, &why)) {
    ReportError("Cannot write the memory file " + Quoted(path) + ": " + why +
                ". The instrument's memory is kept as it is.");
    return false;
  }
  std::string old = g_memory.path;
  bool oldReadOnly = g_memory.readOnly;
  int oldLock = g_memory.lock;
  g_memory.lock = -1;
  g_memory.path = path;
  g_memory.readOnly = false;
  if (!WriteFileInUse(&why)) {
    g_memory.path = old;
    g_memory.readOnly = oldReadOnly;
    g_memory.lock = oldLock;
    ReportError("Cannot write the memory file " + Quoted(path) + ": " + why +
                ". The instrument's memory is kept as it is.");
    return false;
  }
  if (oldLock >= 0) close(oldLock);
  Confirm("Memory saved to " + Quoted(path));
  return true;
}

void OpenMemoryFileCommand(const std::string& path) {
  WhenDark(Pending::Open, path);
}

void FactoryDefaultsCommand() {
  WhenDark(Pending::Defaults, "");
}

void MemoryFileAtPowerOff() {
  SaveMemoryFile();
  ApplyPending();
}

void MemoryFileBeforePowerOn() {
  ApplyPending();
}
