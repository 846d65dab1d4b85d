// pictures.h: the picture table: ids with their run-length coded data, generated at build
// time from the sources under data/pictures.
#pragma once

#include <cstdint>

struct PictureEntry {
  uint32_t id;  // 0 ends the table
  const uint8_t* data;
  uint32_t size;
};

extern const PictureEntry kPictureTable[];

// The entry of id, or nullptr (linear search up to the id-0 entry).
const PictureEntry* FindPicture(uint32_t id);
