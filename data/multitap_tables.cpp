// multitap_tables.cpp: the characters behind each digit key for upper-case text, for text
// with lower case and symbols, and for digits only. Leans on entry_editors.h.
#include "ui/entry_editors.h"

const MultiTapTable kMultiTapUpper = {
    "0 ", "1", "ABC2", "DEF3", "GHI4", "JKL5", "MNO6", "PQRS7", "TUV8", "WXYZ9",
};

const MultiTapTable kMultiTapExtended = {
    "0 -_=+/?\\|", "1!()[]{}<>", "ABCabc2@.",  "DEFdef3#,",   "GHIghi4$;",
    "JKLjkl5%:",   "MNOmno6^`",  "PQRSpqrs7&", "TUVtuv8*'\"", "WXYZwxyz9~",
};

const MultiTapTable kMultiTapDigits = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
};
