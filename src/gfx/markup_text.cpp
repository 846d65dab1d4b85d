// markup_text.cpp: the markup renderer: a byte reader over one text-table cell, the pending
// word with its wrap at x 318, and the position, line, picture, font and colour codes.
// Leans on text_table and draw.
#include "gfx/markup_text.h"

#include "gfx/draw.h"
#include "gfx/text_table.h"

namespace {

constexpr unsigned char kCodePicture = 8;   // \b
constexpr unsigned char kCodeTab = 9;       // \t
constexpr unsigned char kCodeNewLine = 10;  // \n
constexpr unsigned char kCodeY = 11;        // \v
constexpr unsigned char kCodeFont = 12;     // \f
constexpr unsigned char kCodeMargin = 13;   // \r
constexpr int32_t kWrapEdge = 318;
constexpr int kWordMax = 63;
constexpr int kFieldMax = 7;
constexpr int kLineMax = 255;

// Reads the text byte by byte in place; at the end it keeps answering 0 without moving on.
struct CellReader {
  const unsigned char* text;
  int32_t index = 0;
  unsigned char Next() {
    unsigned char c = text[index];
    if (c != 0) ++index;
    return c;
  }
  unsigned char Peek() const { return text[index]; }
};

// The leading-digits rule: an optional sign, then digits; anything else ends the number.
int32_t LeadingNumber(const char* s) {
  bool negative = *s == '-';
  if (*s == '-' || *s == '+') ++s;
  int32_t value = 0;
  for (; *s >= '0' && *s <= '9'; ++s) value = value * 10 + (*s - '0');
  return negative ? -value : value;
}

// Up to three bytes of a fixed field (fewer when the text ends inside it), as a number.
int32_t ReadThreeDigits(CellReader& reader) {
  char digits[4] = {};
  for (int i = 0; i < 3; ++i) {
    unsigned char c = reader.Next();
    if (c == 0) break;
    digits[i] = static_cast<char>(c);
  }
  return LeadingNumber(digits);
}

// A \b field up to its delimiter (consumed); longer fields keep their first seven bytes.
// Returns the number of bytes the field had; *ended is set when the text ended instead.
int ReadField(CellReader& reader, char delimiter, char (&field)[kFieldMax + 1], bool* ended) {
  int length = 0;
  field[0] = 0;
  for (;;) {
    unsigned char c = reader.Next();
    if (c == 0) {
      *ended = true;
      return length;
    }
    if (c == static_cast<unsigned char>(delimiter)) return length;
    if (length < kFieldMax) {
      field[length] = static_cast<char>(c);
      field[length + 1] = 0;
    }
    ++length;
  }
}

// The rest of the line: every byte up to, not including, the next newline or the end.
void ReadRestOfLine(CellReader& reader, char (&line)[kLineMax + 1]) {
  int length = 0;
  while (reader.Peek() != 0 && reader.Peek() != kCodeNewLine) {
    unsigned char c = reader.Next();
    if (length < kLineMax) line[length++] = static_cast<char>(c);
  }
  line[length] = 0;
}

struct MarkupState {
  int32_t margin = 1;
  char word[kWordMax + 1] = {};
  int wordLength = 0;
  int32_t wordWidth = 0;

  void NewLine() { SetCursor(margin, CursorY() + CurrentDrawState().fontHeight); }

  void FlushWord() {
    if (wordLength == 0) return;
    if (CursorX() + wordWidth > kWrapEdge) NewLine();
    word[wordLength] = 0;
    DrawString(word);
    wordLength = 0;
    wordWidth = 0;
  }

  void AddToWord(unsigned char c) {
    if (wordLength == kWordMax) FlushWord();  // a longer run of letters goes out in pieces
    word[wordLength++] = static_cast<char>(c);
    wordWidth += CharWidth(c);
  }
};

void HandleTab(CellReader& reader) {
  unsigned char kind = reader.Peek();
  if (kind != 'C' && kind != 'L' && kind != 'c' && kind != 'l') {
    SetCursor(ReadThreeDigits(reader), CursorY());
    return;
  }
  reader.Next();
  char line[kLineMax + 1];
  ReadRestOfLine(reader, line);
  if (kind == 'C') {
    SetCursor(160, CursorY());
    DrawStringCentred(line);
  } else if (kind == 'L') {
    SetCursor(319, CursorY());
    DrawStringRight(line);
  } else {
    char digits[4] = {};
    int length = 0;
    while (length < 3 && line[length] != 0) {
      digits[length] = line[length];
      ++length;
    }
    SetCursor(LeadingNumber(digits), CursorY());
    if (length == 3 && line[3] != 0) {
      if (kind == 'c') {
        DrawStringCentred(line + 3);
      } else {
        DrawStringRight(line + 3);
      }
    }
  }
}

void HandleGraphic(CellReader& reader) {
  char field[kFieldMax + 1];
  bool ended = false;
  ReadField(reader, ',', field, &ended);
  if (ended) return;
  bool hline = field[0] == 'x' && field[1] == 'l' && field[2] == 'n' && field[3] == 0;
  bool vline = field[0] == 'y' && field[1] == 'l' && field[2] == 'n' && field[3] == 0;
  int32_t pictureId = LeadingNumber(field);
  int xLength = ReadField(reader, ',', field, &ended);
  if (ended) return;
  int32_t x = LeadingNumber(field);
  if (!hline && !vline) {
    if (xLength < 3) x *= 8;  // a one- or two-digit x counts in byte columns
    ReadField(reader, ';', field, &ended);
    if (ended) return;
    DrawPicture(static_cast<uint32_t>(pictureId), x, LeadingNumber(field));
    return;
  }
  ReadField(reader, ',', field, &ended);
  if (ended) return;
  int32_t y = LeadingNumber(field);
  ReadField(reader, ';', field, &ended);
  if (ended) return;
  int32_t length = LeadingNumber(field);
  int32_t colour = CurrentDrawState().foreground;
  if (hline) {
    HLine(x, y, length, colour);
  } else {
    VLine(x, y, length, colour);
  }
}

void HandleFont(CellReader& reader) {
  unsigned char c = reader.Next();
  if (c >= '0' && c <= '3') {
    SelectFont(c - '0');
  } else if (c == 'c') {
    char digits[3] = {};
    for (int i = 0; i < 2; ++i) {
      unsigned char d = reader.Next();
      if (d == 0) break;
      digits[i] = static_cast<char>(d);
    }
    int32_t colour = LeadingNumber(digits);
    if (digits[0] >= '0' && digits[0] <= '9' && colour >= 0 && colour <= 15) {
      SetTextColours(colour, CurrentDrawState().background);
    }
  }
}

}  // namespace

void DrawMarkupText(int32_t textId) {
  DrawMarkupString(TextOf(textId));
}

void DrawMarkupString(const char* text) {
  CellReader reader{reinterpret_cast<const unsigned char*>(text)};
  MarkupState state;
  const int savedFont = CurrentDrawState().font;
  SetCursor(1, 35);
  for (;;) {
    unsigned char c = reader.Next();
    bool separator = c == 0 || c == ' ' || (c >= kCodePicture && c <= kCodeMargin);
    if (!separator) {
      state.AddToWord(c);
      continue;
    }
    state.FlushWord();
    if (c == 0) break;
    switch (c) {
      case ' ':
        if (CursorX() + CharWidth(' ') > kWrapEdge) {
          state.NewLine();
        } else {
          DrawChar(' ');
        }
        break;
      case kCodeNewLine:
        state.NewLine();
        break;
      case kCodeY:
        SetCursor(CursorX(), ReadThreeDigits(reader));
        break;
      case kCodeMargin:
        state.margin = ReadThreeDigits(reader);
        SetCursor(state.margin, CursorY());
        break;
      case kCodeTab:
        HandleTab(reader);
        break;
      case kCodePicture:
        HandleGraphic(reader);
        break;
      case kCodeFont:
        HandleFont(reader);
        break;
      default:
        break;
    }
  }
  SelectFont(savedFont);
  SetNormalColours();
}
