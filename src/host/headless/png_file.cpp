// png_file.cpp: PNG output through libpng for the page shots (16-colour palette images) and
// the review sheets, written by the atomic file writer. Leans on device_services for the page
// and the palette, and on the caption strip.
#include "host/headless/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/caption_strip.h"
#include "host/atomic_file.h"
#include "host/device_host.h"

namespace {

// The page, and the caption strip below it when asked, as one colour index a pixel.
std::vector<uint8_t> PageIndices(int scale, bool captions, int* height) {
  const int width = kScreenWidth * scale;
  const int rows = kScreenHeight + (captions ? kCaptionStripHeight : 0);
  *height = rows * scale;
  std::vector<uint8_t> unscaled(static_cast<size_t>(kScreenWidth) * rows);
  const uint32_t* cells = FrameCells();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
    unscaled[i] = static_cast<uint8_t>(cells[i] & 15);
  if (captions) RenderCaptionStrip(unscaled.data() + kScreenWidth * kScreenHeight);
  if (scale == 1) return unscaled;
  std::vector<uint8_t> picture(static_cast<size_t>(width) * *height);
  for (int y = 0; y < rows; ++y) {
    uint8_t* line = &picture[static_cast<size_t>(y) * scale * width];
    const uint8_t* source = &unscaled[static_cast<size_t>(y) * kScreenWidth];
    for (int x = 0; x < kScreenWidth; ++x)
      for (int k = 0; k < scale; ++k) line[x * scale + k] = source[x];
    for (int k = 1; k < scale; ++k) std::memcpy(line + k * width, line, width);
  }
  return picture;
}

// A palette PNG of the 16 colours, four bits a pixel, unfiltered and with zlib's quick
// setting: a shot costs an eighth of the RGB picture through the filter search, and its file
// is still smaller than that picture's.
bool EncodeIndexedPng(int width, int height, const uint8_t* indices, std::vector<uint8_t>* png) {
  uint8_t colours[16 * 3];
  for (int i = 0; i < 16; ++i) {
    colours[3 * i] = kPalette[i].r, colours[3 * i + 1] = kPalette[i].g;
    colours[3 * i + 2] = kPalette[i].b;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  image.flags = PNG_IMAGE_FLAG_FAST;
  png_alloc_size_t size = 0;
  bool ok = png_image_write_get_memory_size(image, size, 0, indices, width, colours) != 0;
  if (ok) {
    png->resize(size);
    ok = png_image_write_to_memory(&image, png->data(), &size, 0, indices, width, colours) != 0;
  }
  png->resize(ok ? size : 0);
  png_image_free(&image);
  return ok;
}

}  // namespace

bool EncodeRgbPng(int width, int height, const uint8_t* rgb, std::vector<uint8_t>* png,
                  std::string* why) {
  // libpng's simplified API keeps its error jump inside the library: no object of ours lies
  // in its reach.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  bool ok = png_image_write_get_memory_size(image, size, 0, rgb, width * 3, nullptr) != 0;
  if (ok) {
    png->resize(size);
    ok = png_image_write_to_memory(&image, png->data(), &size, 0, rgb, width * 3, nullptr) != 0;
  }
  png->resize(ok ? size : 0);
  if (!ok && why != nullptr) *why = std::string("the PNG encoder failed: ") + image.message;
  png_image_free(&image);
  return ok;
}

bool WriteRgbPng(const char* path, int width, int height, const uint8_t* rgb,
                 std::string* why) {
  // Encoded into memory first, so the file is written whole or not at all.
  std::vector<uint8_t> bytes;
  std::string reason;
  bool ok = EncodeRgbPng(width, height, rgb, &bytes, &reason);
  if (ok) ok = WriteFileAtomically(path, bytes.data(), bytes.size(), &reason);
  if (!ok && why != nullptr) *why = reason;
  return ok;
}

bool WritePagePng(const char* path, int scale, bool captions, std::string* why) {
  std::vector<uint8_t> bytes;
  if (!EncodePagePng(scale, captions, &bytes)) {
    if (why != nullptr) *why = "the PNG encoder failed";
    return false;
  }
  return WriteFileAtomically(path, bytes.data(), bytes.size(), why);
}

bool EncodePagePng(int scale, bool captions, std::vector<uint8_t>* png) {
  int height = 0;
  std::vector<uint8_t> indices = PageIndices(scale, captions, &height);
  return EncodeIndexedPng(kScreenWidth * scale, height, indices.data(), png);
}
