// picture_sheet.cpp: draws the pictures and the layout cases into the display page one at a
// time and copies each, enlarged, into one RGB sheet written as PNG. Leans on the picture
// table, the drawing layer, the layout catalogue and png_file.
#include "host/headless/picture_sheet.h"

#include <cstdio>
#include <vector>

#include "gfx/draw.h"
#include "gfx/pictures.h"
#include "host/device_host.h"
#include "host/headless/layout_catalogue.h"
#include "host/headless/png_file.h"

namespace {

constexpr int kScale = 2;
constexpr int kMargin = 12;
constexpr int kCaption = 14;  // a caption line above each tile (font 1, 10 rows, at 1:1)
constexpr int kSheetWidth = 3 * (kScreenWidth * kScale + kMargin) + kMargin;
constexpr uint8_t kPaper[3] = {0xD8, 0xE4, 0xF0};

struct Sheet {
  int width, height;
  std::vector<uint8_t> rgb;
  Sheet(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3) {
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = kPaper[i % 3];
  }
  // Copies the page rectangle (x, y, w, h) to (dx, dy), each cell scale x scale.
  void Blit(int x, int y, int w, int h, int dx, int dy, int scale) {
    const uint32_t* cells = FrameCells();
    for (int r = 0; r < h * scale; ++r) {
      for (int c = 0; c < w * scale; ++c) {
        int sx = x + c / scale, sy = y + r / scale, tx = dx + c, ty = dy + r;
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
        const Rgb& colour = kPalette[cells[sy * kScreenWidth + sx] & 15];
        uint8_t* p = &rgb[(static_cast<size_t>(ty) * width + tx) * 3];
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
      }
    }
  }
};

// A caption drawn on a white page strip and copied at 1:1.
void Caption(Sheet& sheet, const char* text, int dx, int dy) {
  FillRect(0, 0, kScreenWidth, kCaption, 15);
  SelectFont(1);
  SetNormalColours();
  SetCursor(0, 2);
  DrawString(text);
  int width = TextWidth(text) + 4;
  SelectFont(2);
  sheet.Blit(0, 0, width < kScreenWidth ? width : kScreenWidth, kCaption, dx, dy, 1);
}

struct PictureSize {
  int width, height;
};
PictureSize SizeOf(const PictureEntry& entry) {
  return {entry.data[0] | (entry.data[1] << 8), entry.data[2]};
}

// The pictures in id order.
std::vector<const PictureEntry*> PicturesById() {
  std::vector<const PictureEntry*> entries;
  for (const PictureEntry* entry = kPictureTable; entry->id != 0; ++entry) {
    auto at = entries.begin();
    while (at != entries.end() && (*at)->id < entry->id) ++at;
    entries.insert(at, entry);
  }
  return entries;
}

constexpr int kMinTileWidth = 90;  // room for the caption of a small picture

// Places the pictures in rows across the sheet; returns the height they take.
template <typename Place>
int FlowPictures(int top, Place place) {
  int x = kMargin, y = top, rowHeight = 0;
  for (const PictureEntry* entry : PicturesById()) {
    PictureSize size = SizeOf(*entry);
    int w = size.width * kScale > kMinTileWidth ? size.width * kScale : kMinTileWidth;
    int h = size.height * kScale + kCaption;
    if (x + w + kMargin > kSheetWidth && x > kMargin) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    place(*entry, x, y);
    x += w + kMargin;
    rowHeight = h > rowHeight ? h : rowHeight;
  }
  return y + rowHeight + kMargin - top;
}

constexpr int kTileWidth = kScreenWidth * kScale;
constexpr int kTileHeight = kScreenHeight * kScale + kCaption;

}  // namespace

int WritePictureSheet(const char* path, std::string* why) {
  int picturesHeight = FlowPictures(kMargin + kCaption, [](const PictureEntry&, int, int) {});
  int layoutTop = kMargin + kCaption + picturesHeight + kCaption;
  int layoutRows = (kLayoutCaseCount + 2) / 3;
  Sheet sheet(kSheetWidth, layoutTop + layoutRows * (kTileHeight + kMargin) + kMargin);

  Caption(sheet, "PICTURES (2x)", kMargin, kMargin);
  FlowPictures(kMargin + kCaption, [&sheet](const PictureEntry& entry, int x, int y) {
    char label[48];
    PictureSize size = SizeOf(entry);
    std::snprintf(label, sizeof label, "%u  %dx%d", static_cast<unsigned>(entry.id), size.width,
                  size.height);
    Caption(sheet, label, x, y);
    FillRect(0, 0, kScreenWidth, kScreenHeight, 15);
    SetNormalColours();
    DrawPictureData(entry.data, entry.size, 0, 0);
    sheet.Blit(0, 0, size.width, size.height, x, y + kCaption, kScale);
  });

  Caption(sheet, "LAYOUTS (2x, as on the display)", kMargin, layoutTop - kCaption);
  for (int i = 0; i < kLayoutCaseCount; ++i) {
    int x = kMargin + (i % 3) * (kTileWidth + kMargin);
    int y = layoutTop + (i / 3) * (kTileHeight + kMargin);
    Caption(sheet, kLayoutCases[i].name, x, y);
    DrawLayoutCase(kLayoutCases[i]);
    sheet.Blit(0, 0, kScreenWidth, kScreenHeight, x, y + kCaption, kScale);
  }
  return WriteRgbPng(path, sheet.width, sheet.height, sheet.rgb.data(), why) ? 0 : -1;
}
