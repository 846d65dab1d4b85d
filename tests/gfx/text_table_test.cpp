// The text table: its cells against a fixture of every column, rows the screens depend on,
// lookups in the selected language, the length rule of printable rows, and every layout page
// drawn whole in every offered language.
#include "gfx/text_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "gfx/charset.h"
#include "gfx/draw.h"
#include "gfx/font_table.h"
#include "gfx/language.h"
#include "gfx/markup_text.h"
#include "gfx/text_codec.h"
#include "host/device_host.h"

// Converted at build time from tests/gfx/text_sources/every_column.
extern const TextTableData kEveryColumnTextTable;

namespace {

struct FixtureCell {
  int32_t id;
  int column;
  const char* text;  // the encoded bytes
};

// The fixture's rows sit on both sides of the marks at rows 16 and 32 and at the last row;
// German gives row 17 as the empty text, Russian repeats the English row 18, Italian has no
// row of its own, Slovak has two.
constexpr FixtureCell kFixtureCells[] = {
    {3, 0, "START"},
    {3, 1, "START"},
    {3, 2, "START"},
    {3, 3, "START"},
    {3, 4, "SPUSTI"},
    {15, 0, "FIFTEEN"},
    {15, 1, "FIFTEEN"},
    {15, 2, "F\xdcNFZEHN"},
    {16, 0, "SIXTEEN"},
    {16, 1, "\xc4\xc0"},
    {16, 2, "SIXTEEN"},
    {17, 0, "SEVENTEEN"},
    {17, 1, "SEVENTEEN"},
    {17, 2, ""},
    {17, 4, "SEVENTEEN"},
    {18, 0, "EIGHTEEN"},
    {18, 1, "EIGHTEEN"},
    {18, 2, "ACHTZEHN"},
    {20, 0, ""},
    {20, 1, ""},
    {20, 2, "ZWANZIG"},
    {31, 3, "LAST OF A MARK"},
    {32, 4, "FIRST OF A MARK"},
    {1297, 0, "END"},
    {1297, 1, "END"},
    {1297, 2, "ENDE"},
    {1297, 3, "END"},
    {1297, 4, "KONIEC"},
};

bool FixtureGives(int32_t id) {
  for (const FixtureCell& cell : kFixtureCells) {
    if (cell.id == id) return true;
  }
  return false;
}

TEST(TextTableLayout, EveryCellOfTheFixtureReadsAsItsSourcesGiveIt) {
  for (const FixtureCell& cell : kFixtureCells) {
    EXPECT_STREQ(TextCellOf(kEveryColumnTextTable, cell.id, cell.column), cell.text)
        << "row " << cell.id << " column " << cell.column;
  }
  // Rows no source gives are empty in every column, wherever they sit between the given ones.
  for (int32_t id = 0; id < kTextCount; ++id) {
    if (FixtureGives(id)) continue;
    for (int column = 0; column < kTextColumns; ++column)
      EXPECT_STREQ(TextCellOf(kEveryColumnTextTable, id, column), "") << id << " " << column;
  }
  for (int32_t id : {-1, kTextCount, INT32_MIN})
    EXPECT_STREQ(TextCellOf(kEveryColumnTextTable, id, 0), "");
  for (int column : {-1, kTextColumns})
    EXPECT_STREQ(TextCellOf(kEveryColumnTextTable, 3, column), "");
}

// An untranslated cell, and one translated to the English text, is the English cell itself:
// no text is stored twice, and a column without texts of its own has no storage.
TEST(TextTableLayout, UntranslatedCellsAreTheEnglishCell) {
  for (const FixtureCell& cell : kFixtureCells) {
    if (cell.column == 0 || std::strcmp(cell.text, TextCellOf(kEveryColumnTextTable, cell.id, 0)))
      continue;
    EXPECT_EQ(TextCellOf(kEveryColumnTextTable, cell.id, cell.column),
              TextCellOf(kEveryColumnTextTable, cell.id, 0))
        << "row " << cell.id << " column " << cell.column;
  }
  EXPECT_EQ(kEveryColumnTextTable.columns[3].texts, nullptr);
  EXPECT_NE(kEveryColumnTextTable.columns[4].texts, nullptr);
  // So in the shipped table: a cell that reads as in English is the English cell.
  for (int32_t id = 0; id < kTextCount; ++id) {
    for (int column = 1; column < kTextColumns; ++column) {
      if (std::strcmp(TextCell(id, column), TextCell(id, 0)) != 0) continue;
      EXPECT_EQ(TextCell(id, column), TextCell(id, 0)) << "row " << id << " column " << column;
    }
  }
}

struct GlyphRecorder : TextTraceSink {
  struct Glyph {
    int32_t x, y;
    int font;
    unsigned char code;
    int width;
  };
  std::vector<Glyph> glyphs;
  void OnGlyph(int32_t x, int32_t y, int font, int32_t, int32_t, unsigned char code, int,
               int width) override {
    glyphs.push_back({x, y, font, code, width});
  }
  void OnClearScreen() override {}
};

class TextTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SelectFont(2);
    SetNormalColours();
  }
  void TearDown() override { SetTextTraceSink(nullptr); }
  void Select(int32_t language) {
    language_ = language;
    SelectLanguageParameter(&language_);
  }
  static std::string Source(int32_t id, int column) {
    static char out[8192];
    DecodeTextCell(TextCell(id, column), column, out, sizeof out);
    return out;
  }
  int32_t language_ = kLanguageEnglish;
};

bool IsMarkupCode(unsigned char c) {
  return c >= 8 && c <= 13;
}

// Message bodies of the confirmations and message windows are drawn by the markup renderer
// too, with its word wrap, even where they carry no layout code.
constexpr int32_t kMessageBodies[] = {251, 274, 275, 278, 279, 280, 281, 286, 287, 314};

bool IsMarkupRow(int32_t id) {
  for (int32_t body : kMessageBodies) {
    if (body == id) return true;
  }
  for (const char* p = TextCell(id, 0); *p; ++p) {
    if (IsMarkupCode(static_cast<unsigned char>(*p))) return true;
  }
  return false;
}

// The glyphs a markup text should put on the page, spaces aside: every byte that is not part
// of a layout code. A position code without its three digits counts as -1000, so that a
// page whose code swallowed letters cannot pass.
int ContentGlyphs(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  int count = 0;
  auto skip = [&p](int n) {
    for (int i = 0; i < n && *p; ++i) ++p;
  };
  auto digits = [&p, &count]() {
    for (int i = 0; i < 3; ++i) {
      if (p[i] < '0' || p[i] > '9') count -= 1000;
      if (p[i] == 0) return;
    }
    p += 3;
  };
  while (*p) {
    unsigned char c = *p++;
    if (c == 11 || c == 13) {
      digits();
    } else if (c == 9) {
      if (*p == 'C' || *p == 'L') {
        skip(1);
      } else if (*p == 'c' || *p == 'l') {
        skip(1);
        digits();
      } else {
        digits();
      }
    } else if (c == 8) {
      while (*p && *p != ';') ++p;
      skip(1);
    } else if (c == 12) {
      skip(*p == 'c' ? 3 : 1);
    } else if (c != 10 && c != ' ') {
      ++count;
    }
  }
  return count;
}

// A page that wraps between a number and its unit ("250" at a line end, "V" starting the
// next line) reads as two values. Returns the unit that starts a line after a number.
std::string UnitWrappedAwayFromItsNumber(const std::vector<GlyphRecorder::Glyph>& glyphs,
                                         int column) {
  static const char* const units[] = {"V",   "В",      "pF",    "пФ", "nF", "нФ", "{MU}F",
                                      "мкФ", "{DEG}C", "{OHM}", "m",  "м",  "km", "км",
                                      "mm",  "мм",     "s",     "с",  "%",  "ms", "мс"};
  bool lineEndsWithDigit = false;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    bool lineStart = i == 0 || glyphs[i].y != glyphs[i - 1].y;
    if (lineStart && i > 0 && lineEndsWithDigit) {
      std::string word;
      for (size_t k = i; k < glyphs.size() && glyphs[k].y == glyphs[i].y; ++k) {
        if (glyphs[k].code == ' ' || std::strchr(",.;:)", glyphs[k].code)) break;
        word += static_cast<char>(glyphs[k].code);
      }
      char source[64];
      DecodeTextCell(word.c_str(), column, source, sizeof source);
      for (const char* unit : units) {
        if (source == std::string(unit)) return unit;
      }
    }
    if (glyphs[i].code != ' ') lineEndsWithDigit = glyphs[i].code >= '0' && glyphs[i].code <= '9';
  }
  return "";
}

// The words of a drawn page, line by line: runs of letter glyphs, each decoded to its source
// form with the column's code page.
struct DrawnWord {
  std::string text;
  bool afterNumber;  // a digit, then one blank or fine spacer, then this word
};

bool IsLetterByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 192 && c != 215 && c != 247);
}

std::vector<DrawnWord> DrawnWords(const std::vector<GlyphRecorder::Glyph>& glyphs, int column) {
  std::vector<DrawnWord> words;
  for (size_t i = 0; i < glyphs.size();) {
    if (!IsLetterByte(glyphs[i].code)) {
      ++i;
      continue;
    }
    std::string bytes;
    bool afterNumber = i >= 2 && glyphs[i - 1].y == glyphs[i].y && glyphs[i - 2].y == glyphs[i].y &&
                       (glyphs[i - 1].code == ' ' || IsSpacer(glyphs[i - 1].code)) &&
                       glyphs[i - 2].code >= '0' && glyphs[i - 2].code <= '9';
    size_t k = i;
    for (; k < glyphs.size() && glyphs[k].y == glyphs[i].y && IsLetterByte(glyphs[k].code); ++k)
      bytes += static_cast<char>(glyphs[k].code);
    char source[256];
    DecodeTextCell(bytes.c_str(), column, source, sizeof source);
    words.push_back({source, afterNumber});
    i = k;
  }
  return words;
}

// A word that starts with two capitals and goes on in small letters ("KÜpfmüller") is a slip
// of the shift key; the unit names MOhm and GOhm are written so on purpose.
std::string ShiftSlip(const std::vector<DrawnWord>& words) {
  auto upper = [](unsigned c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE); };
  auto lower = [](unsigned c) { return (c >= 'a' && c <= 'z') || c >= 0xDF; };
  for (const DrawnWord& w : words) {
    // Compare Latin-1 letters: the source form is UTF-8, two bytes for each of them.
    std::vector<unsigned> letters;
    for (size_t i = 0; i < w.text.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(w.text[i]);
      if (c == 0xC3 && i + 1 < w.text.size()) {
        letters.push_back(0x40u + static_cast<unsigned char>(w.text[++i]));
      } else if (c < 0x80) {
        letters.push_back(c);
      } else {
        letters.clear();  // Cyrillic: not checked here
        break;
      }
    }
    if (letters.size() >= 3 && upper(letters[0]) && upper(letters[1]) && lower(letters[2]))
      return w.text;
  }
  return "";
}

// The Russian screens print the units of the value printers in Latin letters (V, pF, km, A ...)
// and the seconds of the countdown in Cyrillic: a help page that writes one of the former in
// Cyrillic after a number, or km and its kin anywhere, or the seconds as a Latin s, mixes the
// conventions.
std::string CyrillicUnit(const std::vector<DrawnWord>& words) {
  static const char* const anywhere[] = {"км", "пФ", "нФ", "мкФ", "мА", "мкА", "Ом"};
  // These are also words or placeholders ("в", "мм" of a time format) away from a number.
  static const char* const afterNumber[] = {"В", "м", "Ф", "А", "мм", "мс", "s"};
  for (const DrawnWord& w : words) {
    for (const char* unit : anywhere)
      if (w.text == unit) return w.text;
    if (!w.afterNumber) continue;
    for (const char* unit : afterNumber)
      if (w.text == unit) return w.text;
  }
  return "";
}

struct QuotedRow {
  int32_t id;
  const char* english;
};

constexpr QuotedRow kQuotedRows[] = {
    {0, ""},
    {1, " "},
    {2, "MEASURING MODE"},
    {237, "** INVALID TIME **"},
    {248, "LOAD FACTORY DEFAULTS"},
    {250, "LANGUAGE"},
    {251, "Select language"},
    {252, "ENGLISH"},
    {256, "SLOVAK"},
    {282, "YES"},
    {283, "NO"},
    {409, "SELFTEST:"},
    {410, "PASSED"},
    {639, "CAPACITIVE BALANCE BETWEEN C{sub:aE} AND C{sub:bE}"},
    {645, "KÜPFMÜLLER METHOD"},
    {695, "{OHM}"},
    {702, "{DEG}C"},
    {727, "START THE MEASUREMENT WITH START/STOP"},
    {746, "Unsaved results will be lost."},
    {859, "WITH SHORT CIRCUIT  (EN 50289-1-5:2001)"},
    {908, "R{sub:aE}"},
    {1185, "tan {delta}"},
    {1297, "START THE MEASUREMENT WITH ENTER"},
};

TEST_F(TextTableTest, QuotedRowsHoldTheirEnglishText) {
  for (const QuotedRow& row : kQuotedRows) EXPECT_EQ(Source(row.id, 0), row.english) << row.id;
  EXPECT_EQ(Source(278, 0), "All stored results will be lost.\\n\\nContinue?");
  EXPECT_EQ(TextCell(278, 0)[32], '\n');
}

TEST_F(TextTableTest, LanguageNamesAndModeNamesAreTheSameInEveryColumnWhereTheyMustBe) {
  const char* const names[] = {"ENGLISH", "RUSSIAN", "GERMAN", "ITALIAN", "SLOVAK"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Source(252 + i, 0), names[i]);
  for (int id = 428; id <= 549; ++id) {
    for (int column = 1; column < kTextColumns; ++column) {
      EXPECT_STREQ(TextCell(id, column), TextCell(id, 0)) << id;
    }
  }
  // Units read the same in every language: the value printers put their Latin prefixes
  // (k, M, µ ...) in front of them.
  const int32_t units[] = {150, 152, 158, 345, 694, 695, 697, 698, 700, 701, 702, 828, 829};
  for (int32_t id : units) {
    for (int column = 1; column < kTextColumns; ++column) {
      EXPECT_STREQ(TextCell(id, column), TextCell(id, 0)) << "unit row " << id;
    }
  }
  // The short labels of the cable diagrams, the section lines and the statistics page sit on
  // their pictures and columns: S1 S2 S3 SN, /S and " (S", n:n and n:n+1, -20% and +20%.
  const char* const labels[] = {"S1",  "S2",  "S3",    "SN",   "/S",
                                " (S", "n:n", "n:n+1", "-20%", "+20%"};
  for (int32_t i = 0; i < 10; ++i) {
    for (int column = 0; column < kTextColumns; ++column) {
      EXPECT_STREQ(TextCell(1202 + i, column), labels[i]) << "label row " << 1202 + i;
    }
  }
  // The power-off times are choices in words, not units after a printed value: Russian
  // writes its own abbreviation of minutes.
  EXPECT_EQ(Source(244, kRussianColumn), "5 мин");
  EXPECT_EQ(Source(245, kRussianColumn), "15 мин");
  EXPECT_EQ(Source(246, kRussianColumn), "60 мин");
  EXPECT_EQ(Source(1018, kRussianColumn).find("так же"), std::string::npos);  // "также"
  EXPECT_EQ(Source(428, 0), "VAB");
  EXPECT_EQ(Source(433, 0), "E_AB_LX");
  EXPECT_EQ(Source(488, 0), "B_A_G500V");
}

TEST_F(TextTableTest, LookupFollowsTheSelectedLanguageAtEveryCall) {
  EXPECT_STREQ(TextOf(282), TextCell(282, 0));
  Select(kLanguageRussian);
  EXPECT_STREQ(TextOf(282), TextCell(282, 1));
  EXPECT_GE(static_cast<unsigned char>(TextOf(282)[0]), 192);  // Cyrillic
  EXPECT_STREQ(TextOf(1188), "QDR45");                         // a name stays as it is
  Select(kLanguageGerman);
  EXPECT_STREQ(TextOf(283), TextCell(283, 2));
  EXPECT_EQ(TextChar(283, 0), static_cast<unsigned char>(TextCell(283, 2)[0]));
}

TEST_F(TextTableTest, EmptyRowAndIdsOutsideTheTablePrintNothingAndHaveNoWidth) {
  GlyphRecorder recorder;
  SetTextTraceSink(&recorder);
  for (int32_t id : {0, -1, kTextCount, 5000, INT32_MIN}) {
    SetCursor(10, 50);
    PrintText(id);
    PrintTextCentred(id);
    PrintTextRight(id);
    EXPECT_TRUE(recorder.glyphs.empty()) << id;
    EXPECT_EQ(TextIdWidth(id), 0) << id;
    EXPECT_STREQ(TextOf(id), "") << id;
    EXPECT_EQ(TextChar(id, 0), 0) << id;
  }
  EXPECT_EQ(TextIdWidth(282), TextWidth(TextCell(282, 0)));
}

TEST_F(TextTableTest, PrintedRowsDrawTheirTextAtTheCursor) {
  GlyphRecorder recorder;
  SetTextTraceSink(&recorder);
  SetCursor(160, 80);
  PrintTextRight(409);
  ASSERT_FALSE(recorder.glyphs.empty());
  EXPECT_EQ(recorder.glyphs.back().x + recorder.glyphs.back().width, 160);
  recorder.glyphs.clear();
  SetCursor(160, 100);
  PrintTextCentred(232);
  EXPECT_EQ(recorder.glyphs.front().x, 160 - TextIdWidth(232) / 2);
}

// The printing operations copy through 128 bytes; only the layout pages may be longer.
TEST_F(TextTableTest, RowsThatAreNotLayoutPagesFitThePrintBuffer) {
  for (int id = 0; id < kTextCount; ++id) {
    if (IsMarkupRow(id)) continue;
    for (int column = 0; column < kTextColumns; ++column) {
      EXPECT_LE(std::strlen(TextCell(id, column)), 127u) << "row " << id << " column " << column;
    }
  }
}

constexpr int32_t kSoftKeys[] = {185, 186, 187, 270,  271,  277,  282,  283,  293,  304,  305, 321,
                                 568, 710, 711, 712,  713,  714,  717,  718,  722,  743,  814, 820,
                                 824, 852, 854, 1097, 1098, 1099, 1149, 1170, 1171, 1181, 1188};

// Soft-key captions are centred in boxes of 77 pixels; every other printable row must at
// least fit the width of the screen in the text font.
TEST_F(TextTableTest, CaptionsFitTheirBoxesInEveryOfferedLanguage) {
  for (int32_t language = kLanguageEnglish; language <= kLanguageItalian; ++language) {
    Select(language);
    for (int32_t id : kSoftKeys) {
      EXPECT_LE(TextIdWidth(id), 77) << "soft key " << id << " language " << language;
    }
    for (int id = 0; id < kTextCount; ++id) {
      if (!IsMarkupRow(id)) {
        EXPECT_LE(TextIdWidth(id), 320) << "row " << id << " language " << language;
      }
    }
  }
}

// A Russian soft key that shows the English word is a missing translation; only names and
// symbols (file formats, the slave device, N and RC, +/-) read the same.
TEST_F(TextTableTest, SoftKeyWordsHaveTheirOwnRussianCaption) {
  const int32_t names[] = {321, 1097, 1098, 1099, 1170, 1171, 1188};
  for (int32_t id : kSoftKeys) {
    if (std::find(std::begin(names), std::end(names), id) != std::end(names)) continue;
    EXPECT_STRNE(TextCell(id, kRussianColumn), TextCell(id, 0)) << "soft key " << id;
  }
}

// Help pages, message pages and menu backgrounds are laid out for one screen: nothing may be
// refused at the right edge, nothing may run into the soft-key bar or the status bar.
TEST_F(TextTableTest, EveryLayoutPageDrawsWholeInEveryOfferedLanguage) {
  GlyphRecorder recorder;
  SetTextTraceSink(&recorder);
  int pages = 0;
  for (int id = 0; id < kTextCount; ++id) {
    if (!IsMarkupRow(id)) continue;
    ++pages;
    for (int32_t language = kLanguageEnglish; language <= kLanguageItalian; ++language) {
      Select(language);
      recorder.glyphs.clear();
      SelectFont(2);
      DrawMarkupText(id);
      int drawn = 0;
      for (const auto& g : recorder.glyphs) {
        if (g.code != ' ') ++drawn;
        EXPECT_GE(g.y, 9) << "row " << id << " language " << language;
        EXPECT_LE(g.y + kFontTable[g.font].height, 227)
            << "row " << id << " language " << language << " glyph '" << g.code << "'";
      }
      EXPECT_EQ(drawn, ContentGlyphs(TextOf(id)))
          << "row " << id << " language " << language << " lost characters";
      EXPECT_EQ(UnitWrappedAwayFromItsNumber(recorder.glyphs, language - kLanguageEnglish), "")
          << "row " << id << " language " << language;
      const std::vector<DrawnWord> words = DrawnWords(recorder.glyphs, language - kLanguageEnglish);
      EXPECT_EQ(ShiftSlip(words), "") << "row " << id << " language " << language;
      if (language == kLanguageRussian) {
        EXPECT_EQ(CyrillicUnit(words), "") << "row " << id;
      }
    }
  }
  EXPECT_GT(pages, 0);
}

}  // namespace
