// text_trace.h: the text drawn since the last ClearScreen, as entries of runs of glyphs decoded
// to UTF-8 in the language each glyph was drawn in; both shells read it. Leans on draw.h.
#pragma once

#include <cstdint>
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
  // The text in reading order: one line for each row of entries (the same y), top to bottom,
  // the entries of a row left to right with one blank between them; blanks around an entry
  // and entries of blanks only are left out.
  std::string ReadingText() const;
  // The entries that start inside the rectangle, left to right, as ReadingText joins a row.
  std::string TextIn(int x, int y, int width, int height) const;
  // Forgets the entries that start inside the rectangle (a part of the page drawn over).
  void Erase(int x, int y, int width, int height);
  // How many ClearScreens the trace has seen: a new count is a new screen.
  uint32_t Clears() const { return clears_; }

 private:
  std::vector<TextEntry> entries_;
  int last_ = -1;  // the entry of the previous glyph
  uint32_t clears_ = 0;
};
