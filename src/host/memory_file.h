// memory_file.h: the opt-in memory file: the non-volatile words kept in a file between program
// runs, behind a header and a checksum, and replaced whole through a temporary file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/device_services.h"

// The file: the mark "TRELANnv", the format version (of the file and of the stored formats
// in its words: raise it when the layout of results, setups or the calibration block changes) and the word count (32-bit little-endian
// each), the words (16-bit little-endian), then the CRC-32 of everything before it.
constexpr char kMemoryFileMark[8] = {'T', 'R', 'E', 'L', 'A', 'N', 'n', 'v'};
constexpr uint32_t kMemoryFileVersion = 1;
constexpr size_t kMemoryFileHeaderBytes = 16;
constexpr size_t kMemoryFileBytes = kMemoryFileHeaderBytes + 2 * size_t{kNvWordCount} + 4;

enum class MemoryRead { Loaded, Missing, Refused };

// Reads the words of the file at path. Missing: there is no such file (nor its folder);
// Refused: it cannot be read or is not a whole memory file of this format, with the reason.
MemoryRead ReadMemoryFile(const std::string& path, std::vector<uint16_t>* words,
                          std::string* why);
// Writes kNvWordCount words to path through WriteFileAtomically (atomic_file.h): path holds
// the old file or the new one whole. False with the reason; path is then as it was.
bool WriteMemoryFile(const std::string& path, const uint16_t* words, std::string* why);
// Writes to path the memory the next power-on starts from, as a key movie's Play finds it
// after switching the instrument off: while the instrument runs, the words with what its
// power-off will store in them; the words themselves are left as they are. False with the
// reason. The file is not the file in use.
bool WriteMemorySnapshot(const std::string& path, std::string* why);
// What the instrument stores at power-off, written into the words while its main loop runs
// (true), else nothing (false); set by the program's wiring.
void SetPowerOffStore(bool (*store)());
// The CRC-32 (IEEE 802.3) of size bytes.
uint32_t MemoryFileCrc(const uint8_t* bytes, size_t size);

// Whether mode bits let user (in groups) write a file of owner and group: the owner's bits for
// its owner, the group's for a member, else the others'. Root is judged by them as well, so
// that a file marked read-only stays read-only.
bool ModeBitsAllowWriting(uint32_t mode, uint32_t owner, uint32_t group, uint32_t user,
                          const std::vector<uint32_t>& groups);
// The lock the program holds on its memory file for as long as it uses it (flock, exclusive,
// without waiting); false when another program holds it.
bool LockDescriptor(int fd);
// Who holds the lock on fd's file: "trelan-demo (process 1234)", or "another program", in the
// host's language.
std::string LockHolderOf(int fd);

// The program's memory file, none unless the command line or the window names one. Every
// failure is reported in an error box that names the file and the reason; the boxes, the
// confirmations and the reasons read in the host's language (host_message.h).
//
// At program start: the file is locked and its words loaded; a missing file is created from
// the fresh words; a file that is refused leaves the words at factory defaults and is neither
// used nor written. A file the user may not write is used read-only: read, never written. A
// file that another program holds is InUse and left alone, unless offerReadOnly (the window)
// and the user takes it read-only.
enum class MemoryOpen { Loaded, Created, ReadOnly, InUse, Refused };
MemoryOpen OpenMemoryFileAtStart(const std::string& path, bool offerReadOnly = false);
// Lets go of the memory file in use (its lock is an open file), before program start puts the
// device layer's state back.
void ReleaseMemoryFile();
bool MemoryFileInUse();
const std::string& MemoryFileInUsePath();
bool MemoryFileReadOnly();
// The words came from a memory file (its format version is kMemoryFileVersion, which names
// the stored formats of results, setups and the calibration block as well as the file's
// layout): its stores stay over a new build stamp. False at program start (factory memory)
// and after factory defaults.
bool StoresCameFromMemoryFile();
// The words of a memory file read without using the file (a movie's conversion).
void LoadMemoryFileWords(const std::vector<uint16_t>& words);
// Writes the words to the file in use (nothing to do without one); false when that failed.
// The words stay as they are either way. The power cycle calls it at every power-off, the
// hosts at exit.
bool SaveMemoryFile();
// The program's exit: the instrument's power-off store runs, as POWER would run it, then the
// words go to the file in use.
bool SaveMemoryFileAtExit();
// File › Memory › Save as: the words into path, which is then the file in use.
bool SaveMemoryFileAs(const std::string& path);
// File › Memory › Open and Start from factory defaults change the words under the
// instrument: they switch it off first and take effect once it is dark, after the power-off
// wrote the old file. Open refuses a file as at start and keeps the words and the file in
// use; factory defaults clear the words and use no file (the old one is kept as it is).
void OpenMemoryFileCommand(const std::string& path);
void FactoryDefaultsCommand();
// The power cycle's two points: after the instrument returned (the words written to the file,
// then a pending command), and before it starts (a pending command).
void MemoryFileAtPowerOff();
void MemoryFileBeforePowerOn();
