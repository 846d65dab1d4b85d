// The GIF picture coder: what it codes, put into a one-frame GIF, decoded by giflib into the
// same pixels, for each code size and scale, with its table run full and cleared at once or
// later, and its giving up past a limit.
#include "host/headless/gif_lzw.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Bytes {
  const std::vector<uint8_t>* data;
  size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* into, int count) {
  auto* bytes = static_cast<Bytes*>(gif->UserData);
  int n = static_cast<int>(std::min<size_t>(size_t(count), bytes->data->size() - bytes->at));
  std::memcpy(into, bytes->data->data() + bytes->at, size_t(n));
  bytes->at += size_t(n);
  return n;
}

void PutWord(std::vector<uint8_t>* out, int value) {
  out->push_back(uint8_t(value));
  out->push_back(uint8_t(value >> 8));
}

// The coded picture as the one frame of a GIF, decoded by giflib; empty when it fails.
std::vector<uint8_t> DecodeFrame(const std::vector<uint8_t>& coded, int width, int height) {
  std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a'};
  PutWord(&file, width);
  PutWord(&file, height);
  file.insert(file.end(), {0xF7, 0, 0});  // a table of 256 entries, all black
  file.resize(file.size() + 3 * 256, 0);
  file.push_back(0x2C);
  for (int v : {0, 0, width, height}) PutWord(&file, v);
  file.push_back(0);
  file.insert(file.end(), coded.begin(), coded.end());
  file.push_back(0x3B);
  Bytes bytes{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&bytes, ReadBytes, &error);
  std::vector<uint8_t> pixels;
  if (gif == nullptr) return pixels;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1)
    pixels.assign(gif->SavedImages[0].RasterBits,
                  gif->SavedImages[0].RasterBits + size_t(width) * height);
  DGifCloseFile(gif, &error);
  return pixels;
}

// Pixels below 1 << bits: noise from a fixed seed, stripes, or one colour.
enum class Pattern { Noise, Stripes, Plain };

std::vector<uint8_t> MakePixels(Pattern pattern, int width, int height, int bits) {
  std::vector<uint8_t> pixels(size_t(width) * height);
  uint32_t state = 12345;
  for (size_t p = 0; p < pixels.size(); ++p) {
    state = state * 1103515245u + 12345u;
    switch (pattern) {
      case Pattern::Noise: pixels[p] = uint8_t((state >> 16) & ((1u << bits) - 1)); break;
      case Pattern::Stripes: pixels[p] = uint8_t((p % size_t(width)) / 3 % (1u << bits)); break;
      case Pattern::Plain: pixels[p] = uint8_t((1u << bits) - 1); break;
    }
  }
  return pixels;
}

std::vector<uint8_t> Enlarged(const std::vector<uint8_t>& pixels, int width, int height,
                              int scale) {
  std::vector<uint8_t> out(pixels.size() * scale * scale);
  for (int y = 0; y < height * scale; ++y)
    for (int x = 0; x < width * scale; ++x)
      out[size_t(y) * width * scale + x] = pixels[size_t(y / scale) * width + x / scale];
  return out;
}

TEST(GifLzwTest, DecodesToThePixelsCodedAtEachCodeSizeAndScale) {
  struct Case {
    Pattern pattern;
    int width, height, scale, bits, keepFullFor;
    bool fills;  // whether the table runs full
  };
  const Case cases[] = {
      {Pattern::Plain, 1, 1, 1, 2, 0, false},
      {Pattern::Plain, 320, 240, 4, 2, 0, false},
      {Pattern::Stripes, 97, 31, 3, 4, 0, false},
      {Pattern::Noise, 400, 300, 1, 2, 0, true},
      {Pattern::Noise, 400, 300, 1, 2, 2000, true},
      {Pattern::Noise, 150, 150, 2, 5, 0, true},
      {Pattern::Noise, 150, 150, 2, 5, 2000, true},
      {Pattern::Noise, 200, 200, 1, 8, 0, true},
      {Pattern::Noise, 200, 200, 1, 8, 300, true},
  };
  GifLzw lzw;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " scale " << c.scale
                                      << " bits " << c.bits << " kept " << c.keepFullFor);
    std::vector<uint8_t> pixels = MakePixels(c.pattern, c.width, c.height, c.bits);
    std::vector<uint8_t> coded;
    ASSERT_TRUE(lzw.Encode(LzwPicture{pixels.data(), c.width, c.height, c.scale, c.bits},
                           c.keepFullFor, SIZE_MAX, &coded));
    EXPECT_EQ(coded.front(), c.bits);
    EXPECT_EQ(lzw.TableFilled(), c.fills);
    EXPECT_EQ(DecodeFrame(coded, c.width * c.scale, c.height * c.scale),
              Enlarged(pixels, c.width, c.height, c.scale));
  }
}

// Keeping a full table changes the code (else the choice between the two would be none), and
// a plain picture codes far shorter than noise.
TEST(GifLzwTest, KeepingAFullTableCodesOtherwiseAndPlainPicturesCodeShort) {
  GifLzw lzw;
  std::vector<uint8_t> stripes = MakePixels(Pattern::Stripes, 640, 480, 2);
  std::vector<uint8_t> atOnce, kept;
  ASSERT_TRUE(lzw.Encode(LzwPicture{stripes.data(), 640, 480, 2, 2}, 0, SIZE_MAX, &atOnce));
  ASSERT_TRUE(lzw.TableFilled());
  ASSERT_TRUE(lzw.Encode(LzwPicture{stripes.data(), 640, 480, 2, 2}, 2000, SIZE_MAX, &kept));
  EXPECT_NE(atOnce, kept);
  EXPECT_EQ(DecodeFrame(kept, 1280, 960), Enlarged(stripes, 640, 480, 2));

  std::vector<uint8_t> plain = MakePixels(Pattern::Plain, 320, 240, 2);
  std::vector<uint8_t> noise = MakePixels(Pattern::Noise, 320, 240, 2);
  std::vector<uint8_t> plainCoded, noiseCoded;
  ASSERT_TRUE(lzw.Encode(LzwPicture{plain.data(), 320, 240, 1, 2}, 0, SIZE_MAX, &plainCoded));
  ASSERT_TRUE(lzw.Encode(LzwPicture{noise.data(), 320, 240, 1, 2}, 0, SIZE_MAX, &noiseCoded));
  EXPECT_LT(plainCoded.size(), 700u);
  EXPECT_GT(noiseCoded.size(), 10000u);
}

// Marked pixels code as the marked pixel when their mark is within the limit, the others as
// they are.
TEST(GifLzwTest, MarkedPixelsCodeAsTheMarkedPixel) {
  std::vector<uint8_t> pixels = MakePixels(Pattern::Stripes, 64, 16, 3);
  std::vector<uint8_t> marks(pixels.size());
  for (size_t p = 0; p < marks.size(); ++p) marks[p] = uint8_t(p % 5);
  GifLzw lzw;
  for (uint8_t limit : {0, 2, 4}) {
    std::vector<uint8_t> coded, want = pixels;
    for (size_t p = 0; p < want.size(); ++p)
      if (marks[p] <= limit) want[p] = 7;
    ASSERT_TRUE(lzw.Encode(LzwPicture{pixels.data(), 64, 16, 1, 3, marks.data(), limit, 7}, 0,
                           SIZE_MAX, &coded));
    EXPECT_EQ(DecodeFrame(coded, 64, 16), want) << int(limit);
  }
}

// Past the limit the coder gives up and leaves what was there before; at the exact size it
// succeeds.
TEST(GifLzwTest, GivesUpPastTheLimitLeavingTheOutputAsItWas) {
  std::vector<uint8_t> pixels = MakePixels(Pattern::Noise, 100, 100, 4);
  GifLzw lzw;
  std::vector<uint8_t> whole;
  ASSERT_TRUE(lzw.Encode(LzwPicture{pixels.data(), 100, 100, 1, 4}, 0, SIZE_MAX, &whole));
  const std::vector<uint8_t> before = {1, 2, 3};
  for (size_t limit : {size_t(0), size_t(1000), whole.size() - 1}) {
    std::vector<uint8_t> out = before;
    EXPECT_FALSE(lzw.Encode(LzwPicture{pixels.data(), 100, 100, 1, 4}, 0, limit, &out)) << limit;
    EXPECT_EQ(out, before) << limit;
  }
  std::vector<uint8_t> out = before;
  ASSERT_TRUE(lzw.Encode(LzwPicture{pixels.data(), 100, 100, 1, 4}, 0, whole.size(), &out));
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + 3, out.end()), whole);
}

}  // namespace
