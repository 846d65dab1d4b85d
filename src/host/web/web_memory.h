// web_memory.h: the browser edition's memory file: kept in the page's file system, which the
// page copies to and from the browser's storage. Leans on the memory file and the web host.
#pragma once

// The memory file the page keeps in the browser, and where an uploaded one waits.
constexpr const char* kWebMemoryFile = "TRELANnv.dat";
constexpr const char* kWebUploadedMemoryFile = "TRELANnv.upload";
constexpr const char* kWebDownloadedMemoryFile = "TRELANnv.download";

// Program start: the kept file when the page keeps the memory (as the desktop's --memory),
// and the page told whether a file is in use.
void OpenWebMemoryAtStart();
// After each wake of the pump: when the file in use was written since the last look, the
// page is told to copy it into the browser's storage.
void NoticeWebMemoryWrites();
// The page's memory commands, run by the pump (a: WebMemoryCommand).
void RunWebMemoryCommand(int command);

enum class WebMemoryCommand : int {
  KeepFromNow = 0,   // the page starts keeping the memory: the words into the kept file
  OpenUploaded = 1,  // the checked upload becomes the memory once the instrument is dark
  Download = 2,      // the memory the next power-on starts from, for the page to download
};
