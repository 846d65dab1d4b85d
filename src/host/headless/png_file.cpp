// png_file.cpp: PNG output through libpng for the page shots and review sheets.
// Leans on device_services for the page and the palette.
#include "host/headless/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "host/device_host.h"

bool WriteRgbPng(const char* path, int width, int height, const uint8_t* rgb) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(rgb + static_cast<size_t>(y) * width * 3));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

bool WritePagePng(const char* path, int scale) {
  int width = kScreenWidth * scale, height = kScreenHeight * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  const uint32_t* cells = FrameCells();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb& c = kPalette[cells[(y / scale) * kScreenWidth + x / scale] & 15];
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  }
  return WriteRgbPng(path, width, height, rgb.data());
}
