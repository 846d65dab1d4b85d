// trelan_atlas.cpp: the screen atlas's command (make atlas, make atlas-accept and the suite's
// check); everything it does lives in the headless shell's screen_atlas.
#include "host/headless/screen_atlas.h"

int main(int argc, char** argv) {
  return AtlasMain(argc, argv);
}
