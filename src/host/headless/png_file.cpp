// png_file.cpp: PNG output through libpng for the page shots and review sheets, written by
// the atomic file writer. Leans on device_services for the page and the palette, and on the
// caption strip.
#include "host/headless/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "app/caption_strip.h"
#include "host/atomic_file.h"
#include "host/device_host.h"

namespace {

// The page, and the caption strip below it when asked, as RGB bytes.
std::vector<uint8_t> PagePicture(int scale, bool captions, int* height) {
  int width = kScreenWidth * scale;
  *height = (kScreenHeight + (captions ? kCaptionStripHeight : 0)) * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * *height * 3);
  PageToRgb(scale, rgb.data());
  if (captions) {
    CaptionStripToRgb(scale, rgb.data() + static_cast<size_t>(width) * kScreenHeight * scale * 3);
  }
  return rgb;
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
  int height = 0;
  std::vector<uint8_t> rgb = PagePicture(scale, captions, &height);
  return WriteRgbPng(path, kScreenWidth * scale, height, rgb.data(), why);
}

bool EncodePagePng(int scale, bool captions, std::vector<uint8_t>* png) {
  int height = 0;
  std::vector<uint8_t> rgb = PagePicture(scale, captions, &height);
  return EncodeRgbPng(kScreenWidth * scale, height, rgb.data(), png, nullptr);
}
