// make_text_table.cpp: the build-time converter from the UTF-8 text sources (one file per
// language column) to the generated compact text table and the header of named text ids.
// Leans on text_codec for the encodings and text_table for the table's form.
//
// usage: make_text_table [--table NAME] SOURCE_DIR OUTPUT.cpp [IDS.h]
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/text_codec.h"
#include "gfx/text_table.h"

namespace {

struct SourceCell {
  bool given = false;
  int line = 0;
  std::string text;
};

struct Column {
  std::string path;
  std::vector<SourceCell> cells = std::vector<SourceCell>(kTextCount);
};

bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
  return false;
}

bool ReadColumn(const std::string& dir, int column, Column& out) {
  out.path = dir + "/" + TextColumnName(column) + ".txt";
  std::ifstream in(out.path, std::ios::binary);
  if (!in) return Fail(out.path, "cannot open");
  std::string line;
  int lineNo = 0;
  int current = -1;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string where = out.path + ":" + std::to_string(lineNo);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '\t') {
      if (current < 0) return Fail(where, "continuation line before any row");
      out.cells[current].text += line.substr(1);
      continue;
    }
    size_t tab = line.find('\t');
    std::string idText = line.substr(0, tab);
    int id = 0;
    bool digits = !idText.empty() && idText.size() <= 4;
    for (char c : idText) {
      if (c < '0' || c > '9')
        digits = false;
      else
        id = id * 10 + (c - '0');
    }
    if (!digits || id >= kTextCount) {
      return Fail(where, "expected a row number 0.." + std::to_string(kTextCount - 1) +
                             " and a tab, found \"" + idText + "\"");
    }
    SourceCell& cell = out.cells[id];
    if (cell.given) {
      return Fail(where, "row " + std::to_string(id) + ", column " + TextColumnName(column) +
                             ": given twice (first at line " + std::to_string(cell.line) + ")");
    }
    cell.given = true;
    cell.line = lineNo;
    cell.text = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    current = id;
  }
  return true;
}

std::string CLiteral(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 32 && c < 127 && c != '?') {
      out += static_cast<char>(c);
    } else {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  return out + "\"";
}


// A symbol of the sources as it reads in a name ({OHM} -> "Ohm"); other symbols read as a
// word break.
std::string SymbolWord(const std::string& symbol) {
  static const std::map<std::string, std::string> kWords = {
      {"OHM", "Ohm"},     {"MU", "Micro"},   {"DEG", "Deg"},     {"DIAM", "Diam"},
      {"DELTA", "Delta"}, {"delta", "Delta"}, {"APPROX", "Approx"}, {"NE", "Ne"}};
  if (symbol.rfind("sub:", 0) == 0) return symbol.substr(4);
  auto it = kWords.find(symbol);
  return it == kWords.end() ? " " : " " + it->second + " ";
}

// The words of an English source text without its markup codes: "\\tCThe test {OHM}" reads
// "The test Ohm".
std::string PlainWords(const std::string& text) {
  std::string out;
  size_t i = 0;
  auto digits = [&] {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  };
  while (i < text.size()) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      char code = text[i + 1];
      i += 2;
      if (code == 'v' || code == 'r') {
        digits();
      } else if (code == 't') {
        if (i < text.size() && (text[i] == 'C' || text[i] == 'L')) {
          ++i;
        } else {
          if (i < text.size() && (text[i] == 'c' || text[i] == 'l')) ++i;
          digits();
        }
      } else if (code == 'b') {
        while (i < text.size() && text[i] != ';') ++i;
        if (i < text.size()) ++i;
      } else if (code == 'f') {
        if (i < text.size() && text[i] == 'c') ++i;
        digits();
      }
      out += ' ';
    } else if (c == '{') {
      size_t end = text.find('}', i);
      if (end == std::string::npos) break;
      out += SymbolWord(text.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < text.size()) {
      // The accented capitals and small letters of the English column: Ä Ö Ü ä ö ü é ...
      unsigned char next = static_cast<unsigned char>(text[i + 1]);
      static const char kBase[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
      out += next >= 0x80 && next < 0xC0 ? kBase[next - 0x80] : ' ';
      i += 2;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// The name of a row from its English text: at most four words, each capitalised
// ("SAVE RESULT" -> "SaveResult"); "Row" and the number when the text has no word.
std::string NameOf(int id, const std::string& english) {
  std::string words = PlainWords(english), name, word;
  int count = 0;
  auto flush = [&] {
    if (word.empty() || count == 4) return;
    for (size_t k = 0; k < word.size(); ++k) {
      char ch = word[k];
      if (k == 0 && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      if (k > 0 && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      name += ch;
    }
    ++count;
    word.clear();
  };
  for (char ch : words) {
    bool alnum = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (alnum)
      word += ch;
    else
      flush();
  }
  flush();
  if (!name.empty()) return name;
  // A row of signs only ("+/-"): the signs by name.
  static const std::map<char, std::string> kSigns = {
      {'+', "Plus"}, {'-', "Minus"}, {'/', "Slash"}, {'<', "Less"}, {'>', "Greater"},
      {'=', "Equals"}, {'%', "Percent"}, {'*', "Star"}, {':', "Colon"}, {'?', "Question"}};
  for (char ch : words) {
    auto it = kSigns.find(ch);
    if (it != kSigns.end()) name += it->second;
  }
  return name.empty() ? "Row" + std::to_string(id) : name;
}

// Every row of the English source under a name of its own in namespace txt: a name that
// several rows would share carries each row's number.
std::string IdsHeader(const Column& english) {
  std::vector<std::string> names(kTextCount);
  std::map<std::string, int> uses;
  for (int id = 0; id < kTextCount; ++id) {
    if (!english.cells[id].given) continue;
    names[id] = NameOf(id, english.cells[id].text);
    ++uses[names[id]];
  }
  std::ostringstream out;
  out << "// Generated by make_text_table from data/texts/en.txt; do not edit.\n"
      << "// text_ids.h: every row of the text table by a name from its English text.\n"
      << "#pragma once\n\n#include <cstdint>\n\nnamespace txt {\n";
  for (int id = 0; id < kTextCount; ++id) {
    if (!english.cells[id].given) continue;
    std::string name = names[id];
    if (uses[name] > 1) name += std::to_string(id);
    std::string shown;
    for (char ch : PlainWords(english.cells[id].text)) {
      if (static_cast<unsigned char>(ch) < 32) ch = ' ';
      if (ch != ' ' || (!shown.empty() && shown.back() != ' ')) shown += ch;
    }
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    out << "constexpr int32_t k" << name << " = " << id << ";  // " << shown << "\n";
  }
  out << "}  // namespace txt\n";
  return out.str();
}

// Writes text to path unless the file already holds it, so that nothing downstream rebuilds.
bool WriteIfChanged(const char* path, const std::string& text) {
  std::ifstream previous(path, std::ios::binary);
  std::stringstream old;
  old << previous.rdbuf();
  if (previous && old.str() == text) return true;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file) return Fail(path, "cannot write");
  return true;
}

// One column of the generated table: the texts of its own rows in row order, each followed
// by a zero; which rows have one (the rows of English that are not empty; elsewhere a row
// whose text differs from the English one); and every kTextRowsPerMark rows the offset of
// the next own text. A column with no text of its own is no storage and reads English.
struct EmittedColumn {
  std::string blob;
  std::vector<uint8_t> ownRows = std::vector<uint8_t>((kTextCount + 7) / 8);
  std::vector<size_t> marks;
  bool any = false;
};

EmittedColumn LayOutColumn(const std::vector<std::vector<std::string>>& encoded,
                           const std::vector<std::vector<bool>>& given, int column) {
  EmittedColumn out;
  for (int id = 0; id < kTextCount; ++id) {
    if (id % kTextRowsPerMark == 0) out.marks.push_back(out.blob.size());
    const std::string& text = encoded[id][column];
    if (column == 0 && text.empty()) continue;
    if (column != 0 && (!given[id][column] || text == encoded[id][0])) continue;
    out.ownRows[id / 8] = static_cast<uint8_t>(out.ownRows[id / 8] | 1 << (id % 8));
    out.blob += text;
    out.blob += '\0';
    out.any = true;
  }
  return out;
}

// "en" -> "En", for the names of the emitted arrays.
std::string ColumnStem(int column) {
  std::string stem = TextColumnName(column);
  if (!stem.empty() && stem[0] >= 'a' && stem[0] <= 'z')
    stem[0] = static_cast<char>(stem[0] - 'a' + 'A');
  return stem;
}

// The table as C++: the blob as one literal, a text to a line; the own rows and the marks,
// sixteen numbers to a line.
bool EmitTable(const std::string& symbol, const std::vector<EmittedColumn>& columns,
               std::string& cpp) {
  std::ostringstream out;
  out << "// Generated by make_text_table from the sources under data/texts; do not edit.\n"
      << "#include \"gfx/text_table.h\"\n\nnamespace {\n";
  auto numbers = [&out](const auto& values) {
    for (size_t i = 0; i < values.size(); ++i)
      out << (i % 16 ? " " : "\n    ") << static_cast<unsigned>(values[i]) << ",";
    out << "\n};\n";
  };
  for (int c = 0; c < kTextColumns; ++c) {
    const EmittedColumn& column = columns[c];
    if (!column.any) continue;
    if (column.marks.back() > UINT16_MAX) {
      return Fail(TextColumnName(c), std::to_string(column.blob.size()) +
                                         " bytes of text do not fit the 16-bit marks");
    }
    std::string name = ColumnStem(c);
    out << "\nconst char k" << name << "Texts[] =";
    for (size_t start = 0; start < column.blob.size();) {
      size_t end = column.blob.find('\0', start);
      out << "\n    " << CLiteral(column.blob.substr(start, end - start) + '\0');
      start = end + 1;
    }
    // The literal's own terminator follows the last text's zero.
    out << ";\nconst uint16_t k" << name << "Marks[] = {";
    numbers(column.marks);
    out << "const uint8_t k" << name << "OwnRows[] = {";
    numbers(column.ownRows);
  }
  // Declared extern here too: a table under another name has no declaration in a header.
  out << "\n}  // namespace\n\nextern const TextTableData " << symbol << ";\nconst TextTableData "
      << symbol << " = {{\n";
  for (int c = 0; c < kTextColumns; ++c) {
    std::string name = ColumnStem(c);
    if (!columns[c].any)
      out << "    {nullptr, nullptr, nullptr},\n";
    else
      out << "    {k" << name << "Texts, k" << name << "Marks, k" << name << "OwnRows},\n";
  }
  out << "}};\n";
  cpp = out.str();
  return true;
}

bool IsIdentifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char ch : name) {
    bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
              ch == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // --table NAME names the emitted table (a second table for a test); kTextTableData else.
  std::string symbol = "kTextTableData";
  if (argc >= 3 && std::string(argv[1]) == "--table") {
    symbol = argv[2];
    argc -= 2;
    argv += 2;
  }
  if ((argc != 3 && argc != 4) || !IsIdentifier(symbol)) {
    std::fprintf(stderr, "usage: make_text_table [--table NAME] SOURCE_DIR OUTPUT.cpp [IDS.h]\n");
    return 2;
  }
  std::vector<Column> columns(kTextColumns);
  for (int c = 0; c < kTextColumns; ++c) {
    if (!ReadColumn(argv[1], c, columns[c])) return 1;
  }
  // encoded[id][column]; a cell not given (outside English) falls back to English.
  std::vector<std::vector<std::string>> encoded(kTextCount, std::vector<std::string>(kTextColumns));
  std::vector<std::vector<bool>> own(kTextCount, std::vector<bool>(kTextColumns));
  bool ok = true;
  for (int id = 0; id < kTextCount; ++id) {
    for (int c = 0; c < kTextColumns; ++c) {
      const SourceCell& cell = columns[c].cells[id];
      if (!cell.given && c != 0) continue;
      static char buffer[8192];
      char error[256];
      int n = EncodeTextCell(cell.text.c_str(), c, buffer, sizeof buffer, error, sizeof error);
      if (n < 0) {
        ok = Fail(columns[c].path + ":" + std::to_string(cell.line),
                  "row " + std::to_string(id) + ", column " + TextColumnName(c) + ": " + error);
        continue;
      }
      encoded[id][c].assign(buffer, static_cast<size_t>(n));
      own[id][c] = true;
    }
  }
  if (!ok) return 1;

  std::vector<EmittedColumn> laidOut;
  for (int c = 0; c < kTextColumns; ++c) laidOut.push_back(LayOutColumn(encoded, own, c));
  std::string cpp;
  if (!EmitTable(symbol, laidOut, cpp)) return 1;
  if (!WriteIfChanged(argv[2], cpp)) return 1;
  if (argc == 4 && !WriteIfChanged(argv[3], IdsHeader(columns[0]))) return 1;
  return 0;
}
