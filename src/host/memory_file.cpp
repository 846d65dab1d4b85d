// memory_file.cpp: reading, checking and atomically replacing the memory file, and the file in
// use with its power-off writes and window commands. Leans on device_host, host and
// host_message (its messages are templates the window translates).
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
#include "host/host_message.h"

namespace {

using Pending = MemoryFileState::Pending;

MemoryFileState& g_memory = gDeviceLayer.memoryFile;

// The low byte goes first on every machine: 0x01020304 is stored as 04 03 02 01.
void PutLe32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
// The top byte is widened to unsigned before the shift, since from 0x80 up it would not fit a
// signed int; the other three do.
uint32_t GetLe32(const uint8_t* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

// The title of the memory file's boxes.
std::string BoxTitle() {
  //: The title of the boxes about the file that keeps the instrument's memory.
  return HostMessage(TRELAN_MESSAGE("MemoryFile", "Memory file"));
}

void ReportError(const std::string& text) {
  if (HasHost()) CurrentHost().Inform(BoxTitle().c_str(), text.c_str(), true);
}

// The reason for a file that cannot be opened or read, with the system's words for it.
std::string CannotRead(int error) {
  //: A reason: %1 is the system's description of the error.
  return HostMessage(TRELAN_MESSAGE("MemoryFile", "cannot read it: %1"), {std::strerror(error)});
}

std::string InUseBy(const std::string& holder) {
  //: A reason: %1 names the program holding the file, e.g. "editor (process 1234)".
  return HostMessage(TRELAN_MESSAGE("MemoryFile", "it is in use by %1"), {holder});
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

// Locks the file at path for this program. Held: another program holds it, named in holder
// (empty when the file is replaced under the lock again and again), the reason in why.
enum class Lock { Taken, Missing, Held, Failed };

Lock TakeLock(const std::string& path, int* fd, std::string* holder, std::string* why) {
  // A rename between the open and the lock would leave the lock on a file no longer at path:
  // the lock counts once path still names the locked file.
  for (int tries = 0; tries < 8; ++tries) {
    int at = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (at < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return Lock::Missing;
      *why = CannotRead(errno);
      return Lock::Failed;
    }
    struct stat info{};
    if (fstat(at, &info) == 0 && !S_ISREG(info.st_mode)) {
      close(at);
      return Lock::Failed;  // the read says what it is
    }
    if (!LockDescriptor(at)) {
      *holder = LockHolderOf(at);
      *why = InUseBy(*holder);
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
  holder->clear();
  //: A reason: the file is renamed over again each time this program tries to lock it.
  *why = HostMessage(
      TRELAN_MESSAGE("MemoryFile", "it is replaced again and again by another program"));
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
    *why = InUseBy(LockHolderOf(fd));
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
    //: A reason: %1 is the system's description of the error.
    *why = HostMessage(TRELAN_MESSAGE("MemoryFile", "cannot lock the new file: %1"),
                       {std::strerror(errno)});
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
  const bool atStart = purpose == Purpose::Start;
  std::string why, holder;
  bool readOnly = !WritableForUser(path);
  int lock = -1;
  if (!readOnly) {
    switch (TakeLock(path, &lock, &holder, &why)) {
      case Lock::Taken:
      case Lock::Failed:  // the read below gives the reason
        break;
      case Lock::Missing:
        if (purpose == Purpose::Command) {
          //: The file named in the window does not exist.
          ReportError(HostMessage(TRELAN_MESSAGE("MemoryFile",
                                                 "Cannot open the memory file '%1': there is "
                                                 "no such file. The instrument's memory is "
                                                 "unchanged."),
                                  {path}));
          return MemoryOpen::Refused;
        }
        // A fresh memory, kept in a new file from now on.
        Unlock();
        g_memory.path = path;
        g_memory.readOnly = false;
        RemoveStaleTemporaries(path);
        if (!SaveMemoryFile()) return MemoryOpen::Created;
        //: A status bar note: the memory file named did not exist and was created.
        Confirm(HostMessage(TRELAN_MESSAGE("MemoryFile", "Memory kept in the new file '%1'"),
                            {path}));
        return MemoryOpen::Created;
      case Lock::Held: {
        const std::string question =
            holder.empty()
                //: Another program renames a new file over this one each time it is locked.
                ? HostMessage(TRELAN_MESSAGE("MemoryFile",
                                             "The memory file '%1' is replaced again and again "
                                             "by another program. Open it read-only? Its "
                                             "memory is then read but never written."),
                              {path})
                //: %2 names the program holding the file, e.g. "editor (process 1234)".
                : HostMessage(TRELAN_MESSAGE("MemoryFile",
                                             "The memory file '%1' is in use by %2. Open it "
                                             "read-only? Its memory is then read but never "
                                             "written."),
                              {path, holder});
        if (!offerReadOnly || !HasHost() ||
            !CurrentHost().AskYesNo(BoxTitle().c_str(), question.c_str())) {
          if (atStart) {
            //: At program start: %2 is a reason such as
            //: "it is in use by editor (process 1234)".
            ReportError(HostMessage(TRELAN_MESSAGE("MemoryFile",
                                                   "The memory file '%1' is not opened: %2. "
                                                   "The instrument starts from factory "
                                                   "defaults; the file is left to the other "
                                                   "program."),
                                    {path, why}));
          } else {
            //: The file was named in the window: %2 is a reason such as
            //: "it is in use by editor (process 1234)".
            ReportError(HostMessage(TRELAN_MESSAGE("MemoryFile",
                                                   "The memory file '%1' is not opened: %2. "
                                                   "The instrument's memory is unchanged; the "
                                                   "file is left to the other program."),
                                    {path, why}));
          }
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
    //: A reason: the file named does not exist.
    if (read == MemoryRead::Missing)
      why = HostMessage(TRELAN_MESSAGE("MemoryFile", "there is no such file"));
    if (atStart) {
      //: At program start: %2 is a reason such as
      //: "it is damaged: its checksum does not match its contents".
      ReportError(HostMessage(TRELAN_MESSAGE("MemoryFile",
                                             "The memory file '%1' is refused: %2. The "
                                             "instrument starts from factory defaults; the "
                                             "file is left as it is and not written."),
                              {path, why}));
    } else {
      //: The file was named in the window: %2 is a reason such as
      //: "it is damaged: its checksum does not match its contents".
      ReportError(HostMessage(TRELAN_MESSAGE("MemoryFile",
                                             "The memory file '%1' is refused: %2. The "
                                             "instrument's memory is unchanged; the file is "
                                             "left as it is and not written."),
                              {path, why}));
    }
    return MemoryOpen::Refused;
  }
  Unlock();
  LoadWords(words);
  g_memory.path = path;
  g_memory.readOnly = readOnly;
  g_memory.lock = lock;
  if (readOnly) {
    //: The user may not write the file, or chose to open a file in use without writing it.
    ReportError(HostMessage(TRELAN_MESSAGE("MemoryFile",
                                           "The memory file '%1' is opened read-only: the "
                                           "instrument's memory is read from it, but nothing "
                                           "is written to it while the program runs."),
                            {path}));
    return MemoryOpen::ReadOnly;
  }
  RemoveStaleTemporaries(path);
  //: A status bar note: the instrument's memory was read from the file named.
  Confirm(HostMessage(TRELAN_MESSAGE("MemoryFile", "Memory read from '%1'"), {path}));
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
    //: A status bar note: the memory was cleared and no file keeps it any more.
    Confirm(HostMessage(TRELAN_MESSAGE("MemoryFile", "Factory defaults; no memory file in use")));
  }
}

// Runs the command now while the instrument is off, else once it is dark.
void WhenDark(Pending what, const std::string& path) {
  // Stored before the power state is looked at, so that ApplyPending finds it now or at a later
  // hook.
  g_memory.pending = what;
  g_memory.pendingPath = path;
  PowerState power = GetPowerState();
  if (power == PowerState::Off) {
    ApplyPending();
  } else if (power == PowerState::On) {
    // Code 0 is the power key's, the one RunPowerCycleOnce waits for. The command stays pending
    // until MemoryFileAtPowerOff.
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
  //: Names the holder of a file's lock when its process cannot be found.
  const std::string holder = HostMessage(TRELAN_MESSAGE("MemoryFile", "another program"));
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
  //: Names the holder of a file's lock: %1 the program's name, %2 its process number.
  return HostMessage(TRELAN_MESSAGE("MemoryFile", "%1 (process %2)"),
                     {name.empty() ? holder : name, std::to_string(pid)});
}

// Works a byte at a time from a table built on the first call. The nine ASCII digits "123456789"
// give 0xCBF43926, a handy check after a change.
uint32_t MemoryFileCrc(const uint8_t* bytes, size_t size) {
  static const auto kTable = [] {
    struct Table {
      uint32_t entries[256];
    } table{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      // One step per bit, lowest first: a 1 shifted out brings in the reversed polynomial. Eight
      // steps make the entry for one byte.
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
    *why = CannotRead(errno);
    return MemoryRead::Refused;
  }
  struct stat info{};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *why = S_ISDIR(info.st_mode)
               //: A reason: a folder, not a file, has the name given.
               ? HostMessage(TRELAN_MESSAGE("MemoryFile", "it is a folder"))
               //: A reason: a device or a pipe, not a file, has the name given.
               : HostMessage(TRELAN_MESSAGE("MemoryFile", "it is not a regular file"));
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
      *why = CannotRead(errno);
      close(fd);
      return MemoryRead::Refused;
    }
    if (n == 0) break;
    size += static_cast<size_t>(n);
  }
  close(fd);
  const std::string expected = std::to_string(kMemoryFileBytes);
  if (size == 0) {
    //: A reason: the file has no bytes at all.
    *why = HostMessage(TRELAN_MESSAGE("MemoryFile", "it is empty"));
  } else if (size < sizeof kMemoryFileMark ||
      std::memcmp(bytes.data(), kMemoryFileMark, sizeof kMemoryFileMark) != 0) {
    //: A reason: the file's first bytes are not the mark every memory file begins with.
    *why = HostMessage(TRELAN_MESSAGE("MemoryFile", "it is not a memory file of this program "
                                                    "(it does not start with its mark)"));
  } else if (size < kMemoryFileHeaderBytes) {
    //: A reason: %1 is the file's size in bytes, too small for the header of a memory file.
    *why = HostMessage(TRELAN_MESSAGE("MemoryFile",
                                      "it is truncated: %1 bytes, shorter than the header"),
                       {std::to_string(size)});
  } else if (uint32_t version = GetLe32(&bytes[8]); version != kMemoryFileVersion) {
    //: A reason: %1 is the file's format version number, %2 the one this program reads.
    *why = HostMessage(TRELAN_MESSAGE("MemoryFile",
                                      "it has the format version %1, this program reads %2"),
                       {std::to_string(version), std::to_string(kMemoryFileVersion)});
  } else if (uint32_t count = GetLe32(&bytes[12]); count != kNvWordCount) {
    //: A reason: %1 is the number of memory words in the file, %2 the number the instrument has.
    *why = HostMessage(TRELAN_MESSAGE("MemoryFile", "it holds %1 words, the instrument has %2"),
                       {std::to_string(count), std::to_string(kNvWordCount)});
  } else if (size < kMemoryFileBytes) {
    //: A reason: %1 is the file's size in bytes, %2 the size of a whole memory file.
    *why = HostMessage(TRELAN_MESSAGE("MemoryFile", "it is truncated: %1 of %2 bytes"),
                       {std::to_string(size), expected});
  } else if (size > kMemoryFileBytes) {
    //: A reason: %1 is the size of a whole memory file in bytes.
    *why = HostMessage(
        TRELAN_MESSAGE("MemoryFile", "it is longer than the %1 bytes of a memory file"),
        {expected});
  } else if (MemoryFileCrc(bytes.data(), kMemoryFileBytes - 4) !=
             GetLe32(&bytes[kMemoryFileBytes - 4])) {
    //: A reason: the checksum stored at the file's end disagrees with the bytes before it.
    *why = HostMessage(TRELAN_MESSAGE("MemoryFile",
                                      "it is damaged: its checksum does not match its contents"));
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
  //: %2 is a reason such as the system's "No space left on device".
  ReportError(HostMessage(TRELAN_MESSAGE("MemoryFile",
                                         "Cannot write the memory file '%1': %2. The "
                                         "instrument's memory is kept as it is while the "
                                         "program runs."),
                          {g_memory.path, why}));
  return false;
}

bool SaveMemoryFileAtExit() {
  // Leaving switches the instrument off as POWER does: what its power-off stores (the working
  // setup, the calibration block) reaches the words before they go to the file.
  if (g_memory.powerOffStore != nullptr) g_memory.powerOffStore();
  return SaveMemoryFile();
}

namespace {

void ReportSaveAsFailure(const std::string& path, const std::string& why) {
  //: %2 is a reason such as the system's "Permission denied".
  ReportError(HostMessage(TRELAN_MESSAGE("MemoryFile",
                                         "Cannot write the memory file '%1': %2. The "
                                         "instrument's memory is kept as it is."),
                          {path, why}));
}

}  // namespace

bool SaveMemoryFileAs(const std::string& path) {
  std::string why;
  if (HeldByAnotherProgram(path, &why)) {
    ReportSaveAsFailure(path, why);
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
    ReportSaveAsFailure(path, why);
    return false;
  }
  if (oldLock >= 0) close(oldLock);
  //: A status bar note: the instrument's memory was written to the file named, now in use.
  Confirm(HostMessage(TRELAN_MESSAGE("MemoryFile", "Memory saved to '%1'"), {path}));
  return true;
}

void OpenMemoryFileCommand(const std::string& path) {
  WhenDark(Pending::Open, path);
}

void FactoryDefaultsCommand() {
  WhenDark(Pending::Defaults, "");
}

// The save has to come first: after ApplyPending the words and the path may belong to another
// file, and the finished session would be lost.
void MemoryFileAtPowerOff() {
  SaveMemoryFile();
  ApplyPending();
}

void MemoryFileBeforePowerOn() {
  ApplyPending();
}
