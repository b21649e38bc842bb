#include "numbers/typed_number.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "arithmetic/extended.h"

namespace canopex::numbers {

namespace {

// Only this many significant digits take part in a decimal value; the rest are
// dropped.
constexpr int keptDigits = 18;
constexpr int exponentLimit = 32767;
// Scales beyond these give zero or an overflow anyway; scaleByPowerOfTen covers them.
constexpr std::int64_t smallestScale = -346;
constexpr std::int64_t largestScale = 314;
constexpr std::uint64_t largestBinary64 = 0x7FEFFFFFFFFFFFFF;
constexpr std::uint64_t binary64Sign = std::uint64_t{1} << 63;

// Blanks before the number and after it.
bool isOuterBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// Blanks ignored inside a decimal number, up to its suffix.
bool isInnerBlank(char c) { return isOuterBlank(c) || c == '\r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSuffix(char c) { return c == '!' || c == '#' || c == '%' || c == '&'; }

// The digit's value in the given base, or -1.
int digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool atEnd() const { return position_ >= text_.size(); }
  // The current character; '\0' at the end, which no rule accepts.
  char peek() const { return atEnd() ? '\0' : text_[position_]; }
  void advance() { ++position_; }
  bool take(char c) {
    if (atEnd() || text_[position_] != c) return false;
    ++position_;
    return true;
  }
  void skipInnerBlanks() {
    while (!atEnd() && isInnerBlank(text_[position_])) ++position_;
  }
  void skipOuterBlanks() {
    while (!atEnd() && isOuterBlank(text_[position_])) ++position_;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

TypedNumber refused(InputRefusal refusal) { return {refusal, arithmetic::Single{}}; }

// Rounds binary64 bits to a Single; nullopt when the magnitude reaches 2^128 - 2^103,
// where the rounding gives infinity.
std::optional<arithmetic::Single> toSingle(std::uint64_t binary64) {
  const std::uint32_t bits = arithmetic::roundToBinary32(arithmetic::widenBinary64(binary64));
  if ((bits & 0x7FFFFFFF) >= 0x7F800000) return std::nullopt;
  return arithmetic::singleFromBits(bits);
}

// The end of every conversion: the Single, then nothing but blanks may be left.
TypedNumber finish(Cursor& cursor, std::uint64_t binary64) {
  const std::optional<arithmetic::Single> value = toSingle(binary64);
  if (!value) return refused(InputRefusal::Overflow);
  cursor.skipOuterBlanks();
  if (!cursor.atEnd()) return refused(InputRefusal::RedoOnly);
  return {InputRefusal::None, *value};
}

std::uint64_t binary64OfInteger(std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                : static_cast<std::uint64_t>(value);
  const std::uint64_t bits = arithmetic::roundToBinary64(arithmetic::fromInteger(magnitude));
  return value < 0 ? bits | binary64Sign : bits;
}

// The digits, point and exponent of a decimal number as read from the typed text,
// before its value is formed.
struct TypedDigits {
  bool negative = false;
  bool anyDigit = false;
  bool point = false;
  bool exponentLetter = false;
  std::uint64_t kept = 0;  // the first significant digits, as an integer
  int significant = 0;     // significant digits seen, counted up to keptDigits
  std::int64_t places = 0; // p: where the point stands from the first significant digit
  int exponent = 0;
};

TypedDigits readDecimal(Cursor& cursor) {
  TypedDigits number;
  cursor.skipInnerBlanks();
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    number.negative = cursor.peek() == '-';
    cursor.advance();
  }
  for (;;) {
    cursor.skipInnerBlanks();
    const char c = cursor.peek();
    if (isDigit(c)) {
      cursor.advance();
      number.anyDigit = true;
      const int digit = c - '0';
      if (number.significant == 0 && digit == 0) {
        if (number.point) --number.places;  // a zero between the point and the first digit
        continue;
      }
      if (number.significant < keptDigits) {
        number.kept = number.kept * 10 + static_cast<std::uint64_t>(digit);
        ++number.significant;
      }
      if (!number.point) ++number.places;
    } else if (c == '.') {
      if (!number.point) {
        number.point = true;
        cursor.advance();
      } else {
        // A second point: after a digit it is left for what follows; without one it
        // belongs to this (empty) mantissa.
        if (!number.anyDigit) cursor.advance();
        break;
      }
    } else {
      break;
    }
  }
  cursor.skipInnerBlanks();
  const char letter = cursor.peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    cursor.advance();
    number.exponentLetter = true;
    cursor.skipInnerBlanks();
    bool negativeExponent = false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
      negativeExponent = cursor.peek() == '-';
      cursor.advance();
    }
    for (;;) {
      cursor.skipInnerBlanks();
      const char c = cursor.peek();
      if (!isDigit(c)) break;
      cursor.advance();
      number.exponent = number.exponent * 10 + (c - '0');
      if (number.exponent > exponentLimit) number.exponent = exponentLimit;
    }
    if (negativeExponent) number.exponent = -number.exponent;
  }
  cursor.skipInnerBlanks();
  return number;
}

// The integer a suffix of % or & needs: the digits without point or exponent,
// nullopt when there is no such integer or it lies beyond 32 bits.
std::optional<std::int64_t> integerValue(const TypedDigits& number) {
  if (!number.anyDigit || number.point || number.exponentLetter) return std::nullopt;
  if (number.significant == 0) return 0;
  if (number.places > 10) return std::nullopt;
  // Without a point every significant digit stands before it, so all of them are kept.
  const auto magnitude = static_cast<std::int64_t>(number.kept);
  return number.negative ? -magnitude : magnitude;
}

bool suffixFits(char suffix, const TypedDigits& number) {
  if (suffix == '!' || suffix == '#') return true;
  const std::optional<std::int64_t> integer = integerValue(number);
  if (!integer) return false;
  if (suffix == '%') return *integer >= -32768 && *integer <= 32767;
  return *integer >= -2147483648LL && *integer <= 2147483647LL;
}

TypedNumber convertDecimal(Cursor& cursor) {
  const TypedDigits number = readDecimal(cursor);
  std::uint64_t binary64 = 0;  // +0 when there is no significant digit
  if (number.significant > 0) {
    std::uint64_t mantissa = number.kept;
    for (int i = number.significant; i < keptDigits; ++i) mantissa *= 10;
    std::int64_t scale = number.exponent + number.places - keptDigits;
    if (scale < smallestScale) scale = smallestScale;
    if (scale > largestScale) scale = largestScale;
    // M is below 10^18 and the scale within these bounds, so no rounded step of the
    // scaling can leave the Extended range.
    const arithmetic::Extended magnitude =
        arithmetic::scaleByPowerOfTen(arithmetic::fromInteger(mantissa), static_cast<int>(scale));
    if (!arithmetic::compareLess(magnitude, arithmetic::widenBinary64(largestBinary64))) {
      return refused(InputRefusal::Overflow);
    }
    binary64 = arithmetic::roundToBinary64(magnitude);
    if (number.negative) binary64 |= binary64Sign;
  }
  const char suffix = cursor.peek();
  if (isSuffix(suffix)) {
    if (!suffixFits(suffix, number)) return refused(InputRefusal::TypeMismatch);
    cursor.advance();
  }
  return finish(cursor, binary64);
}

// "&H" hexadecimal, "&O" or "&" octal; the cursor stands on the "&".
TypedNumber convertHexOrOctal(Cursor& cursor) {
  cursor.advance();
  int base = 8;
  if (cursor.take('H') || cursor.take('h')) {
    base = 16;
  } else if (!cursor.take('O')) {
    cursor.take('o');
  }
  bool negative = false;
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    negative = cursor.peek() == '-';
    cursor.advance();
  }
  std::uint32_t digits = 0;
  bool anyDigit = false;
  for (;;) {
    const int digit = digitValue(cursor.peek(), base);
    if (digit < 0) break;
    const std::uint64_t next = std::uint64_t{digits} * static_cast<std::uint64_t>(base) +
                               static_cast<std::uint64_t>(digit);
    if (next > 0xFFFFFFFF) break;  // this digit is left for what follows
    digits = static_cast<std::uint32_t>(next);
    anyDigit = true;
    cursor.advance();
  }
  const std::uint32_t v = negative ? 0u - digits : digits;
  const bool narrow = (v >> 16) == 0;
  const std::int64_t value = narrow ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(v);
  const char suffix = cursor.peek();
  if (isSuffix(suffix)) {
    bool fits = true;
    if (suffix == '%') {
      fits = anyDigit && (narrow || (negative && value >= -32768 && value <= -1));
    } else if (suffix == '&') {
      fits = anyDigit && digits <= (negative ? 0x80000000u : 0x7FFFFFFFu);
    }
    if (!fits) return refused(InputRefusal::TypeMismatch);
    cursor.advance();
  }
  return finish(cursor, binary64OfInteger(value));
}

}  // namespace

TypedNumber convertTypedLine(std::string_view line) {
  Cursor cursor(line);
  cursor.skipOuterBlanks();
  if (cursor.peek() == '&') return convertHexOrOctal(cursor);
  return convertDecimal(cursor);
}

}  // namespace canopex::numbers
