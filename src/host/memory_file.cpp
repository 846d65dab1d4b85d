// memory_file.cpp: reading, checking and atomically replacing the memory file, and the file in
// use with its power-off writes and window commands. Leans on device_host and host.
#include "host/memory_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// Writes all of size bytes to fd, through short writes and interrupted calls.
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The folder that holds path, for flushing the rename to the disk.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file-creation mask, read once before main while the program has a single thread:
// reading it means setting it, which must not race with other threads creating files.
const mode_t g_maskAtStart = [] {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}();

// The mode a new file gets: the old file's, else what the start's mask leaves of rw-rw-rw-.
mode_t ModeFor(const std::string& path) {
  struct stat old{};
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
  return 0666 & ~g_maskAtStart;
}

// The file a write to path replaces: path itself, or where its chain of symbolic links ends
// (a link relative to the folder that holds it), so that a rename replaces the target and
// the link stays. False with the reason for a loop or an unreadable link.
bool ResolveLinks(const std::string& path, std::string* target, std::string* why) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info{};
    if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *target = at;
      return true;
    }
    char link[4096];
    ssize_t n = readlink(at.c_str(), link, sizeof link);
    if (n < 0 || size_t(n) == sizeof link) {
      *why = std::string("cannot follow its link: ") + std::strerror(n < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    std::string next(link, size_t(n));
    at = next[0] == '/' ? next : FolderOf(at) + "/" + next;
  }
  *why = std::string("cannot follow its link: ") + std::strerror(ELOOP);
  return false;
}

void LoadWords(const std::vector<uint16_t>& words) {
  WriteNvWords(0, words.data(), kNvWordCount);
}

void ClearWords() {
  std::vector<uint16_t> zeros(kNvWordCount, 0);
  LoadWords(zeros);
}

// Open: the words from path, which is then the file in use; a refused file changes nothing.
void ApplyOpen(const std::string& path) {
  std::vector<uint16_t> words;
  std::string why;
  switch (ReadMemoryFile(path, &words, &why)) {
    case MemoryRead::Loaded:
      LoadWords(words);
      g_memory.path = path;
      Confirm("Memory read from " + Quoted(path));
      break;
    case MemoryRead::Missing:
      ReportError("Cannot open the memory file " + Quoted(path) +
                  ": there is no such file. The instrument's memory is unchanged.");
      break;
    case MemoryRead::Refused:
      ReportError("The memory file " + Quoted(path) + " is refused: " + why +
                  ". The instrument's memory is unchanged and the file is left as it is.");
      break;
  }
}

void ApplyPending() {
  Pending what = g_memory.pending;
  g_memory.pending = Pending::None;
  if (what == Pending::Open) {
    ApplyOpen(g_memory.pendingPath);
  } else if (what == Pending::Defaults) {
    ClearWords();
    g_memory.path.clear();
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
  if (size < sizeof kMemoryFileMark ||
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
  std::vector<uint8_t> bytes(kMemoryFileBytes);
  std::memcpy(bytes.data(), kMemoryFileMark, sizeof kMemoryFileMark);
  PutLe32(&bytes[8], kMemoryFileVersion);
  PutLe32(&bytes[12], kNvWordCount);
  for (int i = 0; i < kNvWordCount; ++i) {
    bytes[kMemoryFileHeaderBytes + 2 * size_t(i)] = static_cast<uint8_t>(words[i]);
    bytes[kMemoryFileHeaderBytes + 2 * size_t(i) + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  PutLe32(&bytes[kMemoryFileBytes - 4], MemoryFileCrc(bytes.data(), kMemoryFileBytes - 4));

  // A symbolic link stays: the file it leads to is replaced.
  std::string target;
  if (!ResolveLinks(path, &target, why)) return false;
  // The new file gets a name of its own beside the target, so that the rename stays on one
  // disk.
  std::string temporary = target + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  auto fail = [&](int error) {
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    *why = std::strerror(error);
    return false;
  };
  if (fchmod(fd, ModeFor(target)) != 0) return fail(errno);
  if (!WriteAll(fd, bytes.data(), bytes.size())) return fail(errno != 0 ? errno : ENOSPC);
  if (fsync(fd) != 0) return fail(errno);
  int closed = close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (rename(temporary.c_str(), target.c_str()) != 0) return fail(errno);
  // The rename itself reaches the disk with its folder.
  int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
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

bool MemoryFileInUse() {
  return !g_memory.path.empty();
}
const std::string& MemoryFileInUsePath() {
  return g_memory.path;
}

void OpenMemoryFileAtStart(const std::string& path) {
  std::vector<uint16_t> words;
  std::string why;
  switch (ReadMemoryFile(path, &words, &why)) {
    case MemoryRead::Loaded:
      LoadWords(words);
      g_memory.path = path;
      Confirm("Memory read from " + Quoted(path));
      break;
    case MemoryRead::Missing:
      // A fresh memory, kept in a new file from now on.
      g_memory.path = path;
      if (SaveMemoryFile()) Confirm("Memory kept in the new file " + Quoted(path));
      break;
    case MemoryRead::Refused:
      ReportError("The memory file " + Quoted(path) + " is refused: " + why +
                  ". The instrument starts from factory defaults; the file is left as it is "
                  "and not written.");
      break;
  }
}

bool SaveMemoryFile() {
  if (g_memory.path.empty()) return true;
  std::string why;
  if (WriteMemoryFile(g_memory.path, NvWordsData(), &why)) return true;
  ReportError("Cannot write the memory file " + Quoted(g_memory.path) + ": " + why +
              ". The instrument's memory is kept as it is while the program runs.");
  return false;
}

bool SaveMemoryFileAs(const std::string& path) {
  std::string why;
  if (!WriteMemoryFile(path, NvWordsData(), &why)) {
    ReportError("Cannot write the memory file " + Quoted(path) + ": " + why +
                ". The instrument's memory is kept as it is.");
    return false;
  }
  g_memory.path = path;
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
