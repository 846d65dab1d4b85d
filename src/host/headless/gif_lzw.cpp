// gif_lzw.cpp: the LZW code of a GIF picture with a table of following codes indexed by code
// and pixel, packed least significant bit first into sub-blocks of 255 bytes. Leans on nothing.
#include "host/headless/gif_lzw.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kWidestCode = 12;
constexpr int kCodeBits = 12;  // the table has a row of 4096 codes for each pixel value
// The table is full when its next code would be this one.
constexpr uint32_t kFullTable = 4095;

// Codes packed into bytes, the bytes into sub-blocks of out, each led by its length.
class CodeWriter {
 public:
  // Over once out holds more than limit bytes past start.
  CodeWriter(std::vector<uint8_t>* out, size_t start, size_t limit)
      : out_(*out), end_(limit < SIZE_MAX - start ? start + limit : SIZE_MAX) {}

  void Put(uint32_t code, int width) {
    bits_ |= uint64_t{code} << count_;
    count_ += width;
    while (count_ >= 8) {
      block_[++inBlock_] = static_cast<uint8_t>(bits_);
      bits_ >>= 8;
      count_ -= 8;
      if (inBlock_ == 255) PutBlock();
    }
  }
  // The last bits and the terminating empty sub-block.
  void Finish() {
    if (count_ > 0) block_[++inBlock_] = static_cast<uint8_t>(bits_);
    if (inBlock_ > 0) PutBlock();
    out_.push_back(0);
  }
  bool Over() const { return out_.size() > end_; }

 private:
  void PutBlock() {
    block_[0] = static_cast<uint8_t>(inBlock_);
    out_.insert(out_.end(), block_, block_ + inBlock_ + 1);
    inBlock_ = 0;
  }

  std::vector<uint8_t>& out_;
  size_t end_;
  uint64_t bits_ = 0;
  int count_ = 0;
  uint8_t block_[256];
  int inBlock_ = 0;
};

// The coding of one picture, with the scale known to the compiler so that the repeats of a
// pixel become straight code.
class LzwRun {
 public:
  LzwRun(uint16_t* next, int bits, int keepFullFor, CodeWriter* writer)
      : next_(next),
        bits_(bits),
        clear_(1u << bits),
        keepFullFor_(keepFullFor),
        writer_(*writer),
        codeWidth_(bits + 1),
        nextCode_(clear_ + 2) {
    StartTable();
  }

  template <int kScale, bool kMarked>
  bool Rows(const LzwPicture& picture) {
    const uint32_t mask = clear_ - 1;
    if (picture.width <= 0 || picture.height <= 0) {
      Put(clear_ + 1);
      return true;
    }
    const uint8_t limit = picture.markLimit, marked = picture.markedPixel;
    auto at = [&](size_t i) -> uint32_t {
      if constexpr (kMarked) return (picture.marks[i] <= limit ? marked : picture.pixels[i]) & mask;
      return picture.pixels[i] & mask;
    };
    uint32_t current = at(0);
    bool first = true;  // the first pixel is in current already
    for (int y = 0; y < picture.height; ++y) {
      const size_t line = static_cast<size_t>(y) * picture.width;
      for (int copy = 0; copy < kScale; ++copy) {
        for (int x = 0; x < picture.width; ++x) {
          const uint32_t pixel = at(line + x);
          // The codes that follow into this pixel, found without waiting for current.
          const uint16_t* into = next_ + (static_cast<size_t>(pixel) << kCodeBits);
          for (int k = first ? 1 : 0; k < kScale; ++k) {
            const uint16_t follower = into[current];
            if (follower != 0) {
              current = follower;
            } else {
              Miss(current, pixel);
              current = pixel;
            }
          }
          first = false;
        }
        if (writer_.Over()) return false;
      }
    }
    Put(current);
    Put(clear_ + 1);
    return true;
  }
  bool Filled() const { return filled_; }

 private:
  // A code goes out as wide as the table is now; the width grows once the next code to hand
  // out no longer fits it.
  void Put(uint32_t code) {
    writer_.Put(code, codeWidth_);
    if (nextCode_ >= (1u << codeWidth_) && codeWidth_ < kWidestCode) ++codeWidth_;
  }
  // The single pixels follow into nothing yet; a longer code's row is emptied when it is
  // handed out.
  void StartTable() {
    Put(clear_);
    codeWidth_ = bits_ + 1;
    nextCode_ = clear_ + 2;
    fullFor_ = -1;
    for (uint32_t pixel = 0; pixel < clear_; ++pixel)
      std::fill_n(next_ + (size_t{pixel} << kCodeBits), clear_, uint16_t{0});
  }
  // current followed by pixel is no code yet: current goes out, and the pair becomes a code
  // while the table has room.
  void Miss(uint32_t current, uint32_t pixel) {
    Put(current);
    if (fullFor_ > 0) {
      --fullFor_;
    } else if (fullFor_ == 0) {
      StartTable();
    } else if (nextCode_ >= kFullTable) {
      filled_ = true;
      if (keepFullFor_ > 0)
        fullFor_ = keepFullFor_;
      else
        StartTable();
    } else {
      next_[(size_t{pixel} << kCodeBits) + current] = static_cast<uint16_t>(nextCode_);
      for (uint32_t into = 0; into < clear_; ++into)
        next_[(size_t{into} << kCodeBits) + nextCode_] = 0;
      ++nextCode_;
    }
  }

  uint16_t* next_;
  int bits_;
  uint32_t clear_;
  int keepFullFor_;
  CodeWriter& writer_;
  int codeWidth_;
  uint32_t nextCode_;
  int fullFor_ = -1;  // the codes still to send with the full table, -1 while it has room
  bool filled_ = false;
};

}  // namespace

bool GifLzw::Encode(const LzwPicture& picture, int keepFullFor, size_t limit,
                    std::vector<uint8_t>* out) {
  const size_t start = out->size();
  const int bits = std::clamp(picture.minCodeSize, 2, 8);
  if (next_.size() < (size_t{1} << (bits + kCodeBits)))
    next_.resize(size_t{1} << (bits + kCodeBits));
  filled_ = false;
  out->push_back(static_cast<uint8_t>(bits));
  CodeWriter writer(out, start, limit);
  LzwRun run(next_.data(), bits, keepFullFor, &writer);
  bool whole = false;
  const bool marked = picture.marks != nullptr;
  switch (std::clamp(picture.scale, 1, 4)) {
    case 1:
      whole = marked ? run.Rows<1, true>(picture) : run.Rows<1, false>(picture);
      break;
    case 2:
      whole = marked ? run.Rows<2, true>(picture) : run.Rows<2, false>(picture);
      break;
    case 3:
      whole = marked ? run.Rows<3, true>(picture) : run.Rows<3, false>(picture);
      break;
    default:
      whole = marked ? run.Rows<4, true>(picture) : run.Rows<4, false>(picture);
      break;
  }
  filled_ = run.Filled();
  if (whole) writer.Finish();
  if (!whole || writer.Over()) {
    out->resize(start);
    return false;
  }
  return true;
}
