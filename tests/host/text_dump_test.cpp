// The text dump against the sources it was built from: every row a source file gives comes
// back in its column, continuation lines joined, untranslated rows showing the English text.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rows = std::map<int, std::string>;

// Each row is an id, a tab and the text. A line that starts with a tab is appended to the row read
// last with no separator, so "12<tab>AB" followed by "<tab>CD" gives row 12 the text "ABCD". An id
// without a tab gives an empty text, which still counts as a given row.
Rows ReadSource(const std::string& name) {
  std::ifstream in(std::string(TRELAN_SOURCE_DIR) + "/data/texts/" + name + ".txt");
  Rows rows;
  std::string line;
  int current = -1;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '\t') {
      rows[current] += line.substr(1);
      continue;
    }
    size_t tab = line.find('\t');
    current = std::stoi(line.substr(0, tab));
    rows[current] = tab == std::string::npos ? "" : line.substr(tab + 1);
  }
  return rows;
}

// Reads the program's output to its end before pclose collects the exit status. If the pipe cannot
// be opened the table comes back empty, and the caller's size check stops the test.
std::vector<std::vector<std::string>> RunDump() {
  std::vector<std::vector<std::string>> table;
  FILE* pipe = popen(TRELAN_DEMO_EXE " --dump-texts", "r");
  if (pipe == nullptr) return table;
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    // What follows the last tab is a field even when it is empty, so a line with five tabs yields
    // six fields.
    fields.push_back(line.substr(start));
    table.push_back(fields);
  }
  return table;
}

TEST(TextDump, GivesBackEverySourceRowInItsColumn) {
  auto table = RunDump();
  // Asserted, not just expected, because the loop below indexes the table up to row 1297.
  ASSERT_EQ(table.size(), 1298u);
  const char* const names[] = {"en", "ru", "de", "it", "sk"};
  Rows english = ReadSource("en");
  for (int column = 0; column < 5; ++column) {
    Rows rows = ReadSource(names[column]);
    for (int id = 0; id < 1298; ++id) {
      ASSERT_EQ(table[id].size(), 6u) << id;
      EXPECT_EQ(table[id][0], std::to_string(id));
      auto given = rows.find(id);
      // The fallback depends on the row being absent: a row present with an empty text stays
      // empty. An id that English lacks too is expected as an empty field.
      std::string want = given != rows.end() ? given->second : english[id];
      EXPECT_EQ(table[id][column + 1], want) << "row " << id << " column " << names[column];
    }
  }
}

}  // namespace
