// text_dump.h: the --dump-texts command: the whole text table as TSV in the source form.
// Leans on text_table and text_codec.
#pragma once

#include <cstdio>

// One line per row: the id, then the five columns decoded to UTF-8 with escapes.
void DumpTextTable(std::FILE* out);
