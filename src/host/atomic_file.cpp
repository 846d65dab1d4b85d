// atomic_file.cpp: the one file writer of the program: temporary file beside the target, write,
// flush, rename; links followed, modes kept, leftovers recognised. Leans on POSIX only.
#include "host/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The longest name of a folder entry.
constexpr size_t kMaxEntryBytes = 255;
constexpr char kTemporaryMark[] = ".trelan-tmp-";
constexpr size_t kRandomChars = 6;

// The seam of the full-disk tests: writes left before the failing one, 0 for none.
int g_failWritesLeft = 0;

// The file-creation mask, read once before main while the program has a single thread:
// reading it means setting it, which must not race with other threads creating files.
const mode_t g_maskAtStart = [] {
  mode_t mask = umask(0);
  umask(mask);
#ifdef __EMSCRIPTEN__
  // The browser's file system starts with the mask 0777, which leaves a new file no
  // permissions at all, not even for this program to lock or read it again: a mask that
  // takes reading or writing from the owner counts as the usual 022 there.
  if ((mask & 0600) != 0) mask = 022;
#endif
  return mask;
}();

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a new file gets: the old file's, else what the start's mask leaves of rw-rw-rw-.
mode_t ModeFor(const std::string& path) {
  struct stat old{};
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
  return 0666 & ~g_maskAtStart;
}

// FNV-1a over the name: the hex digits that keep two long names with one beginning apart.
uint32_t NameHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

// Writes all of size bytes to fd, through short writes and interrupted calls; 0 or the errno.
int WriteAll(int fd, const uint8_t* bytes, size_t size) {
  if (g_failWritesLeft > 0 && --g_failWritesLeft == 0) return ENOSPC;
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

std::string TemporaryPrefixFor(const std::string& fileName) {
  char hash[16];
  std::snprintf(hash, sizeof hash, ".%08x", NameHash(fileName));
  size_t fixed = 1 + 8 + (sizeof kTemporaryMark - 1) + kRandomChars;
  std::string kept = fileName.substr(0, kMaxEntryBytes - fixed);
  return kept + hash + kTemporaryMark;
}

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

int RemoveStaleTemporaries(const std::string& path) {
  std::string target, why;
  if (!ResolveLinks(path, &target, &why)) return 0;
  const std::string folder = FolderOf(target);
  const std::string prefix = TemporaryPrefixFor(NameOf(target));
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() != prefix.size() + kRandomChars || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    std::string full = folder + "/" + name;
    struct stat info{};
    if (lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) && unlink(full.c_str()) == 0)
      ++removed;
  }
  closedir(dir);
  return removed;
}

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

bool AtomicFileWriter::Open(const std::string& path, std::string* why) {
  Abandon();
  error_ = 0;
  // A symbolic link stays: the file it leads to is replaced.
  if (!ResolveLinks(path, &target_, why)) return false;
  struct stat info{};
  if (stat(target_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    *why = "it is a folder";
    return false;
  }
  // A device or a pipe in the target's place is written straight into, never replaced.
  if (stat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    fd_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
      *why = std::strerror(errno);
      return false;
    }
    return true;
  }
  // The new file gets a name of its own beside the target, so that the rename stays on one
  // disk, and a name that says whose leftover it is should the program be killed.
  std::string temporary = FolderOf(target_) + "/" + TemporaryPrefixFor(NameOf(target_)) + "XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  fd_ = fd;
  temporary_ = temporary;
  if (fchmod(fd_, ModeFor(target_)) != 0) {
    *why = std::strerror(errno);
    Abandon();
    return false;
  }
  return true;
}

bool AtomicFileWriter::Write(const void* bytes, size_t size) {
  if (fd_ < 0 || error_ != 0) return false;
  error_ = WriteAll(fd_, static_cast<const uint8_t*>(bytes), size);
  return error_ == 0;
}

bool AtomicFileWriter::Commit(std::string* why) {
  if (fd_ < 0) {
    *why = "the file was not opened";
    return false;
  }
  auto fail = [&](int error) {
    *why = std::strerror(error);
    Abandon();
    return false;
  };
  if (error_ != 0) return fail(error_);
  if (temporary_.empty()) {
    // Straight into a device or a pipe: nothing to flush to a disk, nothing to rename.
    int closed = close(fd_);
    fd_ = -1;
    return closed == 0 || fail(errno);
  }
  if (fsync(fd_) != 0) return fail(errno);
  int closed = close(fd_);
  fd_ = -1;
  if (closed != 0) return fail(errno);
  if (rename(temporary_.c_str(), target_.c_str()) != 0) return fail(errno);
  temporary_.clear();
  // The rename itself reaches the disk with its folder.
  int folder = open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size,
                         std::string* why) {
  AtomicFileWriter writer;
  if (!writer.Open(path, why)) return false;
  writer.Write(bytes, size);
  return writer.Commit(why);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* why) {
  return WriteFileAtomically(path, bytes.data(), bytes.size(), why);
}

void FailNthFileWrite(int nth) {
  g_failWritesLeft = nth > 0 ? nth : 0;
}
