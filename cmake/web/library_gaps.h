#pragma once
// Included before every source of the web build: the parts of C++20 that the
// web toolchain's standard library (libc++ 13) does not have yet, written over
// the compiler's own built-ins. Nothing here when the library has them.
#include <bit>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000 && !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From))
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {
// A decimal number read as the general format reads it: an optional minus,
// digits with an optional point, an optional exponent; "inf" and "nan" too.
// No leading blank or plus. Out of range (too large, or too small to be other
// than zero) is result_out_of_range with the value left as it was.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const auto digit = [&](const char* q) { return q != last && *q >= '0' && *q <= '9'; };
  const auto word = [&](const char* q, const char* w) {
    const size_t n = strlen(w);
    if (static_cast<size_t>(last - q) < n) return false;
    for (size_t i = 0; i < n; ++i)
      if ((q[i] | 0x20) != w[i]) return false;
    return true;
  };
  const char* end = p;
  bool nonZero = false;
  if (word(p, "infinity")) {
    end = p + 8;
  } else if (word(p, "inf")) {
    end = p + 3;
  } else if (word(p, "nan")) {
    end = p + 3;
  } else {
    bool digits = false;
    while (digit(end)) nonZero |= *end != '0', digits = true, ++end;
    if (end != last && *end == '.') {
      const char* fraction = end + 1;
      while (digit(fraction)) nonZero |= *fraction != '0', digits = true, ++fraction;
      if (digits) end = fraction;
    }
    if (!digits) return {first, errc::invalid_argument};
    if (end != last && (*end == 'e' || *end == 'E')) {
      const char* exponent = end + 1;
      if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
      if (digit(exponent)) {
        while (digit(exponent)) ++exponent;
        end = exponent;
      }
    }
  }
  const string text(first, end);
  errno = 0;
  const double read = strtod(text.c_str(), nullptr);
  // A subnormal result is a value; only infinity or a lost non-zero is out of range.
  if (errno == ERANGE && (read == HUGE_VAL || read == -HUGE_VAL || (read == 0 && nonZero))) {
    return {end, errc::result_out_of_range};
  }
  value = read;
  return {end, errc()};
}
}  // namespace std
#endif
