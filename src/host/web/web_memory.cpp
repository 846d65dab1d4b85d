// web_memory.cpp: the browser edition's memory file in the page's file system: opened at
// start, its writes told to the page, the upload check and the download. Leans on the memory
// file and the page's side in trelan.js (Module.trelan).
#include "host/web/web_memory.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/device_host.h"
#include "host/memory_file.h"

namespace {
// What the last look found of the file in use: a write replaces the file through a new one.
struct FileMark {
  std::string path;
  ino_t inode = 0;
  time_t seconds = 0;
  long nanoseconds = 0;
  off_t size = -1;
  bool operator==(const FileMark&) const = default;
};
FileMark g_lastSeen;

FileMark MarkOfFileInUse() {
  FileMark mark;
  if (!MemoryFileInUse()) return mark;
  mark.path = MemoryFileInUsePath();
  struct stat info{};
  if (stat(mark.path.c_str(), &info) != 0) return mark;
  mark.inode = info.st_ino;
  mark.seconds = info.st_mtim.tv_sec;
  mark.nanoseconds = info.st_mtim.tv_nsec;
  mark.size = info.st_size;
  return mark;
}
}  // namespace

// clang-format off
EM_JS(int, trelan_keeps_memory, (), {
  return Module.trelan.keepMemory ? 1 : 0;
});
// The file in use (path, "" for none) was written or changed: the page copies it.
EM_JS(void, trelan_memory_written, (const char* path), {
  Module.trelan.memoryWritten(UTF8ToString(path));
});
EM_JS(void, trelan_memory_downloaded, (const char* path, const char* why), {
  Module.trelan.memoryDownloaded(UTF8ToString(path), UTF8ToString(why));
});
// clang-format on

void OpenWebMemoryAtStart() {
  if (trelan_keeps_memory() != 0) OpenMemoryFileAtStart(kWebMemoryFile);
  g_lastSeen = MarkOfFileInUse();
  trelan_memory_written(g_lastSeen.path.c_str());
}

void NoticeWebMemoryWrites() {
  FileMark now = MarkOfFileInUse();
  if (now == g_lastSeen) return;
  g_lastSeen = now;
  trelan_memory_written(now.path.c_str());
}

void RunWebMemoryCommand(int command) {
  switch (static_cast<WebMemoryCommand>(command)) {
    case WebMemoryCommand::KeepFromNow:
      SaveMemoryFileAs(kWebMemoryFile);
      break;
    case WebMemoryCommand::OpenUploaded:
      OpenMemoryFileCommand(kWebUploadedMemoryFile);
      break;
    case WebMemoryCommand::Download: {
      std::string why;
      if (!WriteMemorySnapshot(kWebDownloadedMemoryFile, &why) && why.empty()) why = "not written";
      trelan_memory_downloaded(kWebDownloadedMemoryFile, why.c_str());
      break;
    }
  }
  NoticeWebMemoryWrites();
}

extern "C" {
// The page's Upload memory puts the chosen file at kWebUploadedMemoryFile: "" when it is a
// whole memory file of this format, else the reason, as the desktop's Open refuses it.
EMSCRIPTEN_KEEPALIVE const char* trelan_check_uploaded_memory() {
  static std::string why;
  std::vector<uint16_t> words;
  why.clear();
  if (ReadMemoryFile(kWebUploadedMemoryFile, &words, &why) == MemoryRead::Missing)
    why = "it cannot be read";
  return why.c_str();
}

// The page is hidden or left: the words as they are into the file in use, as the desktop's
// exit writes them, without a box (the page may be gone before one could be answered).
// "" when written or when no file is in use, else the reason.
EMSCRIPTEN_KEEPALIVE const char* trelan_save_memory_now() {
  static std::string why;
  why.clear();
  if (MemoryFileInUse() && !WriteMemoryFile(MemoryFileInUsePath(), NvWordsData(), &why) &&
      why.empty())
    why = "not written";
  NoticeWebMemoryWrites();
  return why.c_str();
}
}
