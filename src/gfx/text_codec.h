// text_codec.h: the readable source form of a text cell and its byte form in a column's
// encoding, both ways. Leans on charset for the symbol and subscript codes.
#pragma once

#include <cstddef>

// Column order of the text table and the files that feed it.
constexpr int kTextColumns = 5;
constexpr int kRussianColumn = 1;
// Short column names, also the source file stems: "en", "ru", "de", "it", "sk".
const char* TextColumnName(int column);

// Encodes one cell from its source form (UTF-8 with the escapes that data/texts documents)
// into out (size bytes of room, zero-terminated). Returns the byte length, or -1 with a
// description of the first character that cannot be encoded in error.
int EncodeTextCell(const char* source, int column, char* out, size_t size, char* error,
                   size_t errorSize);

// Decodes a cell of the given column back into its source form: UTF-8 letters, markup
// codes and symbols as escapes. Output is always terminated; returns its length.
size_t DecodeTextCell(const char* cell, int column, char* out, size_t size);
