// png_file.cpp: PNG output through libpng for the page shots and review sheets.
// Leans on device_services for the page and the palette.
#include "host/headless/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "host/device_host.h"

bool WriteRgbPng(const char* path, int width, int height, const uint8_t* rgb) {
  // libpng's simplified API keeps its error jump inside the library: no object of ours lies
  // in its reach. The file is ours to open and close, so that a failed last flush counts.
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  bool ok = png_image_write_to_stdio(&image, f, 0, rgb, width * 3, nullptr) != 0;
  png_image_free(&image);
  ok = std::fflush(f) == 0 && ok && std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}

bool WritePagePng(const char* path, int scale) {
  int width = kScreenWidth * scale, height = kScreenHeight * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  PageToRgb(scale, rgb.data());
  return WriteRgbPng(path, width, height, rgb.data());
}
