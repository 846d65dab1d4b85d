// nv_checks.cpp: runs the parameter, setup and calibration loaders over the non-volatile
// words and compares the words before and after. Leans on param_memory, calibration_block
// and fork() for the copy that leaves the running program alone.
#include "soak/nv_checks.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/device_host.h"
#include "kernel/nv_map.h"
#include "kernel/param_memory.h"
#include "meas/calibration_block.h"
#include "memory/result_store.h"

namespace {

// The words the loaders may touch: everything below the end of the result area.
constexpr int32_t kCheckedWords = kNvResultArea.end();

// The first match wins, so the working slot is tested before the setup region and gets its own
// name. The result area needs no upper bound, as the caller passes only words below its end.
const char* RegionName(int32_t word) {
  if (word >= kNvCalibrationBlock.first && word < kNvCalibrationBlock.end())
    return "calibration block";
  if (word >= kNvResultStoreHeader.first && word < kNvResultStoreHeader.end())
    return "result-store header";
  if (word >= kNvBuildStamp.first && word < kNvBuildStamp.end()) return "build stamp";
  if (word == kNvSetupCount.first) return "setup count";
  if (word >= SlotOffset(WorkingSlot()) && word < SlotOffset(WorkingSlot()) + FullImageWords())
    return "working slot";
  if (word >= kNvSetupRegion.first && word < kNvSetupRegion.end()) return "setup slots";
  if (word >= kNvResultArea.first) return "result area";
  return "words";
}

void Add(std::string* findings, const std::string& what) {
  *findings += what;
  *findings += "\n";
}

// Joins start i from two words, the low one first. The starts begin two words into the header:
// start 3 is in its words 8 and 9, and the words 2560 and 0 give 2560.
uint32_t StartAt(const std::vector<uint16_t>& w, int32_t i) {
  int32_t at = kResultHeaderOffset + 2 + 2 * i;
  return w[static_cast<size_t>(at)] | uint32_t{w[static_cast<size_t>(at) + 1]} << 16;
}

// The header as stored: count 0..200, start[0] 2560, the starts rising, every listed
// result's records walking exactly to the next start, nothing listed past the area.
void CheckResultHeader(const std::vector<uint16_t>& w, std::string* findings) {
  int32_t count = w[kResultHeaderOffset];
  // A larger count would send the loop below past the table of starts, so the check ends here.
  if (count > kMaxResults) {
    Add(findings, "result count " + std::to_string(count) + " above 200");
    return;
  }
  if (StartAt(w, 0) != static_cast<uint32_t>(kResultAreaStart))
    Add(findings, "the first result starts at " + std::to_string(StartAt(w, 0)));
  for (int32_t i = 0; i < count; ++i) {
    // Result i ends where the next one starts, so count results need count + 1 starts.
    uint32_t from = StartAt(w, i), to = StartAt(w, i + 1);
    std::string result = "result " + std::to_string(i) + " of " + std::to_string(count);
    if (to <= from || to > static_cast<uint32_t>(kResultAreaEnd)) {
      Add(findings, result + ": starts " + std::to_string(from) + ", ends " + std::to_string(to));
      return;
    }
    uint32_t at = from;
    // The first word of a record is its length in words, that word included. From 2560 to 2800,
    // lengths of 100 and 140 end exactly on the next start; 100 and 150 end at 2810 and are
    // reported. A length outside the record limits stops the walk early, which is reported the
    // same way.
    while (at < to) {
      uint16_t length = w[at];
      if (length < kRecordMinWords || length > kRecordBufferWords) break;
      at += length;
    }
    if (at != to) {
      Add(findings, result + ": its records do not walk from " + std::to_string(from) + " to " +
                        std::to_string(to));
      return;
    }
  }
}

}  // namespace

// Returns one line per finding, or an empty string when there is none. The loaders work on the
// live words and parameters, so a program that must keep its state calls NvWordsFindingsInCopy
// instead.
std::string NvWordsFindings() {
  std::vector<uint16_t> before(NvWordsData(), NvWordsData() + kCheckedWords);
  std::string findings;

  // The order of the start-up: parameters, setup store, working set, calibration block.
  if (LoadParameters(false)) Add(&findings, "the build stamp differs: the defaults would be forced");
  // Taken from the copy and read as signed: a stored 65535 is reported as -1.
  int32_t setups = static_cast<int16_t>(before[kNvSetupCount.first]);
  if (OpenSetupStore()) {
    Add(&findings, "setup count " + std::to_string(setups) + " outside 0.." +
                       std::to_string(SetupSlotCount()));
  }
  // Reads the copy too, so the header is judged as it was found, whatever the loaders do to the
  // live words.
  CheckResultHeader(before, &findings);
  // Loading and storing back should reproduce the same words; the comparison below shows any that
  // differ. The calibration block gets the same round trip.
  RestoreWorkingSetup();
  StoreWorkingSetup();
  CheckResultStore();
  uint16_t mark = before[kNvCalibrationBlock.first];
  if (mark != kCalibrationValid) {
    Add(&findings, "the calibration block lacks its mark (word 256 holds " +
                       std::to_string(mark) + ")");
  }
  LoadCalibrationData();
  StoreCalibrationData();

  const uint16_t* after = NvWordsData();
  int reported = 0, changed = 0;
  for (int32_t w = 0; w < kCheckedWords; ++w) {
    if (before[w] == after[w]) continue;
    ++changed;
    // Only the first eight changes are listed: with 20 changed words, the closing line counts 12
    // more.
    if (++reported > 8) continue;
    char line[120];
    std::snprintf(line, sizeof line, "%s word %d changed from %u to %u by the loaders",
                  RegionName(w), w, before[w], after[w]);
    Add(&findings, line);
  }
  if (changed > 8) Add(&findings, std::to_string(changed - 8) + " more words changed");
  // Last, as it puts a stored result's parameters in place: every listed result opens.
  for (int32_t i = 0; i < StoredResultCount(); ++i) {
    if (!LoadStoredResult(i)) Add(&findings, "result " + std::to_string(i) + " does not open");
  }
  return findings;
}

// The child runs the checks on its own copy of the memory and sends the findings through the pipe;
// the parent collects them and adds a line if the child ended badly.
std::string NvWordsFindingsInCopy() {
  int fds[2];
  if (pipe(fds) != 0) return "cannot make a pipe for the check";
  // Output still buffered would be inherited by the child and could be printed twice.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return "cannot fork the check";
  }
  if (child == 0) {
    close(fds[0]);
    std::string findings = NvWordsFindings();
    size_t done = 0;
    // A write may take only part of the text, so the rest is sent again from where it stopped.
    while (done < findings.size()) {
      ssize_t n = write(fds[1], findings.data() + done, findings.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(fds[1]);
    // Leaves without running the exit handlers and static destructors inherited from the parent.
    _exit(0);
  }
  // While the parent holds a write end open, its read loop would never see the end of the data.
  close(fds[1]);
  std::string findings;
  char buffer[512];
  // Reads to the end before waiting: a child blocked on a full pipe could not exit.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    findings.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A loader that crashes on the stored words becomes a finding itself, after whatever text had
  // arrived.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    char line[96];
    if (WIFSIGNALED(status))
      std::snprintf(line, sizeof line, "the loaders died of signal %d", WTERMSIG(status));
    else
      std::snprintf(line, sizeof line, "the loaders exited with %d", WEXITSTATUS(status));
    Add(&findings, line);
  }
  return findings;
}
