// text_dump.cpp: prints the text table as TSV, each cell decoded into the source form that
// data/texts uses. Leans on text_table and text_codec.
#include "host/headless/text_dump.h"

#include "gfx/text_codec.h"
#include "gfx/text_table.h"

void DumpTextTable(std::FILE* out) {
  static char decoded[8192];
  for (int id = 0; id < kTextCount; ++id) {
    std::fprintf(out, "%d", id);
    for (int column = 0; column < kTextColumns; ++column) {
      DecodeTextCell(TextCell(id, column), column, decoded, sizeof decoded);
      std::fprintf(out, "\t%s", decoded);
    }
    std::fputc('\n', out);
  }
}
