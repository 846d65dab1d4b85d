// font_sheet.h: the review sheet of the fonts: every glyph of every font and language column
// in one PNG, labelled with its code, with sample lines at their real size.
#pragma once

#include <string>

// Writes the sheet to path. Returns 0, or -1 when the file cannot be written (the reason in
// why, when given; an old file at path is then left as it was).
int WriteFontSheet(const char* path, std::string* why = nullptr);
