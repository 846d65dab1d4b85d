// gif_lzw.h: the variable-length LZW code of one GIF picture, written as the format's data
// sub-blocks, each pixel repeated scale x scale times on the way in. Leans on nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels of one picture, row by row, each below 1 << minCodeSize (2 to 8).
struct LzwPicture {
  const uint8_t* pixels = nullptr;
  int width = 0, height = 0;
  int scale = 1;  // 1 to 4: each pixel becomes scale x scale pixels
  int minCodeSize = 2;
  // With marks (one a pixel), each pixel marked at most markLimit is coded as markedPixel: one
  // picture codes several ways without being copied.
  const uint8_t* marks = nullptr;
  uint8_t markLimit = 0;
  uint8_t markedPixel = 0;
};

// The code starts minCodeSize + 1 bits wide and widens up to 12 bits. Once the table holds
// 4095 codes it is either started afresh by a clear code at once, or kept as it is for a number
// of codes more (what was learnt at the top of a screen often still serves further down) and then
// cleared; decoders follow either. The table is kept between pictures, so a recording codes each
// frame without allocating.
class GifLzw {
 public:
  // Appends to out the minimum code size byte, the sub-blocks and their terminator. Gives up
  // once it would append more than limit bytes: then out is as it was and the result is false.
  // keepFullFor: the codes sent with a full table before it is cleared, 0 for at once.
  bool Encode(const LzwPicture& picture, int keepFullFor, size_t limit, std::vector<uint8_t>* out);
  // Whether the table of the last Encode ran full: only then does keepFullFor change the code.
  bool TableFilled() const { return filled_; }

 private:
  // The code that follows code with one more pixel: next_[pixel << 12 | code], 0 for none (no
  // code follows into code 0).
  std::vector<uint16_t> next_;
  bool filled_ = false;
};
