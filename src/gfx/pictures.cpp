// pictures.cpp: looking a picture up in the generated picture table. Leans on the table that
// picture_compiler builds from data/pictures.
#include "gfx/pictures.h"

const PictureEntry* FindPicture(uint32_t id) {
  for (const PictureEntry* entry = kPictureTable; entry->id != 0; ++entry) {
    if (entry->id == id) return entry;
  }
  return nullptr;
}
