// Key map: the two columns of the dual-purpose keys and the codes the table does not know.
#include "kernel/key_map.h"

#include <gtest/gtest.h>

namespace {

// The held codes are the plain host key plus 100, and their function result is the plain one plus
// 4096: 6 gives 18, so 106 gives 4114. In the numeric column they give 0.
TEST(KeyMap, FunctionAndNumericColumns) {
  struct Case {
    int32_t host, function, numeric;
  };
  constexpr Case kCases[] = {
      {0, 64, 64},    {1, 65, '1'},   {2, 66, '2'},   {3, 67, '3'}, {4, 68, 68},   {5, 25, '4'},
      {6, 18, '5'},   {7, 26, '6'},   {8, 23, 23},    {9, 20, '7'}, {10, 17, '8'}, {11, 21, '9'},
      {12, 22, 22},   {13, 29, 29},   {14, 19, '0'},  {15, 83, 83}, {16, 27, 27},  {106, 4114, 0},
      {109, 4116, 0}, {111, 4117, 0}, {114, 4115, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(MapHostKey(c.host, false), c.function) << "host " << c.host;
    EXPECT_EQ(MapHostKey(c.host, true), c.numeric) << "host " << c.host;
  }
}

// 105 and 107 lie beside the held code 106, and 17 is one past the last plain key. 4114 and 65 are
// results of the function column, so mapping a code twice does not work.
TEST(KeyMap, UnknownCodesGiveZero) {
  for (int32_t code : {-1, 17, 100, 105, 107, 115, 4114, 65}) {
    EXPECT_EQ(MapHostKey(code, false), 0) << code;
    EXPECT_EQ(MapHostKey(code, true), 0) << code;
  }
}

}  // namespace
