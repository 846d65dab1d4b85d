// atomic_file.h: every file the program writes goes through here: into a temporary file
// beside the target, renamed over it once whole, so a failed write leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes size bytes to path: into a new file beside it, flushed to the disk, then renamed
// over path, so that path holds the old file or the new one whole. A symbolic link at path
// stays a link: the file it leads to is replaced, beside that file. A new file gets
// rw-rw-rw- less the file-creation mask the program started with; a replaced one keeps its
// mode. A device or a pipe at path is written straight into instead. False with the reason;
// path is then as it was and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size,
                         std::string* why);
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* why);

// The same for output made piece by piece: Open, Write as often as needed, then Commit. A
// writer destroyed (or failed) before its Commit removes its temporary file and leaves path
// alone.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Open(const std::string& path, std::string* why);
  // False once any write failed; the reason then comes from Commit.
  bool Write(const void* bytes, size_t size);
  bool Commit(std::string* why);
  // The temporary file while it is open, -1 otherwise: for a lock that must sit on the new
  // file before it takes the target's place.
  int Descriptor() const { return fd_; }

 private:
  void Abandon();

  int fd_ = -1;
  int error_ = 0;  // the first failed write's errno
  std::string target_, temporary_;
};

// The temporary files of path start with this name: the target's own name (cut so that the
// whole name stays within the 255 bytes a folder entry may have), a dot, eight hex digits
// of a checksum of the whole name, and ".trelan-tmp-", then six random characters. Only
// a name of this form is ever removed as a leftover.
std::string TemporaryPrefixFor(const std::string& fileName);
// Removes the leftovers of a write to path that was cut off (a killed program): regular files
// beside path's target with its temporary prefix. Called where the program holds path for
// itself (the memory file under its lock). The number removed.
int RemoveStaleTemporaries(const std::string& path);

// The file a write to path replaces: path itself or where its chain of symbolic links ends.
// False with the reason for a loop or an unreadable link.
bool ResolveLinks(const std::string& path, std::string* target, std::string* why);

// A seam for the full-disk tests: the nth write of file contents from now on (1 the next one)
// fails with ENOSPC, as on a full disk; 0 switches it off. A program start leaves it alone,
// so that a test can arm it for a whole run.
void FailNthFileWrite(int nth);
