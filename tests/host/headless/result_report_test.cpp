// The stored-results report of a memory with five kinds of result: the CSV read back against the
// pages' text, the HTML's pictures against runner shots of the same pages, the empty store and
// the memory files that are refused.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/result_report.h"
#include "host/headless/script_runner.h"
#include "support/temp_folder.h"

namespace {

// Five results saved with their names typed on the multi-tap keys ("A" with the notes "T",
// then "D", "G", "J", "M"), and a power-off so that the memory file holds them.
constexpr char kFiveKinds[] = R"(key POWER
wait 1500
key ENTER ENTER
wait 1000
key F4
wait 3000
key F1
wait 500
key 2
wait 1000
key F4
wait 300
key 8
wait 1000
key ENTER
wait 300
key ENTER
wait 1500
key ESC
wait 500
key DOWN ENTER
key F4
key START
wait 40000
key F1
wait 500
key DEL DEL 3
wait 1000
key ENTER
wait 1500
key ESC
wait 500
key DOWN DOWN DOWN ENTER
key START
wait 121000
key F1
wait 500
key DEL 4
wait 1000
key ENTER
wait 1500
key ESC
wait 500
key DOWN ENTER
key START
wait 30000
key F1
wait 500
key DEL 5
wait 1000
key ENTER
wait 1500
key ESC ESC
wait 500
key DOWN ENTER
key ENTER START
wait 30000
key F1
wait 500
key DEL 6
wait 1000
key ENTER
wait 1500
key ESC ESC
wait 500
key POWER
wait 3000
)";

constexpr int kResults = 5;
const char* const kNames[kResults] = {"A", "D", "G", "J", "M"};
const int kTypes[kResults] = {11, 105, 108, 109, 112};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Opens each stored result from the list on the same virtual times as the report does, and
// shoots its page and writes its text.
std::string ShotScript(const TempFolder& dir) {
  std::string s = "key POWER\nwait 1350\nkey DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER\nwait 500\n";
  for (int i = 0; i < kResults; ++i) {
    if (i > 0) s += "key DOWN\nwait 200\n";
    s += "key ENTER\nwait 1350\nshot " + dir.Path("shot" + std::to_string(i) + ".png") +
         " 2\ntext " + dir.Path("text" + std::to_string(i) + ".txt") + "\nkey ESC\nwait 350\n";
  }
  return s;
}

std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (quoted && ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      out.back() += '"';
      ++i;
    } else if (ch == '"') {
      quoted = !quoted;
    } else if (ch == sep && !quoted) {
      out.emplace_back();
    } else {
      out.back() += ch;
    }
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text, const char* end) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t next; (next = text.find(end, at)) != std::string::npos; at = next + std::strlen(end))
    lines.push_back(text.substr(at, next - at));
  return lines;
}

struct Drawn {
  int x, y;
  std::string text;
};

// The lines of a runner text file: x, y, font, colours, text.
std::vector<Drawn> ReadTrace(const std::string& path) {
  std::vector<Drawn> out;
  for (const std::string& line : Lines(ReadAll(path), "\n")) {
    std::vector<std::string> f = Split(line, '\t');
    if (f.size() >= 6) out.push_back({std::atoi(f[0].c_str()), std::atoi(f[1].c_str()), f[5]});
  }
  return out;
}

// "label = value" on the page: the text ending at the "=" (left of it, same row) and the text
// right after it.
std::map<std::string, std::string> PrintedValues(const std::vector<Drawn>& trace) {
  std::map<std::string, std::string> out;
  for (const Drawn& eq : trace) {
    if (eq.text != "=") continue;
    const Drawn* label = nullptr;
    const Drawn* value = nullptr;
    for (const Drawn& d : trace) {
      if (d.y != eq.y || &d == &eq) continue;
      if (d.x < eq.x && (label == nullptr || d.x > label->x)) label = &d;
      if (d.x > eq.x && (value == nullptr || d.x < value->x)) value = &d;
    }
    if (label != nullptr && value != nullptr) out[label->text] = value->text;
  }
  return out;
}

// A printed value with its unit ("265.7 Ω", "500MΩ", "101.5nF", "1010 m", "2.061km") in SI.
double PrintedSi(const std::string& text) {
  const char* p = text.c_str();
  char* end = nullptr;
  double v = std::strtod(p, &end);
  EXPECT_NE(end, p) << text;
  std::string unit = end;
  while (!unit.empty() && unit[0] == ' ') unit.erase(0, 1);
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  static const std::map<std::string, double> kPrefixes = {
      {"k", 1e3}, {"M", 1e6}, {"G", 1e9}, {"m", 1e-3}, {"µ", 1e-6}, {"n", 1e-9}, {"p", 1e-12}};
  for (const auto& [prefix, scale] : kPrefixes) {
    if (unit.rfind(prefix, 0) == 0 && unit.size() > prefix.size()) return v * scale;
  }
  return v;
}

// The CSV value against the page's, to the page's precision (four digits, or whole metres).
void ExpectNear(const std::map<std::string, std::string>& row, const std::string& column,
                const std::string& printed) {
  SCOPED_TRACE(column + " printed " + printed);
  ASSERT_TRUE(row.count(column));
  ASSERT_FALSE(row.at(column).empty());
  const double csv = std::strtod(row.at(column).c_str(), nullptr);
  const double page = PrintedSi(printed);
  EXPECT_NEAR(csv, page, std::max(std::fabs(page) * 1e-3, 0.51));
}

std::vector<uint8_t> DecodePng(const void* bytes, size_t size, bool fromMemory,
                               const std::string& path, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<uint8_t> rgb;
  int ok = fromMemory ? png_image_begin_read_from_memory(&image, bytes, size)
                      : png_image_begin_read_from_file(&image, path.c_str());
  if (ok == 0) return rgb;
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) rgb.clear();
  *width = int(image.width);
  *height = int(image.height);
  png_image_free(&image);
  return rgb;
}

std::vector<uint8_t> FromBase64(const std::string& text) {
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (char ch : text) {
    int v = ch >= 'A' && ch <= 'Z'   ? ch - 'A'
            : ch >= 'a' && ch <= 'z' ? ch - 'a' + 26
            : ch >= '0' && ch <= '9' ? ch - '0' + 52
            : ch == '+'              ? 62
            : ch == '/'              ? 63
                                     : -1;
    if (v < 0) continue;
    bits = (bits << 6) | uint32_t(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(uint8_t(bits >> count));
    }
  }
  return out;
}

class ResultReport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempFolder("result_report");
    RunnerOptions options;
    options.memoryFile = dir_->Path("five.nv");
    std::string errors;
    ASSERT_EQ(RunScriptText(kFiveKinds, options, &errors), kRunDone) << errors;
    // The shots from a copy: the runner writes its memory file back at the end.
    std::ofstream(dir_->Path("copy.nv"), std::ios::binary) << ReadAll(dir_->Path("five.nv"));
    options.memoryFile = dir_->Path("copy.nv");
    ASSERT_EQ(RunScriptText(ShotScript(*dir_), options, &errors), kRunDone) << errors;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  static int Export(const std::string& out, const std::string& memory, std::string* errors) {
    ReportOptions options;
    options.memoryFile = memory;
    return ExportStoredResults(out, options, errors);
  }

  static TempFolder* dir_;
};
TempFolder* ResultReport::dir_ = nullptr;

TEST_F(ResultReport, CsvHoldsEachRecordInSiUnitsAsItsPagePrintsIt) {
  std::string errors;
  const std::string csv = dir_->Path("results.csv");
  ASSERT_EQ(Export(csv, dir_->Path("five.nv"), &errors), 0) << errors;
  const std::vector<std::string> lines = Lines(ReadAll(csv), "\r\n");
  ASSERT_EQ(lines.size(), size_t{kResults + 1});
  const std::vector<std::string> header = Split(lines[0], ',');
  // The page's label for each value column; the trace decodes subscripts as plain letters.
  const std::map<std::string, std::string> kColumnOfLabel = {
      {"Rl", "Rl [Ω]"},       {"Ra", "Ra [Ω]"},         {"Rb", "Rb [Ω]"},
      {"Rx", "Rx [Ω]"},       {"FaE", "FaE [Ω]"},       {"Riso", "Riso a-b [Ω]"},
      {"RAE", "Riso a-E [Ω]"}, {"RBE", "Riso b-E [Ω]"}, {"Cm", "Cm [F]"},
      {"Lx/L", "Lx/L"},       {"DTS", "DTS length of the loop [m]"},
      {"DTF", "DTF to the fault [m]"}, {"DFS", "DFS fault to far end [m]"}};
  for (int i = 0; i < kResults; ++i) {
    SCOPED_TRACE("result " + std::to_string(i + 1));
    const std::vector<std::string> fields = Split(lines[size_t(i) + 1], ',');
    ASSERT_EQ(fields.size(), header.size());
    std::map<std::string, std::string> row;
    for (size_t f = 0; f < header.size(); ++f) row[header[f]] = fields[f];
    EXPECT_EQ(row["Name"], kNames[i]);
    EXPECT_EQ(row["Type code"], std::to_string(kTypes[i]));
    EXPECT_EQ(row["Notes"], "T");  // typed with the first result, kept for the later ones
    EXPECT_EQ(row["Date and time"].substr(0, 11), "2026-01-01 ");
    const std::vector<Drawn> trace = ReadTrace(dir_->Path("text" + std::to_string(i) + ".txt"));
    bool titled = false;
    for (const Drawn& d : trace) titled = titled || (d.y == 9 && d.text == row["Measurement"]);
    EXPECT_TRUE(titled) << "the page's title is " << row["Measurement"];
    int compared = 0;
    for (const auto& [label, printed] : PrintedValues(trace)) {
      auto column = kColumnOfLabel.find(label);
      if (column == kColumnOfLabel.end()) continue;
      ExpectNear(row, column->second, printed);
      ++compared;
    }
    // Each kind shows at least its main value; the voltages are checked below.
    if (kTypes[i] != 11) {
      EXPECT_GE(compared, 1);
    }
  }
  // The voltage summary prints the DC voltages; the record holds them in volts.
  std::map<std::string, std::string> volts;
  {
    const std::vector<std::string> fields = Split(lines[1], ',');
    for (size_t f = 0; f < header.size(); ++f) volts[header[f]] = fields[f];
  }
  EXPECT_EQ(std::strtod(volts["Udc a-b [V]"].c_str(), nullptr), -1.0);
  EXPECT_EQ(std::strtod(volts["Udc b-E [V]"].c_str(), nullptr), -3.0);
  // Murray: the distance to the fault is Lx/L of the loop's length, from the record's ratio.
  const std::vector<std::string> m = Split(lines[5], ',');
  std::map<std::string, std::string> murray;
  for (size_t f = 0; f < header.size(); ++f) murray[header[f]] = m[f];
  const double dts = std::strtod(murray["DTS length of the loop [m]"].c_str(), nullptr);
  const double lx = std::strtod(murray["Lx/L"].c_str(), nullptr);
  EXPECT_NEAR(std::strtod(murray["DTF to the fault [m]"].c_str(), nullptr), dts * lx, 0.6);
  EXPECT_TRUE(murray["Cm [F]"].empty());  // not measured: no value, not a zero
}

TEST_F(ResultReport, HtmlShowsEachPageAsTheRunnerShootsIt) {
  std::string errors;
  const std::string html = dir_->Path("results.html");
  ASSERT_EQ(Export(html, dir_->Path("five.nv"), &errors), 0) << errors;
  const std::string page = ReadAll(html);
  EXPECT_EQ(page.find("src=\"http"), std::string::npos);  // self-contained
  const std::string mark = "src=\"data:image/png;base64,";
  size_t at = 0;
  int pictures = 0;
  while ((at = page.find(mark, at)) != std::string::npos) {
    at += mark.size();
    const size_t end = page.find('"', at);
    ASSERT_NE(end, std::string::npos);
    SCOPED_TRACE("picture " + std::to_string(pictures + 1));
    ASSERT_LT(pictures, kResults);
    const std::vector<uint8_t> png = FromBase64(page.substr(at, end - at));
    int w = 0, h = 0, sw = 0, sh = 0;
    const std::vector<uint8_t> rgb = DecodePng(png.data(), png.size(), true, "", &w, &h);
    const std::vector<uint8_t> shot =
        DecodePng(nullptr, 0, false, dir_->Path("shot" + std::to_string(pictures) + ".png"), &sw, &sh);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(sw, w);
    EXPECT_EQ(sh, h);
    EXPECT_FALSE(rgb.empty());
    EXPECT_TRUE(rgb == shot) << "the report's picture differs from the runner's shot";
    ++pictures;
    at = end;
  }
  EXPECT_EQ(pictures, kResults);
  for (const char* name : kNames)
    EXPECT_NE(page.find(". " + std::string(name) + "</h2>"), std::string::npos) << name;
  EXPECT_NE(page.find("FAULT LOCATION MURRAY METHOD"), std::string::npos);
  EXPECT_NE(page.find("265.7 Ω"), std::string::npos);
}

TEST_F(ResultReport, EmptyStoreSaysSoAndRefusedMemoryWritesNothing) {
  // A memory of factory defaults: switched on and off once.
  RunnerOptions options;
  options.memoryFile = dir_->Path("empty.nv");
  std::string errors;
  ASSERT_EQ(RunScriptText("key POWER\nwait 1500\nkey POWER\nwait 3000\n", options, &errors), 0)
      << errors;
  ASSERT_EQ(Export(dir_->Path("empty.html"), options.memoryFile, &errors), 0) << errors;
  EXPECT_NE(ReadAll(dir_->Path("empty.html")).find("holds no stored results"), std::string::npos);
  EXPECT_EQ(ReadAll(dir_->Path("empty.html")).find("data:image"), std::string::npos);
  ASSERT_EQ(Export(dir_->Path("empty.csv"), options.memoryFile, &errors), 0) << errors;
  EXPECT_EQ(Lines(ReadAll(dir_->Path("empty.csv")), "\r\n").size(), 1u);

  // One byte changed: the checksum no longer fits; a missing file; an unknown ending.
  std::string damaged = ReadAll(dir_->Path("five.nv"));
  damaged[20] = char(damaged[20] ^ 0x40);
  std::ofstream(dir_->Path("damaged.nv"), std::ios::binary) << damaged;
  struct Case {
    std::string out, memory, reason;
  };
  const Case cases[] = {
      {"damaged.html", "damaged.nv", "refused"},
      {"missing.csv", "missing.nv", "no such file"},
      {"five.txt", "five.nv", ".csv or .html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memory + " to " + c.out);
    std::string why;
    EXPECT_EQ(Export(dir_->Path(c.out), dir_->Path(c.memory), &why), 2);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_TRUE(ReadAll(dir_->Path(c.out)).empty()) << "nothing is written";
  }
}

}  // namespace
