// png_stored.cpp: the runner's PNG output without libpng, for the node build of the runner:
// true-colour rows behind filter byte 0 in stored (uncompressed) deflate blocks.
// Leans on device_services for the page and the palette; implements png_file.h.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/caption_strip.h"
#include "host/atomic_file.h"
#include "host/device_host.h"
#include "host/headless/png_file.h"

namespace {

// The value is inverted on entry and again on return, so a finished result passed back as crc
// continues the same checksum over further bytes; 0 starts a new one.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // The table is for the checksum taken lowest bit first: each step shifts one bit out to the
      // right and folds in the polynomial when that bit was 1.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// PNG stores its numbers highest byte first, and the zlib stream's closing Adler-32 has the same
// order.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The length counts the body alone while the CRC covers the type and the body, so the two are
// joined before the checksum. type must have at least four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  PutU32(out, static_cast<uint32_t>(body.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutU32(out, Crc32(typed.data(), typed.size()));
}

}  // namespace

// rgb holds height rows of width * 3 bytes, top row first and without padding. why may be null and
// is set only on failure.
bool WriteRgbPng(const char* path, int width, int height, const uint8_t* rgb,
                 std::string* why) {
  std::vector<uint8_t> raw;
  size_t rowBytes = static_cast<size_t>(width) * 3;
  raw.reserve((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    raw.insert(raw.end(), rgb + y * rowBytes, rgb + (y + 1) * rowBytes);
  }
  // zlib stream: header, stored blocks of at most 65535 bytes, Adler-32 of the raw bytes.
  std::vector<uint8_t> z = {0x78, 0x01};
  // The test for at == 0 gives empty input its one final block. With 70000 raw bytes the blocks
  // hold 65535 and 4465.
  for (size_t at = 0; at < raw.size() || at == 0;) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    // Length and complement go lowest byte first, unlike PutU32: 4465 (0x1171) becomes 71 11 8E
    // EE.
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
    if (last) break;
  }
  uint32_t s1 = 1, s2 = 0;
  for (uint8_t b : raw) {
    // Reducing at each byte keeps both sums under 65521, so each fits its 16-bit half.
    s1 = (s1 + b) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  PutU32(z, (s2 << 16) | s1);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", {});

  std::string reason;
  bool ok = WriteFileAtomically(path, png.data(), png.size(), &reason);
  if (!ok && why != nullptr) *why = reason;
  return ok;
}

bool WritePagePng(const char* path, int scale, bool captions, std::string* why) {
  int width = kScreenWidth * scale;
  int height = (kScreenHeight + (captions ? kCaptionStripHeight : 0)) * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  PageToRgb(scale, rgb.data());
  if (captions) {
    // The strip starts right after the page's kScreenHeight * scale rows of width * 3 bytes.
    CaptionStripToRgb(scale, rgb.data() + static_cast<size_t>(width) * kScreenHeight * scale * 3);
  }
  return WriteRgbPng(path, width, height, rgb.data(), why);
}
