// std_compat.h: forced into every translation unit of the emscripten builds: the standard
// library pieces that this emscripten's libc++ lacks (std::bit_cast, std::from_chars of a
// double). Leans on the compiler and the C library's strtod.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <version>

// std::from_chars of a double in the general format: [-]digits[.digits][e[+-]digits] or
// inf, infinity, nan: no leading blanks, no '+', no hex. The C library reads the matched
// characters, so the value is strtod's; a result too large or too small for a double is
// out of range and leaves value as it was. Without this, the scenario parser reads its
// floats through a string stream, which brings the stream and locale library into the page.
namespace std_compat {
struct DecimalRead {
  const char* ptr;
  std::errc ec;
};

inline DecimalRead ReadDecimal(const char* first, const char* last, double& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  auto startsWith = [&](const char* at, const char* word) {
    size_t n = std::strlen(word);
    if (static_cast<size_t>(last - at) < n) return false;
    for (size_t i = 0; i < n; ++i)
      if (lower(at[i]) != word[i]) return false;
    return true;
  };
  const char* end = p;
  if (startsWith(p, "infinity")) {
    end = p + 8;
  } else if (startsWith(p, "inf") || startsWith(p, "nan")) {
    end = p + 3;
    // nan(n-char-sequence)
    if (lower(*p) == 'n' && end != last && *end == '(') {
      const char* q = end + 1;
      while (q != last &&
             (*q == '_' || (*q >= '0' && *q <= '9') || (lower(*q) >= 'a' && lower(*q) <= 'z')))
        ++q;
      if (q != last && *q == ')') end = q + 1;
    }
  } else {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    int digits = 0;
    while (end != last && digit(*end)) ++end, ++digits;
    if (end != last && *end == '.') {
      ++end;
      while (end != last && digit(*end)) ++end, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (end != last && lower(*end) == 'e') {
      const char* e = end + 1;
      if (e != last && (*e == '+' || *e == '-')) ++e;
      if (e != last && digit(*e)) {
        while (e != last && digit(*e)) ++e;
        end = e;
      }
    }
  }
  if (end == p) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  int savedErrno = errno;
  errno = 0;
  double read = std::strtod(text.c_str(), nullptr);
  bool range = errno == ERANGE && (std::isinf(read) || read == 0);
  errno = savedErrno;
  if (range) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc{}};
}
}  // namespace std_compat

#if defined(__EMSCRIPTEN__)
#include <charconv>
#include <type_traits>

namespace std {
#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif
#if !defined(__cpp_lib_to_chars)
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  std_compat::DecimalRead r = std_compat::ReadDecimal(first, last, value);
  return {r.ptr, r.ec};
}
// Only declared: the TOML library's document printing names them, and nothing of ours
// prints a document, so nothing calls them; a call would fail the link, not run.
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
to_chars_result to_chars(char* first, char* last, float value, chars_format format,
                         int precision);
to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                         int precision);
#endif
}  // namespace std
#endif
