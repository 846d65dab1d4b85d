// result_store_fuzz.cpp: CheckResultStore over arbitrary words in the header and the result
// area, then every listed result opened: what it leaves listed is sound and opens. Leans on
// result_store and the device services.
#include <vector>

#include "fuzz_support.h"
#include "host/device_host.h"
#include "kernel/param_memory.h"
#include "memory/result_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshProgram();
  LoadParameters(false);
  // The first 404 words are the header, the rest the start of the result area.
  std::vector<uint16_t> words(size / 2);
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<uint16_t>(data[2 * i] | data[2 * i + 1] << 8);
  size_t header = words.size() < kResultHeaderWords ? words.size() : kResultHeaderWords;
  WriteNvWords(kResultHeaderOffset, words.data(), static_cast<int32_t>(header));
  if (words.size() > header)
    WriteNvWords(kResultAreaStart, words.data() + header, static_cast<int32_t>(words.size() - header));
  CheckResultStore();
  const ResultStoreHeader& h = ResultHeader();
  FUZZ_REQUIRE(h.count <= kMaxResults);
  FUZZ_REQUIRE(h.start[0] == static_cast<uint32_t>(kResultAreaStart));
  for (int32_t i = 0; i < h.count; ++i) {
    FUZZ_REQUIRE(h.start[i] < h.start[i + 1]);
    FUZZ_REQUIRE(h.start[i + 1] <= static_cast<uint32_t>(kResultAreaEnd));
  }
  int32_t count = StoredResultCount();
  for (int32_t i = 0; i < count; ++i) FUZZ_REQUIRE(LoadStoredResult(i));
  FUZZ_REQUIRE(!LoadStoredResult(count));
  return 0;
}
