// text_trace.cpp: collects drawn glyphs into entries: a glyph that continues where the
// previous one ended extends it; a new entry at an earlier entry's place replaces it.
// Leans on charset for the decoding.
#include "host/headless/text_trace.h"

#include "gfx/charset.h"
#include "gfx/language.h"

void TextTrace::OnGlyph(int32_t x, int32_t y, int font, int32_t foreground, int32_t background,
                        unsigned char code, int language, int width) {
  char decoded[8] = {0};
  AppendDecodedByte(decoded, 0, sizeof decoded, code, language == kLanguageRussian);
  if (last_ >= 0) {
    TextEntry& prev = entries_[static_cast<size_t>(last_)];
    if (prev.y == y && prev.endX == x && prev.font == font && prev.foreground == foreground &&
        prev.background == background) {
      prev.text += decoded;
      prev.endX = x + width;
      return;
    }
  }
  TextEntry entry{x, y, font, foreground, background, x + width, decoded};
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].x == x && entries_[i].y == y) {
      entries_.erase(entries_.begin() + static_cast<long>(i));
      break;
    }
  }
  entries_.push_back(entry);
  last_ = static_cast<int>(entries_.size()) - 1;
}

void TextTrace::OnClearScreen() {
  entries_.clear();
  last_ = -1;
}

bool TextTrace::Contains(const std::string& text) const {
  for (const TextEntry& e : entries_) {
    if (e.text.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string TextTrace::Format() const {
  std::string out;
  for (const TextEntry& e : entries_) {
    if (e.text.empty()) continue;  // runs of spacers only
    out += std::to_string(e.x) + "\t" + std::to_string(e.y) + "\t" + std::to_string(e.font) + "\t" +
           std::to_string(e.foreground) + "\t" + std::to_string(e.background) + "\t" + e.text + "\n";
  }
  return out;
}
