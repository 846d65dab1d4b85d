// picture_sheet.h: the review sheet of the pictures and the measurement layouts: every picture
// at twice its size with its id, and every layout case drawn as on the display with its name.
#pragma once

#include <string>

// Writes the sheet to path. Returns 0, or -1 when the file cannot be written (the reason in
// why, when given; an old file at path is then left as it was). Leaves the display page and
// the drawing state as the last layout left them.
int WritePictureSheet(const char* path, std::string* why = nullptr);
