// png_file.cpp: PNG output through libpng for the page shots and review sheets, written by
// the atomic file writer. Leans on device_services for the page and the palette.
#include "host/headless/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "host/atomic_file.h"
#include "host/device_host.h"

bool WriteRgbPng(const char* path, int width, int height, const uint8_t* rgb,
                 std::string* why) {
  // libpng's simplified API keeps its error jump inside the library: no object of ours lies
  // in its reach. It encodes into memory; the file is written whole or not at all.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  std::string reason;
  std::vector<uint8_t> bytes;
  bool ok = png_image_write_get_memory_size(image, size, 0, rgb, width * 3, nullptr) != 0;
  if (ok) {
    bytes.resize(size);
    ok = png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb, width * 3, nullptr) != 0;
  }
  if (!ok) reason = std::string("the PNG encoder failed: ") + image.message;
  png_image_free(&image);
  if (ok) ok = WriteFileAtomically(path, bytes.data(), size, &reason);
  if (!ok && why != nullptr) *why = reason;
  return ok;
}

bool WritePagePng(const char* path, int scale, std::string* why) {
  int width = kScreenWidth * scale, height = kScreenHeight * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  PageToRgb(scale, rgb.data());
  return WriteRgbPng(path, width, height, rgb.data(), why);
}
