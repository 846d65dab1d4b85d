// nv_map.h: the map of the non-volatile words: every region with its first word and size,
// checked at compile time not to overlap, and packing text two bytes a word (the first byte
// in the low half). Leans on nothing.
#pragma once

#include <cstdint>

struct NvRegion {
  int32_t first;
  int32_t count;
  constexpr int32_t end() const { return first + count; }  // one past the last word
};

constexpr NvRegion kNvTransferFlags{0, 4};        // DATA TRANSFER: word 0 a further flag, PDF, HTML, CSV
constexpr NvRegion kNvWlanSsid{16, 16};           // 32-byte text
constexpr NvRegion kNvWlanPassword{32, 16};       // 32-byte text
constexpr NvRegion kNvCalibrationBlock{256, 173};  // first word 0x55AA when valid
constexpr NvRegion kNvResultStoreHeader{512, 404};
// The note of a delete that is moving results down, so that a start-up after a power failure
// can finish it: mark, deleted index, count before, words moved (two words, low first).
constexpr NvRegion kNvResultDeleteJournal{916, 5};
constexpr NvRegion kNvBuildStamp{1012, 10};        // 20 characters, no terminator
constexpr NvRegion kNvSetupCount{1023, 1};
// The setup slots and after them the working slot share this region; their sizes follow
// from the parameter table at start-up (with today's table 44 slots of 31 words, then the
// working slot of 144 words at 2388).
constexpr NvRegion kNvSetupRegion{1024, 1536};
constexpr NvRegion kNvResultArea{2560, 62976};
constexpr int32_t kNvTotalWords = 262144;
// Words zeroed at the first start of a new build.
constexpr NvRegion kNvClearedAtNewBuild{0, 512};

constexpr NvRegion kNvRegions[] = {
    kNvTransferFlags,     kNvWlanSsid,   kNvWlanPassword, kNvCalibrationBlock,
    kNvResultStoreHeader, kNvResultDeleteJournal, kNvBuildStamp, kNvSetupCount,   kNvSetupRegion,
    kNvResultArea,
};

constexpr bool NvRegionsApart() {
  for (const NvRegion& a : kNvRegions) {
    if (a.count <= 0 || a.first < 0 || a.end() > kNvTotalWords) return false;
    for (const NvRegion& b : kNvRegions) {
      if (&a != &b && a.first < b.end() && b.first < a.end()) return false;
    }
  }
  return true;
}
static_assert(NvRegionsApart(), "two regions of the non-volatile words overlap");

// Packs 2 * count bytes into count words, byte 2k in the low half of word k.
constexpr void PackTextWords(uint16_t* words, const char* bytes, int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    words[k] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * k]) |
                                     (static_cast<uint8_t>(bytes[2 * k + 1]) << 8));
  }
}
// The inverse: count words into 2 * count bytes.
constexpr void UnpackTextWords(char* bytes, const uint16_t* words, int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    bytes[2 * k] = static_cast<char>(words[k] & 0xFF);
    bytes[2 * k + 1] = static_cast<char>(words[k] >> 8);
  }
}
