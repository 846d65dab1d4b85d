// soak_main.cpp: trelan-soak, the monkey soak: chunks of random key streams from a printed
// seed, each a program run in a child process; a failure is cut down to a short script.
// Leans on soak_stream, soak_run and fork()/waitpid() for the children.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "soak/soak_run.h"
#include "soak/soak_stream.h"

namespace {

// Handed to each run as its watchdog limit, in children and in a replay alike, so a stream that
// hangs in the soak is judged by the same measure when replayed.
constexpr int kWatchdogMs = 5000;
// After the last event of a cut-down stream: room for a power-off to be seen not finishing.
constexpr uint64_t kReproTailMs = 65000;

// With the defaults, 1000000 keys in chunks of 20000 make 50 program runs, four at a time.
// seedGiven is separate from seed because 0 is a seed the user may ask for.
struct Settings {
  uint64_t seed = 0;
  bool seedGiven = false;
  uint64_t keys = 1000000;
  uint32_t chunk = 20000;
  int jobs = 4;
  int minimiseSeconds = 60;
  const char* replay = nullptr;
};

// What a child leaves for its parent: how far it got and why it stopped.
struct Slot {
  // Lives in memory shared by parent and child, so the count reached is still readable after the
  // child has crashed or been killed. The other fields are filled in only once RunSoakEvents has
  // returned.
  std::atomic<uint64_t> progress;
  uint64_t powerOffs;
  StoreModelCounts stores;
  // A plain array, not a std::string: a string's heap buffer would lie in the child's own memory,
  // out of the parent's reach. Longer messages are cut to 2047 characters.
  char message[2048];
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Base 0 lets strtoull take "0x10" as 16 and "010" as 8. The whole text must be used up, so "12k"
// is refused. On failure *out keeps its value.
bool ParseNumber(const char* text, uint64_t* out) {
  if (*text == 0) return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure.
  errno = 0;
  unsigned long long v = std::strtoull(text, &end, 0);
  // strtoull accepts "-1" and wraps it to a huge value, hence the look at the first character.
  if (*end != 0 || errno != 0 || text[0] == '-') return false;
  *out = v;
  return true;
}

// A child's end in words; 0 is a pass.
std::string DescribeStatus(int status) {
  // Asked first, because WEXITSTATUS means something only for a child that exited by itself.
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  int code = WEXITSTATUS(status);
  if (code == 3) return "hang: the watchdog saw the logic run without pumping";
  // The child exits with its verdict as the code, so the verdicts compared here have to stay
  // distinct from the watchdog's 3 and from each other.
  if (code == static_cast<int>(SoakVerdict::CheckFailed))
    return SoakVerdictName(SoakVerdict::CheckFailed);
  if (code == static_cast<int>(SoakVerdict::PowerOffStuck))
    return SoakVerdictName(SoakVerdict::PowerOffStuck);
  if (code == static_cast<int>(SoakVerdict::StoresDiffer))
    return SoakVerdictName(SoakVerdict::StoresDiffer);
  return "crash or sanitizer report (exit " + std::to_string(code) + ")";
}

// Runs events in a child process; returns its wait status. quiet: the child's output goes.
int RunInChild(const std::vector<SoakEvent>& events, uint64_t tailMs, Slot* slot, bool quiet,
               pid_t* pidOut = nullptr) {
  // fork copies unwritten stdio buffers; without this flush the parent's pending text could come
  // out a second time from the child.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (quiet) {
      int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
    }
    SoakRunOptions options;
    options.watchdogMs = kWatchdogMs;
    options.tailMs = tailMs;
    options.progress = &slot->progress;
    SoakResult result = RunSoakEvents(events, options);
    slot->powerOffs = result.powerOffs;
    slot->stores = result.stores;
    std::snprintf(slot->message, sizeof slot->message, "%s", result.message.c_str());
    std::fflush(nullptr);
    // _exit runs no atexit handlers or static destructors inherited from the parent. It flushes no
    // stdio either, which is why the fflush stands before it.
    _exit(static_cast<int>(result.verdict));
  }
  if (pid < 0) {
    std::perror("trelan-soak: fork");
    std::exit(2);
  }
  // With pidOut the call returns at once and the caller must reap the child; the 0 is then no
  // status. Without it the call blocks until the child has ended.
  if (pidOut != nullptr) {
    *pidOut = pid;
    return 0;
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so only EINTR is tried again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Compares the kind of end only: the same signal, or the same exit code. A crash by signal never
// matches an exit, whatever the numbers.
bool SameFailure(int a, int b) {
  if (WIFSIGNALED(a) || WIFSIGNALED(b))
    return WIFSIGNALED(a) && WIFSIGNALED(b) && WTERMSIG(a) == WTERMSIG(b);
  return WEXITSTATUS(a) == WEXITSTATUS(b);
}

// Cuts the events down while the same failure stays (delta debugging: drop pieces, halving
// them while none can go), within the time allowed.
std::vector<SoakEvent> Minimise(std::vector<SoakEvent> events, int status, Slot* slot,
                                int seconds, int* runs) {
  auto start = std::chrono::steady_clock::now();
  size_t pieces = 2;
  while (events.size() >= 2 && Seconds(start) < seconds) {
    // Rounded up so that the pieces cover every event: 10 events in 4 pieces give a size of 3,
    // with cuts starting at 0, 3, 6 and 9, the last holding one event.
    size_t size = (events.size() + pieces - 1) / pieces;
    bool cut = false;
    for (size_t at = 0; at < events.size() && Seconds(start) < seconds; at += size) {
      std::vector<SoakEvent> fewer(events.begin(), events.begin() + static_cast<long>(at));
      size_t end = at + size < events.size() ? at + size : events.size();
      fewer.insert(fewer.end(), events.begin() + static_cast<long>(end), events.end());
      ++*runs;
      if (SameFailure(RunInChild(fewer, kReproTailMs, slot, true), status)) {
        events = std::move(fewer);
        // One piece is gone, so one fewer keeps the size about the same: 12 events in 4 pieces of
        // 3 become 9 in 3 pieces of 3.
        pieces = pieces > 2 ? pieces - 1 : 2;
        cut = true;
        break;
      }
    }
    if (cut) continue;
    // Single events were tried and none could go, so finer pieces do not exist. The loop also ends
    // here when time ran out during such a pass.
    if (size <= 1) break;
    // Capped at one piece per event: for 10 events the count goes 2, 4, 8, 10.
    pieces = pieces * 2 < events.size() ? pieces * 2 : events.size();
  }
  return events;
}

// Runs the script in this process, not in a child, so a crash ends the program itself, where a
// debugger can catch it. Otherwise the verdict becomes the exit code; 2 means the script could not
// be read or parsed.
int Replay(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "trelan-soak: cannot read %s\n", path);
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<SoakEvent> events;
  uint64_t tailMs = 0;
  int badLine = 0;
  if (!ParseSoakScript(text.str(), &events, &tailMs, &badLine)) {
    std::fprintf(stderr, "%s: line %d: not a soak script line\n", path, badLine);
    return 2;
  }
  SoakRunOptions options;
  options.watchdogMs = kWatchdogMs;
  options.tailMs = tailMs;
  SoakResult result = RunSoakEvents(events, options);
  std::printf("replay %s: %llu events, %llu power-offs checked: %s\n%s", path,
              static_cast<unsigned long long>(result.events),
              static_cast<unsigned long long>(result.powerOffs), SoakVerdictName(result.verdict),
              result.message.c_str());
  return static_cast<int>(result.verdict);
}

int Usage() {
  std::fprintf(stderr,
               "usage: trelan-soak [--seed N] [--keys N] [--chunk N] [--jobs N] "
               "[--minimise-seconds N]\n"
               "       trelan-soak --replay SCRIPT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    uint64_t v = 0;
    // A last option without a value gets the empty text, which ParseNumber refuses, so it ends in
    // Usage.
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc) {
      s.replay = argv[++i];
    } else if (std::strcmp(argv[i], "--seed") == 0 && ParseNumber(value, &v)) {
      s.seed = v, s.seedGiven = true, ++i;
    } else if (std::strcmp(argv[i], "--keys") == 0 && ParseNumber(value, &v)) {
      s.keys = v, ++i;
    } else if (std::strcmp(argv[i], "--chunk") == 0 && ParseNumber(value, &v) && v > 0 &&
               v <= 100000) {
      s.chunk = static_cast<uint32_t>(v), ++i;
    } else if (std::strcmp(argv[i], "--jobs") == 0 && ParseNumber(value, &v) && v > 0 &&
               v <= 64) {
      s.jobs = static_cast<int>(v), ++i;
    } else if (std::strcmp(argv[i], "--minimise-seconds") == 0 && ParseNumber(value, &v) &&
               v <= 3600) {
      s.minimiseSeconds = static_cast<int>(v), ++i;
    } else {
      return Usage();
    }
  }
  if (s.replay != nullptr) return Replay(s.replay);
  if (!s.seedGiven) {
    // The process id goes into the upper half so that two soaks started at the same clock tick
    // still get different seeds.
    s.seed = static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count() ^ (static_cast<uint64_t>(getpid()) << 32));
  }
  // Rounded up: 50000 keys in chunks of 20000 make 3 runs, and chunkKeys gives the last one 10000.
  uint32_t chunks = static_cast<uint32_t>((s.keys + s.chunk - 1) / s.chunk);
  std::printf("soak: seed %llu, %llu keys in %u program runs of up to %u keys, %d at a time\n",
              static_cast<unsigned long long>(s.seed), static_cast<unsigned long long>(s.keys),
              chunks, s.chunk, s.jobs);
  std::fflush(stdout);

  auto start = std::chrono::steady_clock::now();
  // MAP_SHARED makes the children's writes visible here. One slot per job, plus a last one for the
  // reruns that cut a failure down.
  void* shared = mmap(nullptr, sizeof(Slot) * static_cast<size_t>(s.jobs + 1),
                      PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    std::perror("trelan-soak: mmap");
    return 2;
  }
  Slot* slots = static_cast<Slot*>(shared);
  struct Running {
    pid_t pid = 0;
    uint32_t chunk = 0;
  };
  std::vector<Running> running(static_cast<size_t>(s.jobs));
  uint32_t nextChunk = 0, done = 0;
  uint64_t keysDone = 0, virtualMs = 0, powerOffs = 0;
  StoreModelCounts stores;
  auto chunkKeys = [&](uint32_t c) {
    uint64_t left = s.keys - uint64_t{c} * s.chunk;
    return static_cast<uint32_t>(left < s.chunk ? left : s.chunk);
  };
  int failedSlot = -1, failedStatus = 0;
  while (done < chunks) {
    for (size_t j = 0; j < running.size() && failedSlot < 0; ++j) {
      // A slot is reused only after its child has been reaped and its pid set back to 0.
      if (running[j].pid != 0 || nextChunk >= chunks) continue;
      slots[j].progress = 0;
      slots[j].message[0] = 0;
      std::vector<SoakEvent> events = MakeSoakStream(s.seed, nextChunk, chunkKeys(nextChunk));
      running[j].chunk = nextChunk++;
      RunInChild(events, 0, &slots[j], false, &running[j].pid);
    }
    int status = 0;
    pid_t pid = wait(&status);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t j = 0; j < running.size(); ++j) {
      if (running[j].pid != pid) continue;
      // Cleared before the kill loop below, so the reaped pid, which the system may give to
      // another process, is not signalled.
      running[j].pid = 0;
      ++done;
      if (status == 0) {
        uint32_t n = chunkKeys(running[j].chunk);
        keysDone += n;
        powerOffs += slots[j].powerOffs;
        stores += slots[j].stores;
        // The stream is made again from seed and chunk instead of being kept; this relies on
        // MakeSoakStream giving the same events for the same arguments.
        virtualMs += SoakStreamMs(MakeSoakStream(s.seed, running[j].chunk, n));
      } else if (failedSlot < 0) {
        failedSlot = static_cast<int>(j);
        failedStatus = status;
        // The other runs are of no more use: stop the children this run started.
        for (const Running& r : running)
          if (r.pid != 0) kill(r.pid, SIGKILL);
      }
    }
    // The killed children are still waited for; their statuses are ignored because failedSlot is
    // already set.
    if (failedSlot >= 0 && std::all_of(running.begin(), running.end(),
                                       [](const Running& r) { return r.pid == 0; }))
      break;
  }
  double wall = Seconds(start);
  if (failedSlot < 0) {
    std::printf("soak: passed: %llu keys, %llu power-offs checked, %.1f hours of virtual time, "
                "in %.1f s of wall time\n",
                static_cast<unsigned long long>(keysDone), static_cast<unsigned long long>(powerOffs),
                static_cast<double>(virtualMs) / 3.6e6, wall);
    std::printf("soak: the model of the stores followed %llu result saves, %llu deletes, %llu "
                "EMPTY; %llu setup saves (%llu replacing one), %llu deletes, %llu EMPTY\n",
                static_cast<unsigned long long>(stores.resultSaves),
                static_cast<unsigned long long>(stores.resultDeletes),
                static_cast<unsigned long long>(stores.resultEmpties),
                static_cast<unsigned long long>(stores.setupSaves),
                static_cast<unsigned long long>(stores.setupReplaces),
                static_cast<unsigned long long>(stores.setupDeletes),
                static_cast<unsigned long long>(stores.setupEmpties));
    return 0;
  }

  Slot& slot = slots[failedSlot];
  uint32_t chunk = running[static_cast<size_t>(failedSlot)].chunk;
  uint64_t progress = slot.progress.load();
  // Progress counts from 1, the index from 0: run 2 with chunks of 20000 and progress 151 gives
  // 40150.
  uint64_t keyIndex = uint64_t{chunk} * s.chunk + (progress > 0 ? progress - 1 : 0);
  std::string why = DescribeStatus(failedStatus);
  std::printf("soak: FAILED after %.1f s: seed %llu, program run %u, key index %llu: %s\n%s",
              wall, static_cast<unsigned long long>(s.seed), chunk,
              static_cast<unsigned long long>(keyIndex), why.c_str(), slot.message);
  std::fflush(stdout);

  std::vector<SoakEvent> events = MakeSoakStream(s.seed, chunk, chunkKeys(chunk));
  // Events after the point reached played no part in the failure, so they are dropped before any
  // rerun.
  events.resize(progress < events.size() ? progress : events.size());
  Slot& scratch = slots[s.jobs];
  int runs = 1;
  // The shortened stream must first fail in the same way by itself; otherwise Minimise would have
  // nothing to compare its cuts with.
  int status = RunInChild(events, kReproTailMs, &scratch, true);
  if (!SameFailure(status, failedStatus)) {
    std::printf("soak: the events up to the failure do not fail alone; the script holds them all\n");
  } else {
    events = Minimise(events, failedStatus, &scratch, s.minimiseSeconds, &runs);
  }
  char name[96];
  std::snprintf(name, sizeof name, "soak-%llu-%llu.script", static_cast<unsigned long long>(s.seed),
                static_cast<unsigned long long>(keyIndex));
  std::string header = "trelan-soak --seed " + std::to_string(s.seed) + ": key index " +
                       std::to_string(keyIndex) + ": " + why +
                       "\nreplay with trelan-soak --replay " + name +
                       " (crashes and hangs also with trelan-demo --headless)";
  std::ofstream out(name, std::ios::binary);
  out << SoakScript(events, kReproTailMs, header);
  out.close();
  std::printf("soak: cut down to %zu events in %d runs: %s\n", events.size(), runs, name);
  return 1;
}
