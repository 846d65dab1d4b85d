// The picture table: every picture of the instrument at its size and depth, with a run stream
// that codes exactly its pixels, drawn inside its own box only.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "app/program_state.h"
#include "gfx/draw.h"
#include "gfx/pictures.h"
#include "host/device_host.h"

namespace {

struct PictureSize {
  uint32_t id;
  int width, height, bits;
};

// Add a picture here when its source joins data/pictures.
constexpr PictureSize kPictureSizes[] = {
    {1, 320, 240, 1},    {2, 320, 66, 1},     {202, 160, 21, 1},   {204, 172, 22, 4},
    {213, 16, 35, 1},    {214, 16, 35, 1},    {215, 236, 89, 4},   {216, 242, 96, 4},
    {238, 16, 17, 1},    {263, 304, 95, 4},   {264, 304, 95, 4},   {270, 232, 85, 4},
    {271, 232, 85, 4},   {275, 242, 96, 4},   {281, 104, 29, 4},   {282, 104, 29, 4},
    {283, 104, 29, 1},   {284, 104, 29, 1},   {285, 104, 29, 1},   {289, 176, 22, 1},
    {290, 176, 22, 1},   {1201, 232, 85, 4},  {1216, 242, 96, 4},  {1270, 232, 85, 4},
    {1275, 242, 96, 4},  {2270, 232, 85, 4},  {2271, 232, 85, 4},
    {10, 40, 30, 4},     {221, 34, 41, 4},    {222, 34, 41, 4},    {223, 34, 41, 4},
    {224, 34, 41, 4},
    {201, 232, 85, 4},   {203, 232, 85, 4},   {225, 248, 84, 4},   {227, 232, 93, 4},
    {252, 50, 44, 4},    {1252, 50, 44, 4},   {254, 50, 85, 4},    {255, 192, 78, 4},
    {256, 192, 78, 4},   {257, 192, 79, 4},   {258, 192, 79, 4},   {259, 288, 90, 1},
    {279, 288, 90, 1},   {260, 168, 74, 4},   {261, 168, 74, 4},   {1261, 168, 74, 4},
    {262, 16, 8, 1},     {265, 288, 90, 4},   {278, 288, 90, 4},   {266, 58, 87, 4},
    {268, 50, 80, 4},    {269, 48, 44, 4},    {1269, 48, 44, 4},   {272, 224, 89, 4},
    {274, 44, 64, 4},    {276, 44, 75, 4},    {277, 176, 72, 4},   {280, 128, 90, 1},   {287, 16, 18, 4},
};

// Walks the run stream as the decoder does; the number of stream bytes it takes for the
// pixels, or -1 when the stream ends first.
long CodedBytesUsed(const PictureEntry& entry, long rawBytes) {
  uint8_t mask = entry.data[6], tag = entry.data[7];
  uint32_t p = 8;
  long produced = 0;
  while (produced < rawBytes) {
    if (p >= entry.size) return -1;
    uint8_t b = entry.data[p++];
    if ((b & mask) == tag) {
      if (p >= entry.size) return -1;
      ++p;
      produced += (b & static_cast<uint8_t>(~mask)) + 1;
    } else {
      ++produced;
    }
  }
  return produced == rawBytes ? static_cast<long>(p) : -1;
}

TEST(PictureTableTest, EveryPictureHasItsSizeAndDepthAndCodesExactlyItsPixels) {
  for (const PictureSize& want : kPictureSizes) {
    SCOPED_TRACE(want.id);
    const PictureEntry* entry = FindPicture(want.id);
    ASSERT_NE(entry, nullptr);
    ASSERT_GE(entry->size, 8u);
    EXPECT_EQ(entry->data[0] | (entry->data[1] << 8), want.width);
    EXPECT_EQ(entry->data[2], want.height);
    EXPECT_EQ(entry->data[4], want.bits);
    EXPECT_EQ(entry->data[3] | entry->data[5], 0);
    long rowBytes = want.bits == 1 ? (want.width + 7) / 8 : (want.width + 1) / 2;
    // Runs never cross the end of the pixels, and no bytes are left over after them.
    EXPECT_EQ(CodedBytesUsed(*entry, rowBytes * want.height), static_cast<long>(entry->size));
  }
}

TEST(PictureTableTest, EveryPictureOfTheTableIsListedHere) {
  std::set<uint32_t> listed;
  for (const PictureSize& want : kPictureSizes) listed.insert(want.id);
  for (const PictureEntry* entry = kPictureTable; entry->id != 0; ++entry)
    EXPECT_EQ(listed.count(entry->id), 1u) << "picture " << entry->id << " has no size row";
}

TEST(PictureTableTest, EveryPictureDrawsInkInsideItsBoxAndNothingOutside) {
  ResetProgramState();
  SetNormalColours();
  constexpr int kMark = 5;  // a colour no picture background uses
  for (const PictureSize& want : kPictureSizes) {
    SCOPED_TRACE(want.id);
    FillRect(0, 0, 320, 240, kMark);
    int x = 320 - want.width, y = 240 - want.height;  // against the bottom-right corner
    DrawPicture(want.id, x, y);
    int ink = 0, outside = 0, untouched = 0;
    for (int row = 0; row < 240; ++row) {
      for (int col = 0; col < 320; ++col) {
        int pixel = GetPixel(col, row);
        if (col < x || row < y) {
          outside += pixel != kMark;
        } else {
          untouched += pixel == kMark;  // the background fill covers the whole box
          ink += pixel != 15 && pixel != kMark;
        }
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(untouched, 0);
    EXPECT_GT(ink, 0);
  }
}

}  // namespace
