// memory_file_fuzz.cpp: arbitrary bytes as a memory file, read as the program reads it at
// start: a file is loaded only when whole and sound, and the program runs from what it loads
// or refuses. The first input byte chooses whether the rest is padded with zeros to a whole
// file (bit 0) and its checksum made right (bit 1), so that short inputs reach every reason
// and the loaded file. Leans on memory_file and the runner.
#include <vector>

#include "fuzz_support.h"
#include "host/headless/script_runner.h"
#include "host/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> file(data + 1, data + size);
  if ((data[0] & 1) != 0 && file.size() < kMemoryFileBytes) file.resize(kMemoryFileBytes, 0);
  if ((data[0] & 2) != 0 && file.size() == kMemoryFileBytes) {
    uint32_t crc = MemoryFileCrc(file.data(), kMemoryFileBytes - 4);
    for (int i = 0; i < 4; ++i) file[kMemoryFileBytes - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
  }
  InFuzzFolder([&] {
    WriteFuzzFile("fuzz.mem", file.data(), file.size());
    std::vector<uint16_t> words;
    std::string why;
    MemoryRead read = ReadMemoryFile("fuzz.mem", &words, &why);
    FUZZ_REQUIRE(read != MemoryRead::Missing);
    if (read == MemoryRead::Loaded) {
      FUZZ_REQUIRE(file.size() == kMemoryFileBytes);
      FUZZ_REQUIRE(words.size() == size_t{kNvWordCount});
    } else {
      FUZZ_REQUIRE(!why.empty());
    }
    RunnerOptions options;
    options.watchdogMs = 0;
    options.memoryFile = "fuzz.mem";
    std::string errors;
    FUZZ_REQUIRE(RunScriptText("key POWER\nwait 1500\nkey POWER\nwait 3000\n", options,
                               &errors) == kRunDone);
  });
  return 0;
}
