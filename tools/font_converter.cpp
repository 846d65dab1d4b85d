// font_converter.cpp: turns the text-art font sources of data/fonts into the generated
// kFontTable source. Leans on nothing but the standard library; fails naming file and line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFonts = 4;
constexpr int kEnglishGlyphs = 256;
constexpr int kUpperGlyphs = 64;  // codes 192..255 of the language sets
constexpr int kFirstUpperCode = 192;

struct Glyph {
  bool present = false;
  int width = 0;
  std::vector<uint16_t> rows;
};

struct FontSource {
  int font = -1;
  int height = 0;
  Glyph english[kEnglishGlyphs];
  Glyph russian[kUpperGlyphs];
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
  if (line > 0)
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, message.c_str());
  else
    std::fprintf(stderr, "%s: %s\n", file.c_str(), message.c_str());
  std::exit(1);
}

bool ParseInt(const std::string& word, int& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (*end != 0 || v < -100000 || v > 100000) return false;
  value = static_cast<int>(v);
  return true;
}

// Strips a trailing "; comment" and surrounding blanks.
std::string StripComment(const std::string& line) {
  std::string s = line.substr(0, line.find(';'));
  size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

void ReadSource(const std::string& path, FontSource& font) {
  std::ifstream in(path);
  if (!in) Fail(path, 0, "cannot open");
  enum class Set { None, English, Russian } set = Set::None;
  std::string line;
  int lineNo = 0;
  Glyph* glyph = nullptr;  // the glyph whose rows are being read
  int glyphLine = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string text = StripComment(line);
    if (glyph != nullptr && static_cast<int>(glyph->rows.size()) < font.height) {
      if (text.rfind("glyph", 0) == 0 || text.rfind("set", 0) == 0 || text.empty())
        Fail(path, lineNo,
             "the glyph above has " + std::to_string(glyph->rows.size()) + " of " +
                 std::to_string(font.height) + " rows");
      if (static_cast<int>(text.size()) != glyph->width)
        Fail(path, lineNo,
             "row of " + std::to_string(text.size()) + " columns, glyph width is " +
                 std::to_string(glyph->width));
      uint16_t bits = 0;
      for (int col = 0; col < glyph->width; ++col) {
        if (text[col] == '#')
          bits |= static_cast<uint16_t>(0x8000u >> col);
        else if (text[col] != '.')
          Fail(path, lineNo,
               std::string("unexpected character '") + text[col] +
                   "' in a glyph row (use '#' and '.')");
      }
      glyph->rows.push_back(bits);
      continue;
    }
    glyph = nullptr;
    if (text.empty()) continue;
    std::istringstream words(text);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    int value = 0;
    if (w[0] == "font" && w.size() == 2 && ParseInt(w[1], value) && value >= 0 && value < kFonts) {
      if (font.font >= 0) Fail(path, lineNo, "font given twice");
      font.font = value;
    } else if (w[0] == "height" && w.size() == 2 && ParseInt(w[1], value) && value >= 1 &&
               value <= 16) {
      if (font.height != 0) Fail(path, lineNo, "height given twice");
      font.height = value;
    } else if (w[0] == "set" && w.size() == 2 && (w[1] == "english" || w[1] == "russian")) {
      set = w[1] == "english" ? Set::English : Set::Russian;
    } else if (w[0] == "glyph") {
      int code = 0, width = 0;
      if (w.size() != 4 || !ParseInt(w[1], code) || w[2] != "width" || !ParseInt(w[3], width))
        Fail(path, lineNo, "expected 'glyph CODE width WIDTH'");
      if (font.height == 0) Fail(path, lineNo, "glyph before the height line");
      if (set == Set::None) Fail(path, lineNo, "glyph before a 'set' line");
      if (width < 1 || width > 16) Fail(path, lineNo, "width must be 1..16");
      if (set == Set::English) {
        if (code < 0 || code >= kEnglishGlyphs) Fail(path, lineNo, "code must be 0..255");
        glyph = &font.english[code];
      } else {
        if (code < kFirstUpperCode || code > 255)
          Fail(path, lineNo, "code must be 192..255 in the russian set");
        glyph = &font.russian[code - kFirstUpperCode];
      }
      if (glyph->present) Fail(path, lineNo, "glyph " + std::to_string(code) + " given twice");
      glyph->present = true;
      glyph->width = width;
      glyphLine = lineNo;
    } else {
      Fail(path, lineNo, "cannot read '" + text + "'");
    }
  }
  if (glyph != nullptr && static_cast<int>(glyph->rows.size()) < font.height)
    Fail(path, glyphLine, "glyph has fewer than " + std::to_string(font.height) + " rows");
  if (font.font < 0) Fail(path, 0, "no 'font' line");
  if (font.height == 0) Fail(path, 0, "no 'height' line");
  for (int c = 0; c < kEnglishGlyphs; ++c)
    if (!font.english[c].present) Fail(path, 0, "english set lacks glyph " + std::to_string(c));
  for (int c = 0; c < kUpperGlyphs; ++c)
    if (!font.russian[c].present)
      Fail(path, 0, "russian set lacks glyph " + std::to_string(c + kFirstUpperCode));
}

void WriteSet(std::FILE* out, const char* name, const Glyph* glyphs, int count, int height) {
  std::fprintf(out, "constexpr uint16_t %sGlyphs[%d] = {\n", name, count * height);
  for (int g = 0; g < count; ++g) {
    std::fprintf(out, "   ");
    for (int r = 0; r < height; ++r) std::fprintf(out, " 0x%04X,", glyphs[g].rows[r]);
    std::fprintf(out, "\n");
  }
  std::fprintf(out, "};\nconstexpr uint8_t %sWidths[%d] = {", name, count);
  for (int g = 0; g < count; ++g)
    std::fprintf(out, "%s%d,", g % 16 == 0 ? "\n    " : " ", glyphs[g].width);
  std::fprintf(out, "\n};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 + kFonts) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp FONT0.txt FONT1.txt FONT2.txt FONT3.txt\n", argv[0]);
    return 2;
  }
  static FontSource fonts[kFonts];
  for (int i = 0; i < kFonts; ++i) {
    ReadSource(argv[2 + i], fonts[i]);
    if (fonts[i].font != i)
      Fail(argv[2 + i], 0,
           "holds font " + std::to_string(fonts[i].font) + ", expected font " + std::to_string(i));
  }
  std::string tmp = std::string(argv[1]) + ".tmp";
  std::FILE* out = std::fopen(tmp.c_str(), "w");
  if (!out) Fail(tmp, 0, "cannot write");
  std::fprintf(out,
               "// Generated by font_converter from the font sources; do not edit.\n"
               "#include \"gfx/font_table.h\"\n\nnamespace {\n\n");
  for (int i = 0; i < kFonts; ++i) {
    std::string english = "kFont" + std::to_string(i) + "English";
    std::string russian = "kFont" + std::to_string(i) + "Russian";
    WriteSet(out, english.c_str(), fonts[i].english, kEnglishGlyphs, fonts[i].height);
    WriteSet(out, russian.c_str(), fonts[i].russian, kUpperGlyphs, fonts[i].height);
  }
  std::fprintf(
      out,
      "}  // namespace\n\n// German, Italian and Slovak share the English set's upper quarter.\n"
      "const FontRecord kFontTable[kFontCount] = {\n");
  for (int i = 0; i < kFonts; ++i) {
    int h = fonts[i].height;
    std::fprintf(out,
                 "    {{kFont%dEnglishGlyphs, kFont%dRussianGlyphs, kFont%dEnglishGlyphs + %d,\n"
                 "      kFont%dEnglishGlyphs + %d, kFont%dEnglishGlyphs + %d},\n"
                 "     {kFont%dEnglishWidths, kFont%dRussianWidths, kFont%dEnglishWidths + %d,\n"
                 "      kFont%dEnglishWidths + %d, kFont%dEnglishWidths + %d},\n"
                 "     %d},\n",
                 i, i, i, kFirstUpperCode * h, i, kFirstUpperCode * h, i, kFirstUpperCode * h, i, i,
                 i, kFirstUpperCode, i, kFirstUpperCode, i, kFirstUpperCode, h);
  }
  std::fprintf(out, "};\n");
  if (std::fclose(out) != 0 || std::rename(tmp.c_str(), argv[1]) != 0)
    Fail(argv[1], 0, "cannot write");
  return 0;
}
