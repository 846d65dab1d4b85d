// text_trace.h: the text drawn since the last ClearScreen, as entries of runs of glyphs,
// decoded to UTF-8 in the language that was current when each glyph was drawn.
#pragma once

#include <string>
#include <vector>

#include "gfx/draw.h"

struct TextEntry {
  int x, y, font, foreground, background;
  int endX;  // where the next glyph continues the entry
  std::string text;
};

class TextTrace : public TextTraceSink {
 public:
  void OnGlyph(int32_t x, int32_t y, int font, int32_t foreground, int32_t background,
               unsigned char code, int language, int width) override;
  void OnClearScreen() override;

  const std::vector<TextEntry>& Entries() const { return entries_; }
  bool Contains(const std::string& text) const;
  // One line an entry: x, y, font, foreground, background, text, tab-separated.
  std::string Format() const;

 private:
  std::vector<TextEntry> entries_;
  int last_ = -1;  // the entry of the previous glyph
};
