// nv_dump.h: runner scripts of tests/e2e made to write their dump where a test reads it, and
// the stored results read back from such a dump. Leans on the result store's header layout.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "memory/result_store.h"

// A script of tests/e2e without its shots (the pictures are for people), its dump written to
// `dump` instead of the file it names, and `tail` added at its end.
inline std::string ScriptForDump(const char* name, const std::string& dump,
                                 const std::string& tail = "") {
  std::ifstream in(std::string(TRELAN_SOURCE_DIR) + "/tests/e2e/" + name);
  std::string line, text;
  while (std::getline(in, line)) {
    if (line.rfind("shot ", 0) == 0) continue;
    text += line.rfind("nvdump ", 0) == 0 ? "nvdump " + dump : line;
    text += "\n";
  }
  return text + tail;
}

// The dump as words, the first byte of each in its low half; empty when there is no file.
inline std::vector<uint16_t> ReadDump(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<uint16_t> words(bytes.size() / 2);
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return words;
}

// start[i] of the result store's header in the dump.
inline uint32_t DumpedStart(const std::vector<uint16_t>& nv, int i) {
  return nv[kResultHeaderOffset + 2 + 2 * i] |
         static_cast<uint32_t>(nv[kResultHeaderOffset + 3 + 2 * i]) << 16;
}

// The records of stored result i: where each lies, its length and its tag.
struct DumpedRecord {
  uint32_t offset;
  uint16_t length;
  uint16_t tag;
};
inline std::vector<DumpedRecord> DumpedRecords(const std::vector<uint16_t>& nv, int i) {
  std::vector<DumpedRecord> records;
  for (uint32_t o = DumpedStart(nv, i); o < DumpedStart(nv, i + 1) && nv[o] >= 2; o += nv[o])
    records.push_back({o, nv[o], static_cast<uint16_t>(nv[o + 1] & kRecordTagMask)});
  return records;
}

// The MeasType of stored result i: bytes 2-3 of its record, the word after the first of the
// data; 0 when the result has no data record.
inline int16_t DumpedType(const std::vector<uint16_t>& nv, int i) {
  const std::vector<DumpedRecord> records = DumpedRecords(nv, i);
  for (const DumpedRecord& r : records)
    if (r.tag == kDataRecordTag) return static_cast<int16_t>(nv[r.offset + 3]);
  return 0;
}
