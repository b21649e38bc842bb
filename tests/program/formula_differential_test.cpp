// The program's formulas and the decimal conversion of its printed values,
// evaluated as chains (in the x87 registers, and by the software model without
// its dispatch) against the same formulas one operation at a time through
// extended.h: the same result bit for bit, or the same fault with the same
// number at the same code position, and the same code position after a result. Operands are drawn around the program's values and
// around the edges (zeros, subnormals, huge values, negative signs, the sine's
// argument limit). CANOPEX_LONG_DIFFERENTIAL=1 runs millions of cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>

#include "arithmetic/extended.h"
#include "numbers/decimal_digits.h"
#include "tests/support/decimal_number.h"
#include "program/canopy_data.h"
#include "program/formula_constants.h"
#include "program/gore_half_width.h"
#include "program/sizing_model.h"
#include "runtime/code_position.h"
#include "runtime/run_time_error.h"
#include "tests/support/single_values.h"

namespace canopex::program {
namespace {

using testing_support::DecimalNumber;
using testing_support::roundDigits;
using testing_support::toDecimalDigits;

using testing_support::single;

struct Outcome {
  std::string result;  // the bits of the result, or its digits
  std::uint16_t fault = 0;
  runtime::CodePosition position;  // of the fault, or after the result
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::string describe(const Outcome& outcome) {
  std::ostringstream text;
  text << std::hex << "result " << outcome.result << " fault " << std::dec << outcome.fault
       << " at " << std::hex << outcome.position.offset;
  return text.str();
}

// Runs the formula as statement line 410 after `earlier` operations of the same
// statement, so that both the counting and its ceiling are compared.
Outcome run(arithmetic::ArithmeticKind kind, int earlier,
            const std::function<std::string()>& formula) {
  arithmetic::selectArithmetic(kind);
  arithmetic::resetFloatingPoint();
  runtime::StatementPosition position;
  const runtime::CountingInto counting(position);
  position.begin(410);
  position.step(earlier);
  Outcome outcome;
  try {
    outcome.result = formula();
  } catch (const runtime::RunTimeError& raised) {
    outcome.fault = raised.number();
    outcome.position = position.current();
    return outcome;
  }
  outcome.position = position.current();
  return outcome;
}

std::string bitsOf(arithmetic::Single value) { return std::to_string(value.bits); }
std::string bitsOf(arithmetic::Extended value) {
  return std::to_string(value.signExponent) + ":" + std::to_string(value.significand);
}
// A sign, the digits and the power of ten: "-25e-1".
std::string decimalText(bool negative, const std::string& digits, int exponent) {
  std::ostringstream text;
  text << (negative ? "-" : "") << digits << "e" << exponent;
  return text.str();
}

std::string digitsOf(const DecimalNumber& value) {
  return decimalText(value.negative, value.digits, value.exponent);
}

// The digits of a printed value with its scaling one operation at a time: the
// magnitude scaled into [0.1, 1), just under half a unit of the 16th place
// added, sixteen places taken.
std::string scaledDigitsOf(arithmetic::Single value) {
  const arithmetic::Single magnitudeBits{value.bits & 0x7FFFFFFF};
  if (magnitudeBits.bits == 0) return decimalText(false, "0", 0);
  const arithmetic::Extended magnitude = arithmetic::load(magnitudeBits);
  int k = (arithmetic::binaryExponent(magnitude) * 78913) >> 18;
  arithmetic::Extended scaled = arithmetic::scaleByPowerOfTen(magnitude, -k);
  while (!arithmetic::compareLess(scaled, arithmetic::fromInteger(1)))
    scaled = arithmetic::scaleByPowerOfTen(magnitude, -++k);
  std::uint64_t places = arithmetic::integerPartOfProduct(
      arithmetic::add(scaled, arithmetic::fromScaledInteger(922, -64)), 10'000'000'000'000'000);
  int exponent = k - 16;
  while (places % 10 == 0) {
    places /= 10;
    ++exponent;
  }
  return decimalText((value.bits >> 31) != 0, std::to_string(places), exponent);
}

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  // A Single from one of the families of the program's values and edges.
  arithmetic::Single any() {
    switch (random_() % 10) {
      case 0:
        return arithmetic::Single{static_cast<std::uint32_t>(random_())};  // any bits, finite below
      case 1:
        return arithmetic::Single{static_cast<std::uint32_t>(random_() % 0x800000) |
                                  (random_() % 2 ? 0x80000000u : 0u)};  // subnormal or zero
      case 2:
        return single(0.0f);
      case 3: return single(static_cast<float>(random_() % 64));
      case 4: return single(static_cast<float>(random_() % 100000) / 100.0f);
      case 5: return single(-static_cast<float>(random_() % 100000) / 100.0f);
      case 6:
        return arithmetic::Single{0x7F000000u +
                                  static_cast<std::uint32_t>(random_() % 0x7FFFFF)};  // huge
      case 7:
        return single(3.14159f);
      default:
        return arithmetic::Single{0x3F000000u + static_cast<std::uint32_t>(random_() % 0x08000000)};
    }
  }
  arithmetic::Single finite() {
    arithmetic::Single value = any();
    if ((value.bits & 0x7F800000) == 0x7F800000) value.bits &= 0xFF7FFFFF;
    return value;
  }
  CanopyData canopy() {
    CanopyData data;
    data.pi = random_() % 4 == 0 ? finite() : single(3.14159f);
    data.diameter = finite();
    data.gores = random_() % 3 == 0 ? finite() : single(static_cast<float>(random_() % 25));
    data.x = finite();
    // x near the sine's limit of 2^31 on the angle 2x / diameter.
    if (random_() % 16 == 0) {
      data.diameter = single(2.0f);
      data.x =
          arithmetic::Single{0x4F000000u + static_cast<std::uint32_t>(random_() % 0x200) - 0x100};
    }
    return data;
  }
  int earlier() { return static_cast<int>(random_() % 40); }

 private:
  std::mt19937_64 random_;
};

TEST(FormulaChains, MatchTheSoftwareModelBitForBitWithTheirFaults) {
  if (!arithmetic::hardwareArithmeticAvailable())
    GTEST_SKIP() << "no 80-bit hardware arithmetic in this build";
  const char* longRun = std::getenv("CANOPEX_LONG_DIFFERENTIAL");
  const bool isLong = longRun != nullptr && std::strcmp(longRun, "1") == 0;
  const long cases = isLong ? 2'000'000 : 50'000;
  const std::uint64_t seed = std::random_device{}();
  Operands operands(seed);

  const DescentRate rates[] = {DescentRate::Slow, DescentRate::Medium, DescentRate::Fast};
  long faults = 0;
  int mismatches = 0;
  for (long i = 0; i < cases && mismatches < 20; ++i) {
    const CanopyData data = operands.canopy();
    const arithmetic::Single weight = operands.finite();
    const DescentRate rate = rates[i % 3];
    // Each formula as a chain, and as today's evaluation one operation at a time
    // through extended.h.
    const struct {
      const char* name;
      std::function<std::string()> chain;
      std::function<std::string()> oneByOne;
    } formulas[] = {
        {"goreHalfWidth", [&] { return bitsOf(goreHalfWidth(data)); },
         [&] {
           const arithmetic::Extended a =
               arithmetic::divide(arithmetic::load(data.pi), arithmetic::load(two));
           arithmetic::Extended b =
               arithmetic::multiply(arithmetic::load(data.x), arithmetic::load(two));
           b = arithmetic::divide(b, arithmetic::load(data.diameter));
           arithmetic::Extended s = arithmetic::sineOf(arithmetic::add(a, b));
           s = arithmetic::divide(
               s, arithmetic::multiply(arithmetic::load(data.gores), arithmetic::load(two)));
           s = arithmetic::multiply(arithmetic::multiply(s, arithmetic::load(data.diameter)),
                                    arithmetic::load(data.pi));
           return bitsOf(arithmetic::storeSingle(s));
         }},
        {"pointLoopLimit", [&] { return bitsOf(pointLoopLimit(data)); },
         [&] {
           return bitsOf(arithmetic::divide(
               arithmetic::multiply(arithmetic::load(data.diameter), arithmetic::load(data.pi)),
               arithmetic::load(four)));
         }},
        {"diameterForWeight", [&] { return bitsOf(diameterForWeight(weight, rate)); },
         [&] {
           const arithmetic::Extended radius = arithmetic::squareRoot(
               arithmetic::divide(arithmetic::load(weight), arithmetic::load(loading(rate))));
           return bitsOf(
               arithmetic::storeSingle(arithmetic::multiply(radius, arithmetic::load(two))));
         }},
        {"weightForDiameter", [&] { return bitsOf(weightForDiameter(data.diameter, rate)); },
         [&] {
           const arithmetic::Extended squared = arithmetic::multiply(
               arithmetic::load(data.diameter), arithmetic::load(data.diameter));
           return bitsOf(arithmetic::storeSingle(
               arithmetic::divide(arithmetic::multiply(squared, arithmetic::load(loading(rate))),
                                  arithmetic::load(four))));
         }},
        {"toDecimalDigits", [&] { return digitsOf(toDecimalDigits(data.x)); },
         [&] { return scaledDigitsOf(data.x); }},
    };
    const int earlier = operands.earlier();
    for (const auto& [name, chain, oneByOne] : formulas) {
      const Outcome expected = run(arithmetic::ArithmeticKind::Software, earlier, oneByOne);
      if (expected.fault != 0) ++faults;
      const struct {
        const char* how;
        Outcome outcome;
      } evaluations[] = {
          {"hardware, one by one", run(arithmetic::ArithmeticKind::Hardware, earlier, oneByOne)},
          {"hardware chain", run(arithmetic::ArithmeticKind::Hardware, earlier, chain)},
          {"software chain", run(arithmetic::ArithmeticKind::Software, earlier, chain)},
      };
      for (const auto& [how, got] : evaluations) {
        if (got == expected) continue;
        ++mismatches;
        ADD_FAILURE() << name << " pi " << std::hex << data.pi.bits << " diameter "
                      << data.diameter.bits << " gores " << data.gores.bits << " x " << data.x.bits
                      << " weight " << weight.bits << " after " << std::dec << earlier
                      << ": software one by one " << describe(expected) << ", " << how << " "
                      << describe(got) << " (seed " << seed << ")";
      }
    }
  }
  arithmetic::selectArithmetic(arithmetic::ArithmeticKind::Hardware);
  arithmetic::resetFloatingPoint();
  std::cout << "compared " << cases << " cases of each formula (" << faults << " faulted), seed "
            << seed << "\n";
  // The families above reach every fault of the formulas.
  EXPECT_GT(faults, 0);
}

// The faults of the program's formulas, each at its operation, the same with
// either arithmetic: a chain that faults is evaluated again one operation at a
// time.
TEST(FormulaChains, FaultAtTheirOperation) {
  CanopyData zeroGores;
  zeroGores.pi = single(3.14159f);
  zeroGores.diameter = single(60);
  zeroGores.gores = single(0);
  CanopyData runaway = zeroGores;
  runaway.gores = single(8);
  runaway.diameter = single(2);
  runaway.x = single(-3e9f);
  struct Case {
    const char* name;
    std::function<std::string()> formula;
    std::uint16_t fault;
    int operations;  // the failing one counted, from the statement's start
  } cases[] = {
      // pi/2, 2x, /diameter, +, the sine (its own step and 63 operations), gores * 2, /
      {"zero gores", [&] { return bitsOf(goreHalfWidth(zeroGores)); },
       runtime::error::DivisionByZero, 31},
      // pi/2, 2x, /diameter, +, the sine's own step
      {"runaway x", [&] { return bitsOf(goreHalfWidth(runaway)); },
       runtime::error::IllegalFunctionCall, 5},
      // /, the root
      {"negative weight", [] { return bitsOf(diameterForWeight(single(-1), DescentRate::Slow)); },
       runtime::error::IllegalFunctionCall, 2},
      // *, *, /, the store
      {"weight beyond Single",
       [] { return bitsOf(weightForDiameter(single(1e30f), DescentRate::Fast)); },
       runtime::error::Overflow, 4},
  };
  for (const auto kind :
       {arithmetic::ArithmeticKind::Hardware, arithmetic::ArithmeticKind::Software}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Outcome outcome = run(kind, 0, c.formula);
      EXPECT_EQ(outcome.fault, c.fault);
      runtime::StatementPosition expected;
      expected.begin(410);
      expected.step(c.operations);
      EXPECT_EQ(outcome.position, expected.current());
    }
  }
  arithmetic::selectArithmetic(arithmetic::ArithmeticKind::Hardware);
  arithmetic::resetFloatingPoint();
}

}  // namespace
}  // namespace canopex::program
