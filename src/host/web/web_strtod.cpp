// web_strtod.cpp: the page's strtod in place of the C library's (the link wraps strtod), for
// every caller in the page: the number formats, the lesson and scenario parsers. Leans on
// double_text.h.
#include "host/web/double_text.h"

extern "C" double __wrap_strtod(const char* text, char** end) {
  return double_text::Read(text, end);
}
