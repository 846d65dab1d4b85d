// nv_startup_fuzz.cpp: the start-up over whole non-volatile words: the input lands on the
// words below the result area (transfer flags, WLAN texts, calibration block, result header
// and delete journal, setup count, setup slots and the working slot) under this build's
// stamp, so nothing is cleared as of another build; the instrument starts, lists its stored
// results and opens the first, and switches off. Every power-off leaves words that the next
// start takes unchanged. Leans on the runner, the memory file and param_memory.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "host/headless/script_runner.h"
#include "host/memory_file.h"
#include "kernel/nv_map.h"
#include "kernel/param_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint16_t> words(kNvWordCount, 0);
  size_t count = size / 2 < size_t(kNvResultArea.first) ? size / 2 : size_t(kNvResultArea.first);
  for (size_t i = 0; i < count; ++i)
    words[i] = static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8);
  // What lies past the low words goes to the start of the result area.
  for (size_t i = count; i < size / 2 && i < size_t(kNvWordCount); ++i)
    words[i] = static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8);
  PackTextWords(&words[kNvBuildStamp.first], BuildStamp(), kNvBuildStamp.count);
  InFuzzFolder([&] {
    std::string why;
    FUZZ_REQUIRE(WriteMemoryFile("start.mem", words.data(), &why));
    RunnerOptions options;
    options.watchdogMs = 0;
    options.memoryFile = "start.mem";
    std::string errors;
    // STORED RESULTS is the eighth item of the main menu; ENTER opens the first result.
    const char* script =
        "key POWER\nwait 1500\nkey DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER\nwait 500\n"
        "key ENTER\nwait 1000\nkey PGDN\nwait 300\nkey ESC ESC ESC\nwait 500\nkey POWER\n"
        "wait 3000\n";
    FUZZ_REQUIRE(RunScriptText(script, options, &errors) == kRunDone);
    std::vector<uint16_t> first;
    FUZZ_REQUIRE(ReadMemoryFile("start.mem", &first, &why) == MemoryRead::Loaded);
    // A second start over what the first left: its loaders repair nothing more.
    FUZZ_REQUIRE(RunScriptText("key POWER\nwait 1500\nkey POWER\nwait 3000\n", options,
                               &errors) == kRunDone);
    std::vector<uint16_t> second;
    FUZZ_REQUIRE(ReadMemoryFile("start.mem", &second, &why) == MemoryRead::Loaded);
    FUZZ_REQUIRE(std::memcmp(first.data(), second.data(), 2 * size_t(kNvResultArea.end())) == 0);
  });
  return 0;
}
