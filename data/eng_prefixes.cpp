// eng_prefixes.cpp: the engineering prefixes p .. T with their divisors (micro as the fonts'
// micro sign), and the points where a two-digit rounding would reach 100 of the smaller
// prefix. Leans on number_format.h and the charset's symbol codes.
#include "gfx/charset.h"
#include "gfx/number_format.h"

namespace {
constexpr char kMicro = static_cast<char>(kMicroSign);
}  // namespace

const EngPrefix kEngPrefixes[kEngPrefixCount] = {
    {1e-12f, 'p'}, {1e-9f, 'n'}, {1e-6f, kMicro}, {1e-3f, 'm'}, {1.0f, ' '},
    {1e3f, 'k'},   {1e6f, 'M'},  {1e9f, 'G'},     {1e12f, 'T'}, {1e15f, ' '},
};

const float kEng2Thresholds[kEngPrefixCount] = {
    9.95e-14f, 9.95e-11f, 9.95e-8f, 9.95e-5f, 0.0995f, 99.5f, 99500.0f, 9.95e7f, 9.95e10f, 9.95e13f,
};
