// markup_text_fuzz.cpp: DrawMarkupString over arbitrary text bytes: every code, field and
// picture id, texts that end inside a code; the font it selects does not outlive it.
// Leans on markup_text and draw.
#include <vector>

#include "fuzz_support.h"
#include "gfx/draw.h"
#include "gfx/markup_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshProgram();
  // The text ends at its first zero byte, as the table's texts do.
  std::vector<char> text(data, data + size);
  text.push_back(0);
  SelectFont(2);
  DrawMarkupString(text.data());
  FUZZ_REQUIRE(CurrentDrawState().font == 2);
  return 0;
}
