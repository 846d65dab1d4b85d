// screen_atlas.cpp: renders every catalogue screen in each language through the runner (in
// forked workers), writes the review page, checks or rewrites the hash baseline, poisons the
// page to find stale pixels and proves that the catalogue reaches every menu item, soft key
// and dialog. Leans on script_runner, png_file, the menu tables and the screen-event observer.
#include "host/headless/screen_atlas.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "gfx/screen_events.h"
#include "host/device_host.h"
#include "host/front_panel_keys.h"
#include "host/headless/png_file.h"
#include "host/headless/script_runner.h"
#include "ui/menu_tables.h"

namespace {

// Turns a text catalogue of key paths into screen pictures and checks on them. ParseAtlasCatalogue
// builds the screens, AtlasScript makes a runner script of one, and RunJob plays it twice per
// language: first plain for the hash, pictures and coverage, then with a poison colour to find
// pixels the screen left undrawn. RunJobs spreads the jobs over forked workers, which hand back
// tab-separated lines, and RunAtlas joins these, counts failures and writes the baseline or the
// HTML. The drawn page and g_coverage are process-wide, so a page must be read before the next
// script runs.
constexpr int kPageCells = kScreenWidth * kScreenHeight;
// A path that does not end in a wait gets this long to settle before the shot.
constexpr int kSettleMs = 600;

// The code names a language on the command line, in output file names and in the baseline's second
// column, so changing one orphans its baseline lines. The name is for the HTML page, and localeId
// is what the runner gets.
struct AtlasLanguage {
  const char* code;
  const char* name;
  int localeId;
};
constexpr AtlasLanguage kLanguages[] = {
    {"en", "English", 9}, {"ru", "Russian", 25}, {"de", "German", 7}, {"it", "Italian", 16}};

// Every menu table, for the walk over their items and soft keys.
struct AtlasMenu {
  // MenuIndex finds a menu by this address, so the entry must point at the very table object the
  // program runs, not at a copy.
  const MenuTable* table;
  const char* name;
};
// The position in this list is the menu number carried in the workers' I, S and H lines. A menu
// that runs without being listed here sets unknownMenu, which fails the check.
const AtlasMenu kAtlasMenus[] = {
    {&kMainMenu, "MAIN MENU"},
    {&kCableParameterTestsMenu, "CABLE PARAMETER TESTS"},
    {&kCableFaultLocationMenu, "CABLE FAULT LOCATION"},
    {&kTestSequencesMenu, "TEST SEQUENCES"},
    {&kDmmTestsMenu, "DMM TESTS"},
    {&kCalibrationMenu, "CALIBRATION"},
    {&kHelpMenu, "HELP MENU"},
    {&kHelpCableParameterTests, "HELP: CABLE PARAMETER TESTS"},
    {&kHelpCableFaultLocation, "HELP: CABLE FAULT LOCATION"},
    {&kHelpTestSequences, "HELP: TEST SEQUENCES"},
    {&kHelpDmmTests, "HELP: DMM TESTS"},
    {&kDataTransferMenu, "DATA TRANSFER"},
    {&kCableLibraryMenu, "CABLE LIBRARY"},
    {&kCableLibrarySelectMenu, "CABLE LIBRARY (selection)"},
    {&kCableLibraryMeasuredMenu, "CABLE LIBRARY (measured cable)"},
};
constexpr int kAtlasMenuCount = sizeof kAtlasMenus / sizeof kAtlasMenus[0];

// ---- catalogue -------------------------------------------------------------------------

std::string StripComment(const std::string& s) {
  // A # opens a comment only at the start of the line or after a blank or tab, so "a#b" stays
  // whole while "a #b" becomes "a". Trailing blanks and a carriage return go too, which lets files
  // with CRLF endings parse.
  size_t end = s.size();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) {
      end = i;
      break;
    }
  }
  while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r')) --end;
  return s.substr(0, end);
}

// Splits at any run of white space, so an empty or blank line gives an empty list; callers test
// for that before they look at the first word.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Names pass unescaped into file names, HTML ids and the blank-separated baseline, so the
// character set is kept this narrow. A blank in a name would break the "name lang" keys, which are
// cut at their first blank.
bool ValidName(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  return true;
}

// Accepts plain decimal digits only, with no sign. The limit of six digits keeps the value at
// 999999 or below, so std::stoi can neither overflow nor throw here; out is left untouched on
// failure.
bool ParseInt(const std::string& s, int min, int max, int* out) {
  if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos)
    return false;
  int v = std::stoi(s);
  if (v < min || v > max) return false;
  *out = v;
  return true;
}

}  // namespace

// Reads the catalogue line by line and stops at the first error, with its line number in error;
// out may then be partly filled. Unindented lines are headings and indented ones belong to the
// screen above. The caller passes a fresh catalogue whose poisonColour is still negative, since
// that is how a catalogue without a poison-colour line is recognised at the end.
bool ParseAtlasCatalogue(const std::string& text, AtlasCatalogue* out, std::string* error) {
  std::istringstream in(text);
  // Holds positions in out->screens rather than pointers, because adding a screen may move the
  // vector's elements.
  std::map<std::string, size_t> byName;
  std::set<std::string> groupIds;
  // Kept with their line numbers until the whole text is read, so an expect-stale line may stand
  // before the screen it names.
  std::vector<std::pair<int, std::string>> staleNames;
  // Points into out->screens. It stays valid because the vector grows only at a screen line, which
  // sets the pointer anew after the insertion.
  AtlasScreen* current = nullptr;
  bool firstLine = true;
  int line = 0;
  auto bad = [&](const std::string& what) {
    *error = "line " + std::to_string(line) + ": " + what;
    return false;
  };
  for (std::string raw; std::getline(in, raw);) {
    ++line;
    // Taken from the raw line, since splitting into words loses the indentation that tells a path
    // line from a heading.
    const bool indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
    std::string s = StripComment(raw);
    std::vector<std::string> w = Words(s);
    // Blank and comment lines are skipped before current is touched, so they may stand inside a
    // screen's path without ending it.
    if (w.empty()) continue;
    if (indented) {
      if (current == nullptr) return bad("a path line outside a screen");
      if (w[0] == "from") {
        // The inherited path has to come first because it starts from power-on; the screen's own
        // lines then continue from where the earlier screen ended.
        if (!firstLine || w.size() != 2) return bad("'from NAME' must be a screen's first line");
        auto it = byName.find(w[1]);
        if (it == byName.end()) return bad("'from' names no earlier screen: " + w[1]);
        // The earlier screen's path without its poison mark.
        for (const std::string& l : out->screens[it->second].lines)
          if (l != "fill") current->lines.push_back(l);
      } else if (w[0] == "key" || w[0] == "hold" || w[0] == "wait" || w[0] == "gap" ||
                 w[0] == "answer" || (w[0] == "fill" && w.size() == 1) || w[0] == "repeat") {
        int times = 0;
        // The shortest valid form has four words, as in "repeat 3 key DOWN". The count is parsed
        // here just to check its range; AtlasScript reads it again from the stored line.
        if (w[0] == "repeat" && (w.size() < 4 || !ParseInt(w[1], 1, 1000, &times) || w[2] != "key"))
          return bad("'repeat N key KEY...' repeats one key line 1 to 1000 times");
        // Words are joined by single blanks, so the later tests for the prefix "key " and for a
        // line equal to "fill" hold however the catalogue was spaced or tabbed.
        std::string joined;
        for (const std::string& word : w) joined += (joined.empty() ? "" : " ") + word;
        current->lines.push_back(joined);
      } else {
        return bad("a path holds key, repeat, hold, wait, gap, answer, fill and from only: " +
                   w[0]);
      }
      firstLine = false;
      continue;
    }
    // Any unindented line ends the screen above it, so a path line after a group or expect-stale
    // line is refused instead of being added to the wrong screen.
    current = nullptr;
    if (w[0] == "poison-colour") {
      if (w.size() != 2 || !ParseInt(w[1], 0, 15, &out->poisonColour))
        return bad("poison-colour needs a colour index 0 to 15");
    } else if (w[0] == "group") {
      if (w.size() < 3 || !ValidName(w[1])) return bad("group needs an id and a title");
      // The group must be declared before a screen uses it, as the screen line looks its id up in
      // this set.
      if (!groupIds.insert(w[1]).second) return bad("group given twice: " + w[1]);
      std::string title = s.substr(s.find(w[1]) + w[1].size());
      title = title.substr(title.find_first_not_of(" \t"));
      out->groups.push_back({w[1], title});
    } else if (w[0] == "screen") {
      // Either three words, or eight with the rectangle: "screen", name, group, "partial" and four
      // numbers.
      if (w.size() != 3 && !(w.size() == 8 && w[3] == "partial"))
        return bad("screen needs a name and a group, then optionally 'partial X Y W H'");
      if (!ValidName(w[1])) return bad("a screen name is a-z, 0-9, _ and - only: " + w[1]);
      if (byName.count(w[1]) != 0) return bad("screen given twice: " + w[1]);
      if (groupIds.count(w[2]) == 0) return bad("unknown group " + w[2]);
      AtlasScreen screen;
      screen.name = w[1];
      screen.group = w[2];
      if (w.size() == 8) {
        screen.partial = true;
        // The order matters: the limits for width and height use the x and y just parsed. With x =
        // 300 the width may be 1 to 20, so the rectangle cannot leave the page and RunJob can
        // index the page with it unchecked.
        if (!ParseInt(w[4], 0, 319, &screen.x) || !ParseInt(w[5], 0, 239, &screen.y) ||
            !ParseInt(w[6], 1, 320 - screen.x, &screen.w) ||
            !ParseInt(w[7], 1, 240 - screen.y, &screen.h))
          return bad("the partial rectangle must lie on the 320 x 240 page");
      }
      // The index is noted before the insertion, when the size is still the position the new
      // screen will get.
      byName[screen.name] = out->screens.size();
      out->screens.push_back(screen);
      current = &out->screens.back();
      firstLine = true;
    } else if (w[0] == "unreachable") {
      // The reason is the rest of the line; a gap in the coverage is accepted only with one.
      if (w.size() < 5 || (w[1] != "dialog" && w[1] != "softkey"))
        return bad("unreachable needs dialog or softkey, the place and the reason in words");
      // The search for the place starts behind the kind, and the reason is cut from the line
      // itself rather than joined from words, so its inner spacing is kept. The five words
      // demanded above mean a reason of at least two words.
      std::string reason = s.substr(s.find(w[2], s.find(w[1]) + w[1].size()) + w[2].size());
      reason = reason.substr(reason.find_first_not_of(" \t"));
      // The key, such as "dialog src/ui/a.cpp:12" or "softkey F2:310", must match letter for
      // letter what RunAtlas builds for an uncovered place.
      if (!out->unreachable.insert({w[1] + " " + w[2], reason}).second)
        return bad("unreachable given twice: " + w[1] + " " + w[2]);
    } else if (w[0] == "expect-stale") {
      if (w.size() != 2) return bad("expect-stale needs one screen name");
      staleNames.push_back({line, w[1]});
    } else {
      return bad("unknown line " + w[0]);
    }
  }
  for (const auto& [at, name] : staleNames) {
    auto it = byName.find(name);
    if (it == byName.end()) {
      // Puts the number of the expect-stale line back, because bad reports line and the loop has
      // left it at the end of the text.
      line = at;
      return bad("expect-stale names no screen: " + name);
    }
    out->screens[it->second].staleExpected = true;
  }
  for (const AtlasScreen& screen : out->screens) {
    bool key = false;
    // A repeat line does not count as a key line here. AtlasScript relies on a plain key line
    // being present: it places the poison before the last one, and it reads the last path line
    // without testing for an empty path.
    for (const std::string& l : screen.lines) key = key || l.compare(0, 4, "key ") == 0;
    if (!key) {
      *error = "screen " + screen.name + " presses no key";
      return false;
    }
  }
  // A colour given in the catalogue is 0 to 15, so a negative value means that no poison-colour
  // line was read.
  if (out->poisonColour < 0) {
    *error = "the catalogue names no poison-colour";
    return false;
  }
  return true;
}

namespace {

// For a key without a word of its own the result points into the argument, so it is valid only
// while that string lives. Callers pass a word of a list they hold and copy the text at once.
const char* KeyWord(const std::string& key) {
  static const std::map<std::string, const char*> words = {
      {"UP", "\u2191"},    {"DOWN", "\u2193"},      {"LEFT", "\u2190"},
      {"RIGHT", "\u2192"}, {"PGUP", "PG UP"},       {"PGDN", "PG DN"},
      {"HELP", "?"},       {"START", "START/STOP"}, {"PRINT", "PRINT SCREEN"}};
  auto it = words.find(key);
  return it == words.end() ? key.c_str() : it->second;
}

// Milliseconds as seconds in the shortest form: "2500" gives "2.5 s" and "3000" gives "3 s".
std::string Seconds(const std::string& ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g s", std::stoi(ms) / 1000.0);
  return buf;
}

}  // namespace

// Words the path for a reader of the HTML page. Equal keys in a row are parted by a blank and
// different ones by a comma, so "key DOWN DOWN ENTER" gives "↓ ↓, ENTER". Lines without a meaning
// for the reader, such as gap, fill and waits under one second, add no text.
std::string AtlasKeyPathWords(const AtlasScreen& screen) {
  std::string out;
  std::string previous;
  for (const std::string& line : screen.lines) {
    std::vector<std::string> w = Words(line);
    if (w[0] == "repeat") {
      std::string keys;
      // The keys start at the fourth word, after "repeat", the count and "key". "repeat 3 key DOWN
      // ENTER" reads "3 × (↓, ENTER)".
      for (size_t i = 3; i < w.size(); ++i) keys += std::string(i == 3 ? "" : ", ") + KeyWord(w[i]);
      if (!out.empty()) out += ", ";
      out += w[1] + " \u00d7 (" + keys + ")";
      // Forgetting the last key puts a comma after the bracket even when the next key equals the
      // last one inside it.
      previous.clear();
      continue;
    }
    if (w[0] == "key") {
      for (size_t i = 1; i < w.size(); ++i) {
        if (!out.empty()) out += w[i] == previous ? " " : ", ";
        out += KeyWord(w[i]);
        previous = w[i];
      }
      continue;
    }
    // Cleared even for lines that add no text, so two equal keys with a gap or short wait between
    // them are parted by a comma, not a blank.
    previous.clear();
    std::string part;
    if (w[0] == "hold") part = std::string(KeyWord(w[1])) + " held " + Seconds(w[2]);
    // A shorter wait is mere settling time for the runner and would only clutter the path.
    if (w[0] == "wait" && std::stoi(w[1]) >= 1000) part = "wait " + Seconds(w[1]);
    if (w[0] == "answer") part = std::string("(answer ") + (w[1] == "yes" ? "YES" : "NO") + ")";
    if (part.empty()) continue;
    if (!out.empty()) out += ", ";
    out += part;
  }
  return out;
}

// Makes the runner script for a path. A negative poison gives the plain run, in which fill marks
// are dropped. With a colour, the fill goes in at the marks, or before the very last key of the
// last key line when the path has none.
std::string AtlasScript(const AtlasScreen& screen, int poison) {
  // One explicit mark switches the automatic placing off for the whole path, so a catalogue author
  // who marks one spot must mark each spot that needs the fill.
  bool marked = false;
  for (const std::string& l : screen.lines) marked = marked || l == "fill";
  // Repeat lines are not considered, so in a path that ends in a repeat the automatic fill lands
  // before the last plain key line, ahead of the repeated keys.
  size_t lastKeyLine = 0;
  for (size_t i = 0; i < screen.lines.size(); ++i)
    if (screen.lines[i].compare(0, 4, "key ") == 0) lastKeyLine = i;
  const std::string fill = "fill " + std::to_string(poison) + "\n";
  std::string script;
  for (size_t i = 0; i < screen.lines.size(); ++i) {
    const std::string& l = screen.lines[i];
    if (l == "fill") {
      if (poison >= 0) script += fill;
      continue;
    }
    // The repeat is written out here: "repeat 3 key UP" becomes three "key UP" lines.
    if (l.compare(0, 7, "repeat ") == 0) {
      std::vector<std::string> w = Words(l);
      std::string keys = "key";
      for (size_t k = 3; k < w.size(); ++k) keys += " " + w[k];
      for (int n = std::stoi(w[1]); n > 0; --n) script += keys + "\n";
      continue;
    }
    if (!marked && poison >= 0 && i == lastKeyLine) {
      // The last key of the path alone, with the fill just before it.
      std::vector<std::string> w = Words(l);
      // With poison 13, "key DOWN DOWN ENTER" becomes "key DOWN DOWN", "fill 13" and "key ENTER".
      // A line with a single key has nothing to send before the fill, and a bare "key" line is
      // avoided.
      if (w.size() > 2) {
        script += "key";
        for (size_t k = 1; k + 1 < w.size(); ++k) script += " " + w[k];
        script += "\n";
      }
      script += fill + "key " + w.back() + "\n";
      continue;
    }
    script += l + "\n";
  }
  // A path that ends in a wait has chosen its moment; any other settles first.
  if (screen.lines.back().compare(0, 5, "wait ") != 0)
    script += "wait " + std::to_string(kSettleMs) + "\n";
  return script;
}

namespace {

// ---- pages -----------------------------------------------------------------------------

using Page = std::vector<uint8_t>;

// What the display shows: the page while it is lit, black (index 8) while it is dark.
Page ReadPage() {
  Page page(kPageCells, 8);
  if (VisiblePage() < 0) return page;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      page[y * kScreenWidth + x] = static_cast<uint8_t>(GetPixel(x, y));
  return page;
}

// FNV-1a, 64 bits, over the colour indices row by row.
std::string PageHash(const Page& page) {
  // The hash covers colour indices, not RGB values, so a change to the palette alone leaves the
  // baseline matching. Altering the order of the cells or the hash steps invalidates each stored
  // hash and the names of the pages kept under accepted.
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint8_t c : page) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  // Sixteen hex digits with leading zeros and the closing zero byte, so the text has a fixed
  // length and compares directly with the baseline's third column.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Enlarges the page scale times by repeating cells and writes it through WriteRgbPng. When mask is
// given, override must be given as well, because it is dereferenced for each changed cell.
bool WriteScaledPng(const std::string& path, const Page& page, int scale,
                    const Rgb* override = nullptr, const Page* mask = nullptr) {
  const int w = kScreenWidth * scale, h = kScreenHeight * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer division maps a block of scale by scale pixels to one cell. At scale 2 on the
      // 320-wide page, x = 5 and y = 3 fall in column 2 of row 1, which is cell 322.
      const int cell = (y / scale) * kScreenWidth + x / scale;
      Rgb c = kPalette[page[cell] & 15];
      if (mask != nullptr) {
        // The difference picture: changed cells in one colour, the rest faded.
        if ((*mask)[cell] != 0) {
          c = *override;
        } else {
          // Fading squeezes each channel into 192 to 255: 0 becomes 192 and 255 becomes 192 + 63 =
          // 255, so the byte cannot overflow.
          c = Rgb{static_cast<uint8_t>(192 + c.r / 4), static_cast<uint8_t>(192 + c.g / 4),
                  static_cast<uint8_t>(192 + c.b / 4)};
        }
      }
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  return WriteRgbPng(path.c_str(), w, h, rgb.data());
}

// The accepted pages are kept in the build tree by hash, run-length coded (count, colour),
// so that a later difference can show the old picture.
bool SavePageRle(const std::string& path, const Page& page) {
  // Runs stop at 255 because the count is one byte: 300 equal cells are stored as the pairs (255,
  // colour) and (45, colour). A count of zero is not written, as n starts at 1.
  std::string bytes;
  for (size_t i = 0; i < page.size();) {
    size_t n = 1;
    while (i + n < page.size() && n < 255 && page[i + n] == page[i]) ++n;
    bytes.push_back(static_cast<char>(n));
    bytes.push_back(static_cast<char>(page[i]));
    i += n;
  }
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// Reads back what SavePageRle wrote. It returns false when the file cannot be opened or does not
// unpack to exactly one page; RunJob then reports the change without an old picture. The page may
// have been altered even when the result is false.
bool LoadPageRle(const std::string& path, Page* page) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  page->clear();
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    page->insert(page->end(), static_cast<unsigned char>(bytes[i]),
                 static_cast<uint8_t>(bytes[i + 1]));
  return page->size() == static_cast<size_t>(kPageCells);
}

// The ok flag tells whether the file could be opened, so an empty file is told apart from one that
// cannot be opened, though both give an empty string.
std::string ReadFile(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = static_cast<bool>(in);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// ---- coverage --------------------------------------------------------------------------

struct Coverage {
  std::set<std::pair<int, int>> items, softKeys, helps;  // menu index, item or key
  std::set<std::pair<int, int>> shown, pressed;          // soft key 1..4, label
  // Compared for equality with what DialogCallSites finds, so both sides must name files from
  // "src/" on and count lines from 1.
  std::set<std::pair<std::string, int>> dialogs;         // source file, line
  bool unknownMenu = false;
  // The label now standing on soft keys 1 to 4, with 0 for none; element 0 is unused so that the
  // key number indexes directly. This is running state of the current job, not a result, and
  // CoverageLines does not pass it on.
  int32_t slots[5] = {};
};
// The observer is a plain function without a context argument, so it finds its target here. RunJob
// sets the pointer before it installs the observer.
Coverage* g_coverage = nullptr;

int MenuIndex(const void* table) {
  for (int i = 0; i < kAtlasMenuCount; ++i)
    if (kAtlasMenus[i].table == table) return i;
  return -1;
}

// The source path from its "src/" on, as the walk over the sources names it.
std::string SourceRelative(const char* file) {
  // The last "/src/" counts, so "/home/src/trelan/src/ui/a.cpp" becomes "src/ui/a.cpp". A path
  // without that folder gets a leading "?", which keeps it from equalling any call site found by
  // the walk.
  std::string f = file;
  size_t at = f.rfind("/src/");
  if (at != std::string::npos) return f.substr(at + 1);
  return f.compare(0, 4, "src/") == 0 ? f : "?" + f;
}

// Receives the program's screen events while RunJob plays the plain script and files them in
// g_coverage, which must be set. The sets drop repeats, so a menu item visited by many screens is
// kept once.
void ObserveScreenEvent(const ScreenEvent& e) {
  Coverage& c = *g_coverage;
  switch (e.kind) {
    case ScreenEventKind::MenuItem:
    case ScreenEventKind::MenuSoftKey:
    case ScreenEventKind::MenuHelp: {
      int m = MenuIndex(e.table);
      if (m < 0) {
        c.unknownMenu = true;
        break;
      }
      auto& set = e.kind == ScreenEventKind::MenuItem      ? c.items
                  : e.kind == ScreenEventKind::MenuSoftKey ? c.softKeys
                                                           : c.helps;
      set.insert({m, e.index});
      break;
    }
    case ScreenEventKind::SoftKeyShown:
      if (e.index >= 1 && e.index <= 4) {
        // Remembers the label for a later press, since the press event is matched to whatever
        // label stood on the key at that moment. This way one key with two labels counts as two
        // soft keys to cover.
        c.slots[e.index] = e.label;
        c.shown.insert({e.index, e.label});
      }
      break;
    case ScreenEventKind::SoftKeyCleared:
      if (e.index >= 1 && e.index <= 4) c.slots[e.index] = 0;
      break;
    case ScreenEventKind::SoftKeyPressed:
      // A press on a key without a label opens nothing and is not counted.
      if (e.index >= 1 && e.index <= 4 && c.slots[e.index] != 0)
        c.pressed.insert({e.index, c.slots[e.index]});
      break;
    case ScreenEventKind::Dialog:
      if (e.file != nullptr) c.dialogs.insert({SourceRelative(e.file), e.line});
      break;
  }
}

// The dialog calls of the sources: every line under src/ that calls one of the dialogs.
std::set<std::pair<std::string, int>> DialogCallSites(const std::string& sourceDir) {
  // Plain text search, so a new dialog function must be added here before the check asks for
  // screens that reach its calls.
  static const char* const kCalls[] = {"ShowHelpPage(", "ConfirmYesNo(", "ConfirmDiscard("};
  std::set<std::pair<std::string, int>> sites;
  namespace fs = std::filesystem;
  std::error_code ec;
  // Lists the places a dialog is called from, as file and line, to be set against the dialogs that
  // really opened. A call has to be counted at the line where the function's name stands.
  for (auto it = fs::recursive_directory_iterator(fs::path(sourceDir) / "src", ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".cpp") continue;
    const std::string rel = fs::relative(p, sourceDir).generic_string();
    // The hosts' own boxes are not instrument screens.
    if (rel.compare(0, 9, "src/host/") == 0) continue;
    std::ifstream in(p);
    int line = 0;
    for (std::string s; std::getline(in, s);) {
      ++line;
      size_t first = s.find_first_not_of(' ');
      // Skips empty lines and lines that are wholly comment, so a dialog named in a // line does
      // not ask for a screen.
      if (first == std::string::npos || s.compare(first, 2, "//") == 0) continue;
      for (const char* call : kCalls) {
        size_t at = s.find(call);
        if (at == std::string::npos) continue;
        // A definition names its return type first: not a call.
        const std::string before = s.substr(0, at);
        // The return type must stand at the very start of the line. "bool ConfirmYesNo(" is
        // skipped, while an indented "bool ok = ConfirmYesNo(" begins with blanks and counts as a
        // call.
        if (before.find("void ") == 0 || before.find("bool ") == 0 || before.find("int32_t ") == 0)
          continue;
        sites.insert({rel, line});
      }
    }
  }
  return sites;
}

// ---- jobs ------------------------------------------------------------------------------

struct Job {
  // Both pointers are borrowed: the screen from the catalogue in RunAtlas, the language from the
  // static table. The catalogue's screens must not be added to or moved while jobs exist.
  const AtlasScreen* screen;
  const AtlasLanguage* language;
};

struct Shared {
  // What the jobs read in common; nothing in it changes once RunJobs starts. The forked workers
  // see it through their copy of the parent's memory.
  const AtlasOptions* options;
  const AtlasCatalogue* catalogue;
  std::map<std::string, std::string> baseline;  // "name lang" -> hash
  std::string out;
};

// The same "name lang" form keys the baseline map, the hashes and the worker lines, so it must
// change in those places together.
std::string JobKey(const Job& job) {
  return job.screen->name + " " + job.language->code;
}

// Runs one job and appends its result line and messages to report.
void RunJob(const Shared& shared, const Job& job, Coverage* coverage, std::string* report) {
  const AtlasScreen& screen = *job.screen;
  const std::string stem = screen.name + "." + job.language->code;
  RunnerOptions run;
  run.localeId = job.language->localeId;
  std::string errors;
  const std::string traceFile = shared.out + "/text/" + stem + ".txt";
  // The plain run. The text line at the end makes the runner write the page's text trace, which
  // WriteHtml later reads for the search.
  std::string script = AtlasScript(screen, -1);
  script += "text " + traceFile + "\n";
  g_coverage = coverage;
  // Labels left by the previous job of this worker would otherwise let a press in this one count
  // for a soft key it never showed.
  std::fill(std::begin(coverage->slots), std::end(coverage->slots), 0);
  SetScreenEventObserver(ObserveScreenEvent);
  int code = RunScriptText(script, run, &errors);
  // Taken off before the poisoned run, so coverage comes from the plain run alone.
  SetScreenEventObserver(nullptr);
  if (code != kRunDone) {
    *report += "F\t" + JobKey(job) + "\tthe path does not run (exit " + std::to_string(code) +
               "): " + errors + "\n";
    // A failed path leaves an F line and no R line, so it has no hash and is not written to a new
    // baseline.
    return;
  }
  // Read at once, because the poisoned run further down draws over the same display.
  const Page page = ReadPage();
  const std::string hash = PageHash(page);
  // One bit per colour index: a page drawn in colours 0 and 8 gives 0x0101. RunAtlas joins these
  // masks to see whether some screen uses the poison colour itself.
  unsigned colours = 0;
  for (uint8_t c : page) colours |= 1u << (c & 15);
  const bool wantHtml = shared.options->html;
  if (wantHtml) WriteScaledPng(shared.out + "/png/" + stem + ".png", page, 2);

  // Against the baseline: a matching page is kept for later differences; another one is
  // written with the old picture (when kept) and the difference.
  std::string verdict = "ok";
  if (!shared.options->checkBaseline.empty()) {
    // The baseline was loaded before the fork, so this lookup needs no file access.
    auto it = shared.baseline.find(JobKey(job));
    const std::string cache = shared.out + "/accepted/";
    if (it == shared.baseline.end()) {
      verdict = "new";
      WriteScaledPng(shared.out + "/changed/" + stem + ".new.png", page, 2);
    } else if (it->second == hash) {
      struct stat st;
      // The file name is the page's hash, so a file that exists already belongs to that hash and
      // is not written again.
      if (stat((cache + hash + ".rle").c_str(), &st) != 0) SavePageRle(cache + hash + ".rle", page);
    } else {
      verdict = "changed";
      WriteScaledPng(shared.out + "/changed/" + stem + ".new.png", page, 2);
      Page old;
      // The old picture is looked up by the hash in the baseline. It is there only if this output
      // folder once saw that page match or be accepted; otherwise the verdict tells that no old
      // picture can be shown.
      if (LoadPageRle(cache + it->second + ".rle", &old)) {
        WriteScaledPng(shared.out + "/changed/" + stem + ".old.png", old, 2);
        Page mask(kPageCells);
        // Compares colour indices, as the hash does, and holds 1 for a changed cell and 0 for an
        // equal one.
        for (int i = 0; i < kPageCells; ++i) mask[i] = old[i] != page[i];
        const Rgb red{255, 0, 0};
        WriteScaledPng(shared.out + "/changed/" + stem + ".diff.png", page, 2, &red, &mask);
      } else {
        verdict = "changed-no-old";
      }
    }
  }
  if (!shared.options->acceptBaseline.empty())
    SavePageRle(shared.out + "/accepted/" + hash + ".rle", page);

  // The same path over a poisoned page: whatever the screen owns must be drawn over.
  const int poison = shared.catalogue->poisonColour;
  // "0" stands for a whole screen. Any other text makes RunAtlas count the screen as stale: "run"
  // when the poisoned script failed, otherwise the count and rectangle of the leftover pixels.
  std::string stale = "0";
  errors.clear();
  code = RunScriptText(AtlasScript(screen, poison), run, &errors);
  if (code != kRunDone) {
    stale = "run";
  } else {
    const Page poisoned = ReadPage();
    int count = 0, x0 = 320, y0 = 240, x1 = -1, y1 = -1;
    for (int y = screen.y; y < screen.y + screen.h; ++y)
      for (int x = screen.x; x < screen.x + screen.w; ++x)
        if (poisoned[y * kScreenWidth + x] == poison) {
          // Counts poison left inside the screen's own rectangle and grows the box around it. The
          // box starts inside out (320, 240 to -1, -1), so the first hit sets both corners. For a
          // partial screen, poison outside its rectangle is expected and is not looked at.
          ++count;
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    if (count > 0) {
      // Where the screen did draw, between the status bar and the soft keys: the rectangle
      // a pop-up owns.
      int dx0 = 320, dy0 = 240, dx1 = -1, dy1 = -1;
      for (int y = 9; y < 227; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
          if (poisoned[y * kScreenWidth + x] != poison) {
            dx0 = std::min(dx0, x);
            dy0 = std::min(dy0, y);
            dx1 = std::max(dx1, x);
            dy1 = std::max(dy1, y);
          }
      char buf[160];
      // The last four numbers are x, y, width and height, the order the catalogue's partial takes.
      // Columns 40 to 279 give 279 - 40 + 1 = 240.
      std::snprintf(buf, sizeof buf, "%d pixels in x %d..%d, y %d..%d; drawn: %d %d %d %d", count,
                    x0, x1, y0, y1, dx0, dy0, dx1 - dx0 + 1, dy1 - dy0 + 1);
      stale = buf;
      WriteScaledPng(shared.out + "/stale/" + stem + ".png", poisoned, 2);
    }
  }
  char mask[16];
  std::snprintf(mask, sizeof mask, "%04x", colours);
  *report += "R\t" + JobKey(job) + "\t" + hash + "\t" + mask + "\t" + verdict + "\t" + stale + "\n";
}

// Writes the coverage as lines with a letter in front, one set per letter. RunAtlas reads the same
// letters back and inserts into sets, so what several workers saw merges without repeats.
std::string CoverageLines(const Coverage& c) {
  std::string s;
  for (auto [m, i] : c.items) s += "I\t" + std::to_string(m) + "\t" + std::to_string(i) + "\n";
  for (auto [m, i] : c.softKeys) s += "S\t" + std::to_string(m) + "\t" + std::to_string(i) + "\n";
  for (auto [m, i] : c.helps) s += "H\t" + std::to_string(m) + "\t" + std::to_string(i) + "\n";
  for (auto [k, l] : c.shown) s += "K\t" + std::to_string(k) + "\t" + std::to_string(l) + "\n";
  for (auto [k, l] : c.pressed) s += "P\t" + std::to_string(k) + "\t" + std::to_string(l) + "\n";
  for (const auto& [f, l] : c.dialogs) s += "D\t" + f + "\t" + std::to_string(l) + "\n";
  if (c.unknownMenu) s += "U\n";
  return s;
}

std::vector<std::string> SplitTabs(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t tab = s.find('\t', start);
    // At the last field tab is npos, and substr then takes the rest of the string. The result has
    // at least one part, so the caller may look at the first field even of an empty line.
    parts.push_back(s.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return parts;
}

// Runs every job in jobs workers (forked before any thread exists) and returns the joined
// reports; each worker writes its own file.
bool RunJobs(const Shared& shared, const std::vector<Job>& jobs, std::string* reports) {
  // At most one worker per job and at least one in all: 8 wanted for 3 jobs gives 3, and no jobs
  // at all still gives 1, which runs in this process.
  const int workers =
      std::max(1, std::min<int>(shared.options->jobs, static_cast<int>(jobs.size())));
  auto work = [&](int w) {
    Coverage coverage;
    std::string report;
    // Worker w takes jobs w, w + workers and so on. With 4 workers, worker 1 gets jobs 1, 5, 9,
    // which spreads neighbouring and similar screens evenly.
    for (size_t i = static_cast<size_t>(w); i < jobs.size(); i += static_cast<size_t>(workers))
      RunJob(shared, jobs[i], &coverage, &report);
    return report + CoverageLines(coverage);
  };
  if (workers == 1) {
    *reports = work(0);
    return true;
  }
  std::vector<pid_t> pids;
  for (int w = 0; w < workers; ++w) {
    // Output still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
      std::fprintf(stderr, "atlas: cannot start a worker: %s\n", std::strerror(errno));
      return false;
    }
    if (pid == 0) {
      std::string report = work(w);
      // The result goes through a file because the child's memory is its own copy; the parent sees
      // nothing the child adds to its strings or sets.
      std::ofstream out(shared.out + "/work/worker-" + std::to_string(w) + ".tsv");
      out << report;
      // Closed before the exit status is chosen, so that a write failing at the last flush also
      // makes the worker fail.
      out.close();
      // Leaves without running the exit handlers and static destructors inherited from the parent,
      // which still needs what they would tear down.
      _exit(out ? 0 : 1);
    }
    pids.push_back(pid);
  }
  bool ok = true;
  // Waits for the started workers even after one has failed, so the files read below are complete.
  // An end by signal counts as a failure too.
  for (pid_t pid : pids) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      ok = false;
  }
  for (int w = 0; w < workers; ++w) {
    bool read = false;
    *reports += ReadFile(shared.out + "/work/worker-" + std::to_string(w) + ".tsv", &read);
    ok = ok && read;
  }
  if (!ok) std::fprintf(stderr, "atlas: a worker failed\n");
  return ok;
}

// ---- review page -----------------------------------------------------------------------

std::string HtmlEscape(const std::string& s) {
  // Escapes the quote as well, since the result is also placed in double-quoted attributes such as
  // data-search.
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The texts of a shot's trace (the last field of each line), joined by blanks.
std::string TraceTexts(const std::string& trace) {
  std::string out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    // Lines without a tab carry no text field and are passed over.
    size_t tab = line.rfind('\t');
    if (tab == std::string::npos) continue;
    out += line.substr(tab + 1) + " ";
  }
  return out;
}

// Builds index.html from the catalogue and the text files RunJob wrote, so it must run after the
// jobs. Pictures are linked by relative paths; they exist because the html option that leads here
// also makes RunJob write them. Screen names and group ids go in unescaped, which ValidName's
// character set allows.
bool WriteHtml(const Shared& shared, const std::vector<const AtlasLanguage*>& languages) {
  const AtlasCatalogue& cat = *shared.catalogue;
  std::string h;
  h += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
       "<title>TRELAN screen atlas</title>\n<style>\n"
       "body{font-family:sans-serif;margin:1em;background:#f4f4f4}\n"
       "h2{border-bottom:2px solid #555;margin-top:1.5em}\n"
       ".screen{background:#fff;margin:.8em 0;padding:.5em;border:1px solid #ccc}\n"
       ".name{font-weight:bold;font-family:monospace;font-size:1.1em}\n"
       ".path{color:#333;margin:.2em 0 .5em}\n"
       ".shots{display:flex;gap:8px;overflow-x:auto}\n"
       "figure{margin:0}figcaption{font-size:.8em;color:#555}\n"
       "img{width:640px;height:480px;image-rendering:pixelated;border:1px solid #888}\n"
       "#search{font-size:1.1em;width:30em;padding:.3em}\n"
       "nav a{margin-right:1em}\n.note{color:#555}\n</style></head><body>\n"
       "<h1>TRELAN screen atlas</h1>\n"
       "<p class=\"note\">Every screen of the catalogue with the keys that reach it from "
       "power-on, in ";
  for (size_t i = 0; i < languages.size(); ++i)
    h += std::string(i == 0 ? "" : i + 1 == languages.size() ? " and " : ", ") + languages[i]->name;
  h += ". ";
  h += std::to_string(cat.screens.size()) +
       " screens. Slovak is not offered on the instrument and its texts are not written, so "
       "it has no column.</p>\n"
       "<p><input id=\"search\" type=\"search\" placeholder=\"Search names and texts\" "
       "oninput=\"filter()\"> <span id=\"count\"></span></p>\n<nav>";
  for (const AtlasGroup& g : cat.groups)
    h += "<a href=\"#" + g.id + "\">" + HtmlEscape(g.title) + "</a>";
  h += "</nav>\n";
  for (const AtlasGroup& g : cat.groups) {
    h += "<section class=\"group\"><h2 id=\"" + g.id + "\">" + HtmlEscape(g.title) + "</h2>\n";
    for (const AtlasScreen& s : cat.screens) {
      if (s.group != g.id) continue;
      std::string search = s.name + " ";
      for (const AtlasLanguage* l : languages) {
        bool ok = false;
        // A screen whose path failed may have no trace; it then adds no words and can still be
        // found by its name. Texts of the chosen languages are joined, so a search in one language
        // finds the whole row.
        search +=
            TraceTexts(ReadFile(shared.out + "/text/" + s.name + "." + l->code + ".txt", &ok));
      }
      h += "<div class=\"screen\" id=\"" + s.name + "\" data-search=\"" + HtmlEscape(search) +
           "\">\n<div class=\"name\"><a href=\"#" + s.name + "\">" + s.name + "</a>" +
           (s.partial ? " <span class=\"note\">(drawn over another page)</span>" : "") +
           "</div>\n<div class=\"path\">" + HtmlEscape(AtlasKeyPathWords(s)) +
           "</div>\n<div class=\"shots\">";
      for (const AtlasLanguage* l : languages) {
        const std::string png = "png/" + s.name + "." + l->code + ".png";
        h += "<figure><a href=\"" + png + "\"><img loading=\"lazy\" src=\"" + png + "\" alt=\"" +
             s.name + " (" + l->name + ")\"></a><figcaption>" + l->name + "</figcaption></figure>";
      }
      h += "</div></div>\n";
    }
    h += "</section>\n";
  }
  // The script shows a screen when its data-search holds the typed text, regardless of case, and
  // hides groups left without a visible screen. It runs once at load so that the count is filled
  // in before anything is typed.
  h += "<script>\n"
       "function filter(){var q=document.getElementById('search').value.toLowerCase().trim();"
       "var n=0;document.querySelectorAll('.screen').forEach(function(e){"
       "var on=!q||e.dataset.search.toLowerCase().indexOf(q)>=0;e.style.display=on?'':'none';"
       "if(on)n++;});document.querySelectorAll('.group').forEach(function(g){"
       "var any=false;g.querySelectorAll('.screen').forEach(function(e){"
       "if(e.style.display!=='none')any=true;});g.style.display=any?'':'none';});"
       "document.getElementById('count').textContent=n+' screens';}\nfilter();\n</script>\n"
       "</body></html>\n";
  std::ofstream out(shared.out + "/index.html", std::ios::binary);
  out << h;
  return static_cast<bool>(out);
}

// Creates the output folders and empties those that describe one run. The accepted folder is kept
// on purpose: its pages from earlier runs are the old pictures a later difference needs.
bool MakeDirs(const std::string& out) {
  std::error_code ec;
  for (const char* sub : {"", "/png", "/text", "/work", "/accepted", "/changed", "/stale"})
    std::filesystem::create_directories(out + sub, ec);
  // Pictures of an earlier run would pass for this run's.
  for (const char* sub : {"/changed", "/stale", "/work"})
    for (auto& e : std::filesystem::directory_iterator(out + sub, ec))
      std::filesystem::remove(e.path(), ec);
  return !ec;
}

}  // namespace

// Runs the whole atlas: parse, prepare folders, run jobs, join, check, write. Returns 2 when
// something cannot be read, written or run at all, 1 when a check against a baseline has failures,
// and 0 otherwise; without a check the failures are printed but do not change the result.
int RunAtlas(const AtlasOptions& options) {
  bool read = false;
  const std::string text = ReadFile(options.catalogueFile, &read);
  if (!read) {
    std::fprintf(stderr, "%s: cannot read\n", options.catalogueFile.c_str());
    return 2;
  }
  AtlasCatalogue catalogue;
  std::string error;
  if (!ParseAtlasCatalogue(text, &catalogue, &error)) {
    std::fprintf(stderr, "%s: %s\n", options.catalogueFile.c_str(), error.c_str());
    return 2;
  }
  std::vector<const AtlasLanguage*> languages;
  for (const std::string& code : options.languages) {
    const AtlasLanguage* found = nullptr;
    for (const AtlasLanguage& l : kLanguages)
      if (code == l.code) found = &l;
    if (found == nullptr) {
      std::fprintf(stderr, "atlas: unknown language %s (en, ru, de, it)\n", code.c_str());
      return 2;
    }
    languages.push_back(found);
  }
  Shared shared;
  shared.options = &options;
  shared.catalogue = &catalogue;
  shared.out = options.outDir;
  if (!MakeDirs(shared.out)) {
    std::fprintf(stderr, "%s: cannot make the output folders\n", shared.out.c_str());
    return 2;
  }
  if (!options.checkBaseline.empty()) {
    std::istringstream in(ReadFile(options.checkBaseline, &read));
    if (!read) {
      std::fprintf(stderr, "%s: cannot read\n", options.checkBaseline.c_str());
      return 2;
    }
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> w = Words(StripComment(line));
      // Lines that are not name, language and hash are ignored, which covers the comment lines at
      // the head of the file.
      if (w.size() == 3) shared.baseline[w[0] + " " + w[1]] = w[2];
    }
  }
  std::vector<Job> jobs;
  // Pointers into catalogue.screens are taken here, so the catalogue must stay unchanged from now
  // on.
  for (const AtlasScreen& s : catalogue.screens)
    for (const AtlasLanguage* l : languages) jobs.push_back({&s, l});
  std::string reports;
  if (!RunJobs(shared, jobs, &reports)) return 2;

  // Join the workers' reports.
  int failures = 0;
  auto fail = [&failures](const std::string& what) {
    std::printf("%s\n", what.c_str());
    ++failures;
  };
  std::map<std::string, std::string> hashes;
  std::vector<std::string> changed, changedNoOld, fresh;
  std::set<std::string> staleScreens, wholeExpected;
  unsigned colours = 0;
  Coverage cov;
  std::istringstream in(reports);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f = SplitTabs(line);
    if (f[0] == "F") fail("atlas: " + f[1] + ": " + f[2]);
    // Six fields: the letter, the key, the hash, the colour mask, the verdict and the stale text,
    // in the order RunJob writes them.
    if (f[0] == "R" && f.size() == 6) {
      hashes[f[1]] = f[2];
      colours |= static_cast<unsigned>(std::stoul(f[3], nullptr, 16));
      if (f[4] == "changed") changed.push_back(f[1]);
      if (f[4] == "changed-no-old") changedNoOld.push_back(f[1]);
      if (f[4] == "new") fresh.push_back(f[1]);
      // The key "main en" gives the name "main"; what follows the blank is the language code used
      // in the picture's file name.
      const std::string name = f[1].substr(0, f[1].find(' '));
      const AtlasScreen* screen = nullptr;
      for (const AtlasScreen& s : catalogue.screens)
        if (s.name == name) screen = &s;
      if (f[5] != "0") {
        if (!screen->staleExpected)
          fail("stale pixels: " + f[1] + ": " + f[5] + " of the poison colour left (" + shared.out +
               "/stale/" + name + "." + f[1].substr(name.size() + 1) + ".png)");
        // Noted by name without the language: one stale language is enough to keep an expect-stale
        // mark justified.
        staleScreens.insert(name);
      }
    }
    // Called only for the coverage letters, whose fields are numbers; on other lines the
    // conversion would throw.
    auto num = [&f](size_t i) { return std::stoi(f[i]); };
    if (f[0] == "I") cov.items.insert({num(1), num(2)});
    if (f[0] == "S") cov.softKeys.insert({num(1), num(2)});
    if (f[0] == "H") cov.helps.insert({num(1), num(2)});
    if (f[0] == "K") cov.shown.insert({num(1), num(2)});
    if (f[0] == "P") cov.pressed.insert({num(1), num(2)});
    if (f[0] == "D") cov.dialogs.insert({f[1], num(2)});
    if (f[0] == "U") cov.unknownMenu = true;
  }
  // Workers finish their share in an interleaved order, so sorting makes the messages the same
  // whatever the number of workers.
  for (auto* list : {&changed, &changedNoOld, &fresh}) std::sort(list->begin(), list->end());
  for (const AtlasScreen& s : catalogue.screens)
    if (s.staleExpected && staleScreens.count(s.name) == 0)
      fail("stale pixels: " + s.name +
           " is whole now: take it off the expect-stale list of the catalogue");
  // If a screen draws the poison colour itself, its own pixels cannot be told from undrawn ones,
  // and the stale check would report them.
  if (colours & (1u << catalogue.poisonColour))
    fail("atlas: the poison colour " + std::to_string(catalogue.poisonColour) +
         " is drawn by a screen: choose a colour no screen uses");

  if (!options.checkBaseline.empty()) {
    std::set<std::string> wanted;
    for (const auto& [key, hash] : hashes) wanted.insert(key);
    std::vector<std::string> gone;
    for (const auto& [key, hash] : shared.baseline) {
      // Baseline lines of languages not chosen for this run are left out; otherwise a run for
      // English alone would report the other languages as gone.
      const std::string lang = key.substr(key.find(' ') + 1);
      bool checked = false;
      for (const AtlasLanguage* l : languages) checked = checked || lang == l->code;
      if (checked && wanted.count(key) == 0) gone.push_back(key);
    }
    for (const std::string& k : changed)
      fail("changed screen: " + k + " (" + shared.out + "/changed/ holds old, new and diff)");
    for (const std::string& k : changedNoOld)
      fail("changed screen: " + k + " (new picture in " + shared.out +
           "/changed/; the old one was accepted in another build tree)");
    for (const std::string& k : fresh) fail("new screen, not in the baseline: " + k);
    for (const std::string& k : gone) fail("in the baseline but not in the catalogue: " + k);
    if (!changed.empty() || !changedNoOld.empty() || !fresh.empty() || !gone.empty())
      std::printf("review the pictures, then accept them with: make atlas-accept\n");

    // The walk over the menu tables, the soft keys seen and the dialog calls of the sources.
    if (cov.unknownMenu) fail("coverage: a menu ran that the atlas's list of menu tables lacks");
    // Walks the tables themselves, so an item added to a listed menu fails the check until a
    // screen opens it. Items without an action and items without a help text ask for nothing.
    for (int m = 0; m < kAtlasMenuCount; ++m) {
      const MenuTable& t = *kAtlasMenus[m].table;
      for (int i = 0; i < MenuItemCount(t); ++i) {
        const MenuItem& item = t.items[i];
        const std::string where = std::string(kAtlasMenus[m].name) + " item " + std::to_string(i) +
                                  " (text " + std::to_string(item.label) + ")";
        if (item.action != nullptr && cov.items.count({m, i}) == 0)
          fail("coverage: no screen opens " + where);
        if (item.helpBody != 0 && cov.helps.count({m, i}) == 0)
          fail("coverage: no screen shows the help page of " + where);
      }
      for (int k = 0; k < 4; ++k)
        if (t.softKeys[k].label != 0 && t.softKeys[k].handler != nullptr &&
            cov.softKeys.count({m, k}) == 0)
          fail("coverage: no screen presses soft key " + std::to_string(k + 1) + " of " +
               kAtlasMenus[m].name);
    }
    // A copy that is used up: uncovered removes an entry when it excuses a gap, and whatever
    // remains at the end excuses nothing and is reported. Dialog entries are used up only when the
    // sources are walked, so a check of a catalogue with such entries needs --sources.
    std::map<std::string, std::string> unreachable = catalogue.unreachable;
    auto uncovered = [&](const std::string& key, const std::string& what) {
      auto it = unreachable.find(key);
      if (it == unreachable.end()) {
        fail(what);
        return;
      }
      std::printf("unreachable: %s: %s\n", key.c_str(), it->second.c_str());
      unreachable.erase(it);
    };
    for (auto [k, label] : cov.shown)
      if (cov.pressed.count({k, label}) == 0)
        uncovered("softkey F" + std::to_string(k) + ":" + std::to_string(label),
                  "coverage: soft key F" + std::to_string(k) + " (text " + std::to_string(label) +
                      ") is shown but no screen presses it");
    if (!options.sourceDir.empty()) {
      for (const auto& [file, line] : DialogCallSites(options.sourceDir))
        if (cov.dialogs.count({file, line}) == 0)
          uncovered("dialog " + file + ":" + std::to_string(line),
                    "coverage: no screen reaches the dialog called at " + file + ":" +
                        std::to_string(line));
    }
    for (const auto& [key, reason] : unreachable)
      fail("coverage: " + key + " is marked unreachable but a screen reaches it (or it is gone): "
           "take its unreachable line off the catalogue");
  }

  if (!options.acceptBaseline.empty()) {
    std::ofstream out(options.acceptBaseline, std::ios::binary);
    out << "# The screen atlas's baseline: one line per screen and language with the FNV-1a\n"
           "# hash (64 bits) of the page's 76,800 colour indices, row by row. Rewritten by\n"
           "# `make atlas-accept`; review its changes like code.\n";
    // Written in catalogue order, not in the order the jobs ended, so a changed screen alters just
    // its own lines in the file.
    for (const AtlasScreen& s : catalogue.screens)
      for (const AtlasLanguage* l : languages) {
        auto it = hashes.find(s.name + " " + l->code);
        if (it != hashes.end()) out << s.name << " " << l->code << " " << it->second << "\n";
      }
    if (!out) {
      std::fprintf(stderr, "%s: cannot write\n", options.acceptBaseline.c_str());
      return 2;
    }
    std::printf("atlas: %zu pages written to %s\n", hashes.size(), options.acceptBaseline.c_str());
  }
  if (options.html) {
    if (!WriteHtml(shared, languages)) {
      std::fprintf(stderr, "%s/index.html: cannot write\n", shared.out.c_str());
      return 2;
    }
    std::printf("atlas: %s/index.html, %zu screens in %zu languages\n", shared.out.c_str(),
                catalogue.screens.size(), languages.size());
  }
  std::printf("atlas: %zu pages, colours used %04x, %d failures\n", hashes.size(), colours,
              failures);
  // Writing the page or the baseline succeeds with the faults reported; the check fails.
  return failures == 0 || options.checkBaseline.empty() ? 0 : 1;
}

// Reads the command line into AtlasOptions and returns 2 with the usage text on any bad argument.
// The catalogue and the output folder are required; the rest keeps its defaults.
int AtlasMain(int argc, char** argv) {
  AtlasOptions o;
  auto usage = [] {
    std::fprintf(stderr,
                 "usage: trelan-atlas --catalogue FILE --out DIR [--languages en,ru,de,it] "
                 "[--jobs N] [--html] [--check BASELINE --sources DIR] [--accept BASELINE]\n");
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Every option except --html takes a value, so an option in last place without one ends in the
    // usage text before argv is read past its end.
    const bool more = i + 1 < argc;
    if (a == "--html") {
      o.html = true;
    } else if (!more) {
      return usage();
    } else if (a == "--catalogue") {
      o.catalogueFile = argv[++i];
    } else if (a == "--out") {
      o.outDir = argv[++i];
    } else if (a == "--check") {
      o.checkBaseline = argv[++i];
    } else if (a == "--accept") {
      o.acceptBaseline = argv[++i];
    } else if (a == "--sources") {
      o.sourceDir = argv[++i];
    } else if (a == "--jobs") {
      if (!ParseInt(argv[++i], 1, 64, &o.jobs)) return usage();
    } else if (a == "--languages") {
      // A given list replaces the default languages instead of adding to them.
      o.languages.clear();
      std::string list = argv[++i];
      // The bound includes the list's size, so "en," gives "en" and an empty code, which RunAtlas
      // then refuses as unknown. "en,ru" ends properly: after "ru" start is 6, beyond the size of
      // 5.
      for (size_t start = 0; start <= list.size();) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        o.languages.push_back(list.substr(start, comma - start));
        start = comma + 1;
      }
    } else {
      return usage();
    }
  }
  if (o.catalogueFile.empty() || o.outDir.empty()) return usage();
  return RunAtlas(o);
}
