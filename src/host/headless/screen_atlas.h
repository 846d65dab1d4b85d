// screen_atlas.h: the screen atlas: a catalogue of every screen with the keys that reach it,
// rendered through the headless runner as a review page, a hash baseline and a stale-pixel check.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One screen of the catalogue: its name, group, the runner lines that reach it from program
// start (a `fill` line with no colour marks where the page is poisoned for the stale-pixel
// check; without one it is the moment before the last key), and the rectangle it owns.
struct AtlasScreen {
  std::string name;
  std::string group;
  std::vector<std::string> lines;  // runner commands, `from` already expanded; "repeat N key
                                   // ..." stands for N copies of its key line
  bool partial = false;            // a pop-up drawn over another page: only rect is its own
  int x = 0, y = 0, w = 320, h = 240;
  bool staleExpected = false;  // on the temporary list of known stale-pixel screens
};

struct AtlasGroup {
  std::string id;
  std::string title;
};

struct AtlasCatalogue {
  std::vector<AtlasGroup> groups;
  std::vector<AtlasScreen> screens;
  int poisonColour = -1;
  // What the coverage walk may find that no key reaches, by its key ("dialog FILE:LINE",
  // "softkey FK:TEXT"), with the reason it cannot be reached; reported, not failed.
  std::map<std::string, std::string> unreachable;
};

// Parses the catalogue text; false with "line N: ..." in error.
bool ParseAtlasCatalogue(const std::string& text, AtlasCatalogue* out, std::string* error);
// The key path of a screen in words: "POWER, ENTER, ↓ ↓, ENTER, START/STOP".
std::string AtlasKeyPathWords(const AtlasScreen& screen);
// The runner script of one screen: clean (poison < 0) or with the page filled with colour
// poison at the marked moment.
std::string AtlasScript(const AtlasScreen& screen, int poison);

struct AtlasOptions {
  std::string catalogueFile;
  std::string outDir;
  std::vector<std::string> languages{"en", "ru", "de", "it"};
  int jobs = 1;
  bool html = false;           // write index.html and every PNG
  std::string checkBaseline;   // compare with this baseline file
  std::string acceptBaseline;  // rewrite this baseline file
  std::string sourceDir;       // with checkBaseline: walk the sources for dialog calls
};

// Runs the whole atlas; 0 when every check passed (or, without a check, when the page or
// baseline is written), 1 on a failed check, 2 on bad input. Reports
// go to stdout, problems to stderr.
int RunAtlas(const AtlasOptions& options);
// The command line of trelan-atlas.
int AtlasMain(int argc, char** argv);
