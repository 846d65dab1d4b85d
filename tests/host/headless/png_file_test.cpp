// png_file_test.cpp: the page shots as palette PNGs: the pixels they decode to are those of the
// page and the caption strip through the palette, at every scale. Leans on png_file and libpng.
#include "host/headless/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <vector>

#include "app/caption_strip.h"
#include "app/program_state.h"
#include "host/device_host.h"
#include "host/key_captions.h"

namespace {

struct Decoded {
  bool ok = false;
  int width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  std::vector<uint8_t> rgb;
};

Decoded Decode(const std::vector<uint8_t>& png) {
  Decoded out;
  // The header: width, height, bit depth and colour type at fixed places of IHDR.
  if (png.size() < 33) return out;
  out.bitDepth = png[24];
  out.colourType = png[25];
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) return out;
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  out.ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  png_image_free(&image);
  return out;
}

// The page through the palette, and the strip below it, as the RGB shots showed them.
std::vector<uint8_t> ExpectedRgb(int scale, bool captions) {
  size_t pageBytes = size_t(kScreenWidth) * kScreenHeight * scale * scale * 3;
  size_t stripBytes = captions ? size_t(kCaptionStripWidth) * kCaptionStripHeight * scale * scale * 3 : 0;
  std::vector<uint8_t> rgb(pageBytes + stripBytes);
  PageToRgb(scale, rgb.data());
  if (captions) CaptionStripToRgb(scale, rgb.data() + pageBytes);
  return rgb;
}

TEST(PagePng, DecodesToThePageAndCaptionsThroughThePaletteAtEveryScale) {
  ResetProgramState();
  // Every colour, in stripes of uneven widths, a single odd pixel and two key captions.
  for (int c = 0; c < 16; ++c) FillRect(c * 19, c * 7, 19 + c % 3, kScreenHeight - c * 7, c);
  FillRect(317, 3, 1, 1, 9);
  NoteKeyCaption(1, 100);
  NoteKeyCaption(12, 110);
  uint8_t strip[kCaptionStripWidth * kCaptionStripHeight];
  RenderCaptionStrip(strip);
  ASSERT_NE(std::count(strip, strip + sizeof strip, strip[0]), long(sizeof strip))
      << "the strip shows no caption";
  for (bool captions : {false, true}) {
    for (int scale = 1; scale <= 4; ++scale) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << (captions ? " with captions" : ""));
      std::vector<uint8_t> png;
      ASSERT_TRUE(EncodePagePng(scale, captions, &png));
      Decoded d = Decode(png);
      ASSERT_TRUE(d.ok);
      EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_PALETTE);
      EXPECT_EQ(d.bitDepth, 4);
      EXPECT_EQ(d.width, kScreenWidth * scale);
      EXPECT_EQ(d.height, (kScreenHeight + (captions ? kCaptionStripHeight : 0)) * scale);
      EXPECT_TRUE(d.rgb == ExpectedRgb(scale, captions));
    }
  }
}

}  // namespace
