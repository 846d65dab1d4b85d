// Text sources and their byte form: escapes, the column encodings, refusals, and the
// generated table decoding back to what it was built from.
#include "gfx/text_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/text_table.h"

namespace {

std::string Encode(const char* source, int column, std::string* error = nullptr) {
  char out[512];
  char message[160];
  int n = EncodeTextCell(source, column, out, sizeof out, message, sizeof message);
  if (error) *error = n < 0 ? message : "";
  return n < 0 ? std::string("<error>") : std::string(out, static_cast<size_t>(n));
}

struct EncodeCase {
  const char* source;
  int column;
  const char* bytes;
};

constexpr EncodeCase kEncodeCases[] = {
    {"{OHM}/km", 0, "\x82/km"},
    {"R{sub:aE}", 0, "R\x94\x96"},
    {"C{sub:a-b}", 0, "C\x94\x9c\x95"},
    {"20{DEG}C", 0,
     "20\x86"
     "C"},
    {"{MU}F {DELTA}R", 0,
     "\x80"
     "F \x83R"},
    {"Größe", 2,
     "Gr\xf6\xdf"
     "e"},
    {"QUALITÀ", 3, "QUALIT\xc0"},
    {"ЁЛКА ёж", 1, "\xc5\xcb\xca\xc0 \xe5\xe6"},
    {"\\v012\\tCHELP\\n\\r003\\n", 0,
     "\x0b"
     "012\x09"
     "CHELP\x0a\x0d"
     "003\x0a"},
    {"\\b262,3,90;\\fc04\\f1", 0,
     "\x08"
     "262,3,90;\x0c"
     "c04\x0c"
     "1"},
    {"\\\\ \\{x\\}", 0, "\\ {x}"},
    {"{UP}{DOWN}{SP2}{#200}", 1, "\x18\x19\x02\xc8"},
};

TEST(TextCodec, EncodesEscapesAndLettersPerColumn) {
  for (const EncodeCase& c : kEncodeCases) {
    EXPECT_EQ(Encode(c.source, c.column), c.bytes) << c.source;
  }
}

struct RefusedCase {
  const char* source;
  int column;
  const char* mentions;
};

constexpr RefusedCase kRefusedCases[] = {
    {"ЖУК", 2, "column de"},     {"café", 1, "column ru"},      {"°C", 0, "U+00B0"},
    {"{FOO}", 0, "{FOO}"},       {"{sub:aq}", 0, "'q'"},        {"\\q", 0, "\\q"},
    {"{OHM", 0, "unterminated"}, {"a\tb", 0, "control byte 9"}, {"{#0}", 0, "1..255"},
    {"{#300}", 0, "1..255"},     {"\xc3", 0, "UTF-8"},          {"x\\", 0, "escape"},
};

TEST(TextCodec, RefusesWhatAColumnCannotHold) {
  for (const RefusedCase& c : kRefusedCases) {
    std::string error;
    EXPECT_EQ(Encode(c.source, c.column, &error), "<error>") << c.source;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.source << ": " << error;
  }
}

TEST(TextCodec, RefusesATextLongerThanItsBuffer) {
  char out[4];
  char error[80];
  EXPECT_EQ(EncodeTextCell("abc", 0, out, sizeof out, error, sizeof error), 3);
  EXPECT_EQ(EncodeTextCell("abcd", 0, out, sizeof out, error, sizeof error), -1);
}

TEST(TextCodec, DecodesToTheSourceForm) {
  char out[256];
  DecodeTextCell(
      "R\x94\x96 = 5\x82 \x0b"
      "012{\\",
      0, out, sizeof out);
  EXPECT_STREQ(out, "R{sub:aE} = 5{OHM} \\v012\\{\\\\");
  DecodeTextCell("\xc4\xe4", 1, out, sizeof out);
  EXPECT_STREQ(out, "Дд");
  DecodeTextCell("\xc4\xe4\xa7", 2, out, sizeof out);
  EXPECT_STREQ(out, "Ää{#167}");
  DecodeTextCell("ABCDEFGH", 0, out, 4);
  EXPECT_STREQ(out, "ABC");
}

// Every cell of the generated table decodes to a source text that encodes to the same bytes,
// so the dump and the sources describe one table.
TEST(TextTableData, EveryCellRoundTripsThroughItsSourceForm) {
  for (int id = 0; id < kTextCount; ++id) {
    for (int column = 0; column < kTextColumns; ++column) {
      const char* cell = TextCell(id, column);
      ASSERT_NE(cell, nullptr) << id;
      static char source[8192];
      DecodeTextCell(cell, column, source, sizeof source);
      EXPECT_EQ(Encode(source, column), cell) << "row " << id << " column " << column;
    }
  }
}

// A Russian cell that falls back to the English text draws bytes from 192 up as Cyrillic
// letters, so such a row needs a Russian text of its own.
TEST(TextTableData, RussianFallbacksHoldNoLatinLetters) {
  for (int id = 0; id < kTextCount; ++id) {
    if (std::strcmp(TextCell(id, kRussianColumn), TextCell(id, 0)) != 0) continue;
    bool latinLetter = false;
    for (const char* p = TextCell(id, 0); *p; ++p) {
      latinLetter = latinLetter || static_cast<unsigned char>(*p) >= 192;
    }
    EXPECT_FALSE(latinLetter) << "row " << id << " needs a Russian text";
  }
}

}  // namespace
