// Converting a typed line to a Single: the accepted forms with the bit pattern
// stored, and every way a line is refused.
#include "numbers/typed_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace canopex::numbers {
namespace {}  // namespace

void PrintTo(InputRefusal refusal, std::ostream* out) {
  constexpr const char* names[] = {"None", "RedoOnly", "Overflow", "TypeMismatch"};
  *out << names[static_cast<int>(refusal)];
}

namespace {

struct Case {
  std::string line;
  InputRefusal refusal;
  std::uint32_t bits;  // the stored Single when accepted
};

constexpr InputRefusal ok = InputRefusal::None;
constexpr InputRefusal redo = InputRefusal::RedoOnly;
constexpr InputRefusal overflow = InputRefusal::Overflow;
constexpr InputRefusal mismatch = InputRefusal::TypeMismatch;

void expectConversions(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const TypedNumber result = convertTypedLine(c.line);
    EXPECT_EQ(result.refusal, c.refusal) << "line «" << c.line << "»";
    if (c.refusal == ok && result.refusal == ok) {
      EXPECT_EQ(result.value.bits, c.bits)
          << "line «" << c.line << "» gives " << std::hex << result.value.bits;
    }
  }
}

TEST(TypedNumber, DocumentedExamples) {
  expectConversions({
      {"150", ok, 0x43160000},
      {" 1 50 ", ok, 0x43160000},
      {"+1.5E2", ok, 0x43160000},
      {"15000e-2", ok, 0x43160000},
      {"1500D-1", ok, 0x43160000},
      {".15E3", ok, 0x43160000},
      {"150.", ok, 0x43160000},
      {"150!", ok, 0x43160000},
      {"150#", ok, 0x43160000},
      {"150%", ok, 0x43160000},
      {"150&", ok, 0x43160000},
      {"-12.75", ok, 0xC14C0000},
      {"0.1", ok, 0x3DCCCCCD},
      {"0.06384", ok, 0x3D82BE8C},
      {"123456789", ok, 0x4CEB79A3},
      {"70000&", ok, 0x4788B800},
      {"", ok, 0x00000000},
      {"   ", ok, 0x00000000},
      {"-", ok, 0x00000000},
      {".", ok, 0x00000000},
      {"E5", ok, 0x00000000},
      {"1E", ok, 0x3F800000},
      {"1E+", ok, 0x3F800000},
      {"3.4028235E38", ok, 0x7F7FFFFF},
      {"1E-46", ok, 0x00000000},
      {"1E-400", ok, 0x00000000},
      {"&H1F", ok, 0x41F80000},
      {"&h1f", ok, 0x41F80000},
      {"&O17", ok, 0x41700000},
      {"&17", ok, 0x41700000},
      {"&HFFFF", ok, 0xBF800000},
      {"&HFFFFFFFF", ok, 0xBF800000},
      {"&H10000", ok, 0x47800000},
      {"&H-10", ok, 0xC1800000},
      {"&H", ok, 0x00000000},
      {"abc", redo, 0},
      {"150 cm", redo, 0},
      {"150,200", redo, 0},
      {"1,5", redo, 0},
      {"1.5.", redo, 0},
      {"--150", redo, 0},
      {"150-", redo, 0},
      {"&H 1F", redo, 0},
      {"&18", redo, 0},
      {"3.4028236E38", overflow, 0},
      {"1E39", overflow, 0},
      {"-1E39", overflow, 0},
      {"1E309", overflow, 0},
      {"150.5%", mismatch, 0},
      {"70000%", mismatch, 0},
      {"1.5E2%", mismatch, 0},
      {"%", mismatch, 0},
      {"&H12345%", mismatch, 0},
  });
}

TEST(TypedNumber, DecimalForm) {
  expectConversions({
      // points
      {"..", ok, 0x00000000},
      {"..E2", ok, 0x00000000},
      {"1..5", redo, 0},
      {"0..", redo, 0},
      {"...", redo, 0},
      {"..5", redo, 0},
      // blanks anywhere inside, carriage return included; only space, tab and
      // line feed after the suffix
      {"1 0 0", ok, 0x42C80000},
      {"\t- 1 . 5 e - 1 \n", ok, 0xBE19999A},
      {"1\r5\r0", ok, 0x43160000},
      {"150 !", ok, 0x43160000},
      {"150!\r", redo, 0},
      // a leading carriage return is no leading blank: it opens a decimal number,
      // inside which it is ignored, so a following "&" is a suffix, not &H
      {"\r150", ok, 0x43160000},
      {"\r&H1F", mismatch, 0},
      {"150 e", ok, 0x43160000},
      {"150 em", redo, 0},
      {"d", ok, 0x00000000},
      // zeros and signs
      {"-0", ok, 0x00000000},
      {"-0.000E-5", ok, 0x00000000},
      {"-1E-400", ok, 0x80000000},
      {"-1E-46", ok, 0x80000000},
      {"-1.4E-45", ok, 0x80000001},
      {"1E-45", ok, 0x00000001},
      {"1E-38", ok, 0x006CE3EE},
      {"+-1", redo, 0},
      {"1E--5", redo, 0},
      {"1E5.", redo, 0},
      {"1E5E5", redo, 0},
      // digits beyond the 18th are dropped, not rounded: rounded to 18 digits this
      // line would store 3F800001
      {"1.000000059604644889", ok, 0x3F800000},
      {"1.00000005960464489", ok, 0x3F800001},
      {"0.0000000000000000000000000000000000001000000059604644889E37", ok, 0x3F800000},
      {"1000000059604644889E-18", ok, 0x3F800000},
      // the scaling rounds after every factor, which is not always the nearest
      // value: correctly rounded these would store 3B84A105 and 763F9AA9
      {"404751556925475554E-20", ok, 0x3B84A106},
      {"971548379887205236E15", ok, 0x763F9AA8},
      // the exponent stops growing; the point's place counts against it
      {"1E99999999999999999999", overflow, 0},
      {"1E-99999999999999999999", ok, 0x00000000},
      {"-1E-32768", ok, 0x80000000},
      {"0." + std::string(299, '0') + "1E300", ok, 0x3F800000},
      {"1" + std::string(300, '0') + "E-300", ok, 0x3F800000},
      {std::string(400, '9'), overflow, 0},
      // overflow of the binary64 magnitude comes before the suffix, that of the
      // Single after it and before the rest of the line
      {"1.7976931348623158E308%", overflow, 0},
      {"1.797693134862315E308%", mismatch, 0},
      {"1.797693134862315E308#", overflow, 0},
      {"1E39%", mismatch, 0},
      {"1E39 cm", overflow, 0},
      // the Single is rounded from the binary64 value: both lie below 2^128 - 2^103,
      // but the second rounds up to it in binary64
      {"3.40282356779733642E38", ok, 0x7F7FFFFF},
      {"3.40282356779733643E38", overflow, 0},
  });
}

TEST(TypedNumber, IntegerSuffixes) {
  expectConversions({
      {"-32768%", ok, 0xC7000000},
      {"32767%", ok, 0x46FFFE00},
      {"32768%", mismatch, 0},
      {"-32769%", mismatch, 0},
      {"0%", ok, 0x00000000},
      {"-0%", ok, 0x00000000},
      {"00000000000000000000000012%", ok, 0x41400000},
      {"1 2 %", ok, 0x41400000},
      {"12.%", mismatch, 0},
      {"12E0%", mismatch, 0},
      {"12E%", mismatch, 0},
      {"-%", mismatch, 0},
      {"2147483647&", ok, 0x4F000000},
      {"-2147483648&", ok, 0xCF000000},
      {"2147483648&", mismatch, 0},
      {"99999999999&", mismatch, 0},
      {"!", ok, 0x00000000},
      {"150%%", redo, 0},
      {"150% cm", redo, 0},
      {"150.5% cm", mismatch, 0},
  });
}

TEST(TypedNumber, HexadecimalAndOctalForms) {
  expectConversions({
      {"&HFFFF%", ok, 0xBF800000},
      {"&H8000", ok, 0xC7000000},
      {"&H7FFFFFFF", ok, 0x4F000000},
      {"&o777", ok, 0x43FF8000},
      {"&+17", ok, 0x41700000},
      {"&-17", ok, 0xC1700000},
      {"&H-0", ok, 0x00000000},
      {"&H-FFFFFFFF", ok, 0x3F800000},
      {"  &H1F  ", ok, 0x41F80000},
      {"&H1F\r", redo, 0},
      {"&H1F !", redo, 0},
      {"&H-", ok, 0x00000000},
      {"&H- 1", redo, 0},
      {"& 17", redo, 0},
      {"&", ok, 0x00000000},
      {"&HG", redo, 0},
      {"&H--1", redo, 0},
      // a digit that would pass 32 bits is left over
      {"&H000000000FFFFFFFF", ok, 0xBF800000},
      {"&HFFFFFFFF0", redo, 0},
      {"&O37777777777", ok, 0xBF800000},
      {"&O40000000000", redo, 0},
      // suffixes
      {"&H1F!", ok, 0x41F80000},
      {"&H1F#", ok, 0x41F80000},
      {"&H-1%", ok, 0xBF800000},
      {"&H-8000%", ok, 0xC7000000},
      {"&H-8001%", mismatch, 0},
      {"&H-10000%", mismatch, 0},
      {"&H%", mismatch, 0},
      {"&H!", ok, 0x00000000},
      {"&H7FFFFFFF&", ok, 0x4F000000},
      {"&HFFFF&", ok, 0xBF800000},  // the suffix does not change how v is read
      {"&H80000000&", mismatch, 0},
      {"&H-80000000&", ok, 0xCF000000},
      {"&H-80000001&", mismatch, 0},
      {"&H&", mismatch, 0},
      {"&&", mismatch, 0},
      {"-&H10", mismatch, 0},
  });
}

TEST(TypedNumber, AnyBytesConvertWithoutFault) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  expectConversions({
      {std::string("1\0", 2), redo, 0},
      {std::string(1000, ' ') + "7", ok, 0x40E00000},
      {everyByte, redo, 0},
      {std::string(300, '&'), mismatch, 0},
  });
}

}  // namespace
}  // namespace canopex::numbers
