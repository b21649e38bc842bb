// Random finite Singles in random field shapes: the field text keeps its form
// (width, marker, sign, point, exponent) and stays within rounding distance of
// the value; the same field inside a template prints the same text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/print/formatted_print.h"
#include "numbers/numeric_field.h"

namespace {

using canopex::arithmetic::Single;
using canopex::numbers::NumericField;

[[noreturn]] void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
  std::abort();
}

// Collects what the template prints, with a line end as one newline, so that it can be compared as
// a string.
class Recording : public canopex::console::TextWriter {
 public:
  void writeByte(std::uint8_t byte) override { text += static_cast<char>(byte); }
  void endLine() override { text += '\n'; }
  // Never asking for a line end first keeps extra newlines out of the compared text.
  bool lineEndNeededBefore(std::size_t) const override { return false; }
  std::string text;
};

// Integer places, point and decimals together stay within maximumFieldPlaces: the point needs a
// free place, and the remainder leaves room for it. With two places free, the decimals are 0 or 1.
NumericField shapeFrom(const std::uint8_t* data) {
  NumericField field;
  field.integerPlaces = data[0] % (canopex::numbers::maximumFieldPlaces + 1);
  field.hasPoint = (data[1] & 1) != 0 && field.integerPlaces < canopex::numbers::maximumFieldPlaces;
  if (field.hasPoint) {
    field.decimalPlaces = data[2] % (canopex::numbers::maximumFieldPlaces - field.integerPlaces);
  }
  // A field without any digit place is turned into one with a single integer place.
  if (field.integerPlaces == 0 && field.decimalPlaces == 0) field.integerPlaces = 1;
  return field;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits, then "." and exactly `decimals` digits when there is a point.
std::size_t checkNumber(const std::string& text, std::size_t at, NumericField field,
                        std::size_t integerDigits) {
  for (std::size_t i = 0; i < integerDigits; ++i, ++at) {
    if (at >= text.size() || !isDigit(text[at])) fail("integer digits", text);
  }
  if (!field.hasPoint) return at;
  if (at >= text.size() || text[at] != '.') fail("point", text);
  ++at;
  for (int i = 0; i < field.decimalPlaces; ++i, ++at) {
    if (at >= text.size() || !isDigit(text[at])) fail("decimal digits", text);
  }
  return at;
}

std::size_t countDigitsFrom(const std::string& text, std::size_t at) {
  std::size_t count = 0;
  while (at + count < text.size() && isDigit(text[at + count])) ++count;
  return count;
}

// The text read back as a number (reference model only) differs from the value
// by at most half a unit of the last place shown, plus the 16-digit conversion.
void checkDistance(const std::string& number, double value, int lastPlace,
                   const std::string& text) {
  char* end = nullptr;
  const double shown = std::strtod(number.c_str(), &end);
  // The exponent form of a field with one integer place and no decimals has no mantissa digits, as
  // in "% E+07", so there is no value to compare.
  if (end == number.c_str()) return;  // no digits shown at all
  // lastPlace is a power of ten: two decimals give -2 and allow about 0.005. The second term grows
  // with the value, for large numbers whose digits run out before the last place.
  const double allowed = 0.5000001 * std::pow(10.0, lastPlace) + std::fabs(value) * 1e-15;
  if (std::fabs(shown - value) > allowed) fail("value not kept", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Four bytes make the Single and three the field shape.
  if (size < 7) return 0;
  std::uint32_t bits = 0;
  std::memcpy(&bits, data, 4);
  // All exponent bits set means infinity or NaN; clearing the lowest of them leaves a large finite
  // value, so 0x7F800000 becomes 0x7F000000.
  if ((bits & 0x7F800000) == 0x7F800000) bits &= 0xFF7FFFFF;  // finite only
  const Single value{bits};
  const NumericField field = shapeFrom(data + 4);
  float asFloat = 0;
  std::memcpy(&asFloat, &bits, 4);
  const double reference = asFloat;
  // Negative zero compares as not negative, and the field must show it without a sign.
  const bool negative = reference < 0;

  const std::string text = canopex::numbers::formatNumericField(field, value);
  const std::size_t width = static_cast<std::size_t>(field.integerPlaces) +
                            (field.hasPoint ? 1 : 0) + static_cast<std::size_t>(field.decimalPlaces);

  if (text.empty()) fail("empty", text);
  if (canopex::numbers::formatNumericFieldText(field, value).text() != text)
    fail("held in place", text);
  // A text without "%" fits the field, one with "%" alone is up to four places too wide, and one
  // with "%" and E is the exponent form for anything wider.
  if (text[0] != '%') {
    if (text.size() != width) fail("width", text);
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    // The sign stays even when the digits round to zero: -0.04 in "##.#" gives "-0.0".
    if (negative != (at < text.size() && text[at] == '-')) fail("sign", text);
    if (negative) ++at;
    const std::size_t end = checkNumber(text, at, field, countDigitsFrom(text, at));
    if (end != text.size()) fail("trailing text", text);
    checkDistance(text, reference, -field.decimalPlaces, text);
  } else if (text.find('E') == std::string::npos) {
    // Besides the "%" there are one to four places of excess: 1234 in "##" gives "%1234", five
    // characters for a width of two.
    if (text.size() < width + 2 || text.size() > width + 5) fail("marked width", text);
    std::size_t at = 1;
    if (negative != (text[at] == '-')) fail("marked sign", text);
    if (negative) ++at;
    if (checkNumber(text, at, field, countDigitsFrom(text, at)) != text.size()) {
      fail("marked number", text);
    }
    checkDistance(text.substr(1), reference, -field.decimalPlaces, text);
  } else {
    if (text[1] != (negative ? '-' : ' ')) fail("sign place", text);
    // One integer place goes to the sign, so the mantissa shows one digit fewer before the point.
    const std::size_t places = field.integerPlaces > 0 ? field.integerPlaces - 1 : 0;
    const std::size_t end = checkNumber(text, 2, field, places);
    // The length is tested first, so the indexes after it stay inside the text.
    if (text.size() != end + 4 || text[end] != 'E' || (text[end + 1] != '+' && text[end + 1] != '-') ||
        !isDigit(text[end + 2]) || !isDigit(text[end + 3])) {
      fail("exponent", text);
    }
    const int power = (text[end + 2] - '0') * 10 + (text[end + 3] - '0');
    const int signedPower = text[end + 1] == '-' ? -power : power;
    // The exponent moves the last place shown: 1234567 in "##.#" gives "% 1.2E+06", whose last
    // place is 6 - 1 = 5, so an error of about 50000 is allowed and 34567 passes.
    checkDistance(text.substr(1), reference, signedPower - field.decimalPlaces, text);
  }

  // The same field inside a template, between literal text.
  std::string templateText = "a:";
  templateText.append(static_cast<std::size_t>(field.integerPlaces), '#');
  if (field.hasPoint) {
    templateText += '.';
    templateText.append(static_cast<std::size_t>(field.decimalPlaces), '#');
  }
  templateText += " b";
  Recording writer;
  canopex::console::FormattedPrint print;
  print.begin(writer, templateText);
  print.printItem(value, true);
  // The text behind the field and the line end must come out with this one item, and the statement
  // must then be finished.
  if (writer.text != "a:" + text + " b\n" || print.inProgress()) fail("in template", writer.text);
  return 0;
}
