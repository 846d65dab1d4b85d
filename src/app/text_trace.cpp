// text_trace.cpp: collects drawn glyphs into entries: a glyph that continues where the
// previous one ended extends it; a new entry at an earlier entry's place replaces it.
// Leans on charset for the decoding.
#include "app/text_trace.h"

#include <algorithm>

#include "gfx/charset.h"
#include "gfx/language.h"

// Builds a readable record of the screen from single glyph draws. A glyph extends the entry at
// last_ or starts a new one, so entries_ stays in the order the entries were started; the reading
// methods sort pointers to them and leave that order alone. Because last_ is an index, code that
// removes entries must reset or recompute it. Clearing the screen empties the record and raises
// the count.
void TextTrace::OnGlyph(int32_t x, int32_t y, int font, int32_t foreground, int32_t background,
                        unsigned char code, int language, int width) {
  char decoded[8] = {0};
  AppendDecodedByte(decoded, 0, sizeof decoded, code, language == kLanguageRussian);
  if (last_ >= 0) {
    TextEntry& prev = entries_[static_cast<size_t>(last_)];
    if (prev.y == y && prev.endX == x && prev.font == font && prev.foreground == foreground &&
        prev.background == background) {
      // A code that decodes to nothing still moves endX, so the run is not broken: after a glyph 6
      // wide at x 10, the next one must start at 16 to join.
      prev.text += decoded;
      prev.endX = x + width;
      return;
    }
  }
  TextEntry entry{x, y, font, foreground, background, x + width, decoded};
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Only the start point is compared: the first glyph of a new run at (10, 50) drops the whole
    // old entry there, while a run starting at (16, 50) leaves it.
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
  ++clears_;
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

namespace {

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool StartsIn(const TextEntry& e, int x, int y, int width, int height) {
  // The right and bottom edges are outside: x 0 with width 10 takes starts 0 to 9.
  return e.x >= x && e.x < x + width && e.y >= y && e.y < y + height;
}

// The entries by row, top to bottom, and left to right in a row.
std::vector<const TextEntry*> InReadingOrder(const std::vector<TextEntry>& entries) {
  std::vector<const TextEntry*> order;
  for (const TextEntry& e : entries) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](const TextEntry* a, const TextEntry* b) {
    return a->y != b->y ? a->y < b->y : a->x < b->x;
  });
  return order;
}

}  // namespace

std::string TextTrace::ReadingText() const {
  std::string out, row;
  int rowY = 0;
  for (const TextEntry* e : InReadingOrder(entries_)) {
    std::string text = Trimmed(e->text);
    if (text.empty()) continue;
    if (!row.empty() && e->y != rowY) {
      out += row + "\n";
      row.clear();
    }
    rowY = e->y;
    row += (row.empty() ? "" : " ") + text;
  }
  return row.empty() ? out : out + row + "\n";
}

std::string TextTrace::TextIn(int x, int y, int width, int height) const {
  std::string out;
  for (const TextEntry* e : InReadingOrder(entries_)) {
    std::string text = Trimmed(e->text);
    // Rows are not kept apart here: text from a lower row follows after a blank.
    if (text.empty() || !StartsIn(*e, x, y, width, height)) continue;
    out += (out.empty() ? "" : " ") + text;
  }
  return out;
}

void TextTrace::Erase(int x, int y, int width, int height) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const TextEntry& e) { return StartsIn(e, x, y, width, height); }),
                 entries_.end());
  // The removal shifts indices, so the next glyph starts a new entry even where it would have
  // continued the previous one.
  last_ = -1;
}
