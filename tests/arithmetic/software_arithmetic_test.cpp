// The software model of the 80-bit arithmetic against known exact results, and
// against the machine's 80-bit unit bit for bit on random operands drawn to hit
// the hard cases. CANOPEX_LONG_DIFFERENTIAL=1 runs millions of operations per kind.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "arithmetic/detail/arithmetic.h"
#include "arithmetic/formula.h"
#include "arithmetic/extended.h"
#include "arithmetic/detail/extended_format.h"
#include "runtime/run_time_error.h"

namespace canopex::arithmetic {
namespace {

// The integer bit, which this format stores explicitly. Normal numbers have it set; with a biased
// exponent of 0 and the bit clear the value is a denormal or zero.
constexpr std::uint64_t top = std::uint64_t{1} << 63;

// Packs the fields as given and checks nothing: `biased` must lie in 0 to 0x7FFF, or it spills
// into the sign bit, and the caller supplies the integer bit.
Extended make(bool negative, int biased, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased)};
}

std::string hex(Extended value) {
  std::ostringstream text;
  text << std::hex << "{0x" << value.signExponent << ", 0x" << value.significand << "}";
  return text.str();
}

// An operation's outcome: its value, or the number of the error it raised.
struct Outcome {
  Extended value;
  int fault = 0;
  // The value is compared even for a fault, so equal faults match only because outcomeOf and
  // fault() both put a default value beside the number.
  bool operator==(const Outcome&) const = default;
};

std::string describe(const Outcome& outcome) {
  return outcome.fault != 0 ? "error " + std::to_string(outcome.fault) : hex(outcome.value);
}

// Turns a raised error into data, so that two arithmetics can be compared on faults as on values.
// Any other exception passes through and fails the test.
template <typename Operation>
Outcome outcomeOf(Operation operation) {
  try {
    return {operation(), 0};
  } catch (const runtime::RunTimeError& raised) {
    return {{}, raised.number()};
  }
}

enum class Op { Add, Multiply, Divide, SquareRoot };
// In the order of Op, whose numeric values index this array and the per-operation counters.
constexpr std::array<const char*, 4> opNames = {"add", "multiply", "divide", "squareRoot"};

// Runs one operation on the given arithmetic, whatever is currently selected. A square root
// ignores b.
Outcome apply(const Arithmetic& arithmetic, Op op, Extended a, Extended b) {
  return outcomeOf([&] {
    switch (op) {
      case Op::Add: return arithmetic.add(a, b);
      case Op::Multiply: return arithmetic.multiply(a, b);
      case Op::Divide: return arithmetic.divide(a, b);
      case Op::SquareRoot: return arithmetic.squareRoot(a);
    }
    // Not reached for the four operations; it gives the lambda a value on every path.
    return Extended{};
  });
}

// ---- Known exact results ----------------------------------------------------

const Extended one = make(false, 0x3FFF, top);
const Extended two = make(false, 0x4000, top);
// Any result that rounds above this is an overflow: all 64 bits set at the last exponent before
// the one kept for infinities and NaNs.
const Extended largest = make(false, 0x7FFE, ~std::uint64_t{0});
const Extended smallestNormal = make(false, 1, top);
// 2^-16445, the lowest bit of the significand at the smallest exponent. Half of it is the tie
// between zero and this value.
const Extended smallestDenormal = make(false, 0, 1);
// Only the integer bit is set; a further bit below it would make this a NaN.
const Extended infinity = make(false, 0x7FFF, top);
const Extended positiveZero = make(false, 0, 0);
const Extended negativeZero = make(true, 0, 0);

// 2^exponent for a normal result. The last place of 1 is worth 2^-63, so power(-64) is exactly
// half of it and makes the ties in the table below.
Extended power(int exponent) { return make(false, 0x3FFF + exponent, top); }
Extended negative(Extended value) { return negate(value); }

struct KnownCase {
  const char* name;
  Op op;
  Extended a, b;
  Outcome expected;
};

Outcome value(Extended v) { return {v, 0}; }
// The value stays default to match what outcomeOf returns after an error.
Outcome fault(int number) { return {{}, number}; }

// The expected values are worked out by hand, not taken from either arithmetic. For the product
// tie, (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64: the last term is half a unit in the last place, so the
// result falls back to the even 1 + 2^-31. For the sticky bits, 1 loses slightly more than 2^-65,
// half the spacing just below 1, and so must drop to the next lower value. Invalid operations such
// as inf - inf and 0 / 0 report Overflow, while roots of negative values report
// IllegalFunctionCall.
const KnownCase knownCases[] = {
    {"tie rounds to even (down)", Op::Add, one, power(-64), value(one)},
    {"tie rounds to even (up)", Op::Add, make(false, 0x3FFF, top | 1), power(-64),
     value(make(false, 0x3FFF, top | 2))},
    {"above the tie rounds up", Op::Add, one, make(false, 0x3FFF - 64, top | 1),
     value(make(false, 0x3FFF, top | 1))},
    {"carry into the next binade", Op::Add, make(false, 0x3FFF, ~std::uint64_t{0}), power(-64),
     value(two)},
    {"x + -x is +0", Op::Add, two, negative(two), value(positiveZero)},
    {"-0 + -0 is -0", Op::Add, negativeZero, negativeZero, value(negativeZero)},
    {"+0 + -0 is +0", Op::Add, positiveZero, negativeZero, value(positiveZero)},
    {"denormals add exactly", Op::Add, smallestDenormal, smallestDenormal,
     value(make(false, 0, 2))},
    {"cancellation to a denormal", Op::Add, smallestNormal, negative(smallestDenormal),
     value(make(false, 0, top - 1))},
    {"sticky bits below the tie", Op::Add, one, make(true, 0x3FFF - 65, top | 1),
     value(make(false, 0x3FFE, ~std::uint64_t{0}))},
    {"sum beyond the range", Op::Add, largest, largest, fault(runtime::error::Overflow)},
    {"inf - inf", Op::Add, infinity, negative(infinity), fault(runtime::error::Overflow)},
    {"inf + finite", Op::Add, infinity, largest, value(infinity)},
    {"a signaling NaN comes out quiet", Op::Add, make(true, 0x7FFF, top | 5), one,
     value(make(true, 0x7FFF, top | (top >> 1) | 5))},
    {"the quiet NaN over the signaling one", Op::Add, make(false, 0x7FFF, top | 7),
     make(true, 0x7FFF, top | (top >> 1)), value(make(true, 0x7FFF, top | (top >> 1)))},
    {"of equal NaNs the positive one", Op::Multiply, make(true, 0x7FFF, top | (top >> 1)),
     make(false, 0x7FFF, top | (top >> 1)), value(make(false, 0x7FFF, top | (top >> 1)))},

    {"product tie rounds to even", Op::Multiply, make(false, 0x3FFF, top | (1ULL << 31)),
     make(false, 0x3FFF, top | (1ULL << 31)), value(make(false, 0x3FFF, top | (1ULL << 32)))},
    {"product just above an even value", Op::Multiply, make(false, 0x3FFF, top | 1),
     make(false, 0x3FFF, top | 1), value(make(false, 0x3FFF, top | 2))},
    {"product becomes denormal", Op::Multiply, smallestNormal, power(-1),
     value(make(false, 0, top >> 1))},
    {"half the smallest denormal ties to zero", Op::Multiply, smallestNormal, power(-64),
     value(positiveZero)},
    {"above half the smallest denormal", Op::Multiply, smallestNormal,
     make(false, 0x3FFF - 64, top | (top >> 1)), value(smallestDenormal)},
    {"denormal rounds up to the smallest normal", Op::Multiply,
     make(false, 0, ~std::uint64_t{0} >> 1), make(false, 0x3FFF, top | 1), value(smallestNormal)},
    {"negative zero product", Op::Multiply, negativeZero, two, value(negativeZero)},
    {"product beyond the range", Op::Multiply, largest, two, fault(runtime::error::Overflow)},
    {"inf * 0", Op::Multiply, infinity, positiveZero, fault(runtime::error::Overflow)},

    {"one third", Op::Divide, one, make(false, 0x4000, top | (top >> 1)),
     value(make(false, 0x3FFD, 0xAAAAAAAAAAAAAAABULL))},
    {"quotient becomes denormal", Op::Divide, one, largest, value(make(false, 0, top >> 2))},
    {"x / 0", Op::Divide, negative(two), positiveZero, fault(runtime::error::DivisionByZero)},
    {"inf / 0", Op::Divide, infinity, positiveZero, value(infinity)},
    {"0 / 0", Op::Divide, negativeZero, positiveZero, fault(runtime::error::Overflow)},
    {"inf / inf", Op::Divide, infinity, infinity, fault(runtime::error::Overflow)},
    {"0 / x keeps the sign", Op::Divide, negativeZero, two, value(negativeZero)},
    {"x / inf", Op::Divide, negative(two), infinity, value(negativeZero)},
    {"quotient beyond the range", Op::Divide, largest, power(-1), fault(runtime::error::Overflow)},

    {"root of two", Op::SquareRoot, two, {}, value(make(false, 0x3FFF, 0xB504F333F9DE6484ULL))},
    {"root of four", Op::SquareRoot, make(false, 0x4001, top), {}, value(two)},
    {"root just above one rounds down",
     Op::SquareRoot,
     make(false, 0x3FFF, top | 1),
     {},
     value(one)},
    {"root of the smallest denormal",
     Op::SquareRoot,
     smallestDenormal,
     {},
     value(make(false, 0x3FFF - 8223, 0xB504F333F9DE6484ULL))},
    {"root of a denormal power of four",
     Op::SquareRoot,
     make(false, 0, 8),
     {},
     value(make(false, 0x3FFF - 8221, top))},
    {"root of -0 is -0", Op::SquareRoot, negativeZero, {}, value(negativeZero)},
    {"root of inf", Op::SquareRoot, infinity, {}, value(infinity)},
    {"root of a negative",
     Op::SquareRoot,
     negative(smallestDenormal),
     {},
     fault(runtime::error::IllegalFunctionCall)},
    {"root of -inf",
     Op::SquareRoot,
     negative(infinity),
     {},
     fault(runtime::error::IllegalFunctionCall)},
};

TEST(SoftwareArithmetic, GivesTheKnownExactResults) {
  std::vector<std::pair<const char*, const Arithmetic*>> arithmetics = {
      {"software", &softwareArithmetic()}};
  // Where the hardware is present it runs the same table, which checks the expected values as well
  // as the software model.
  if (hardwareArithmetic() != nullptr) arithmetics.emplace_back("hardware", hardwareArithmetic());
  for (const auto& [kind, arithmetic] : arithmetics) {
    for (const KnownCase& known : knownCases) {
      const Outcome got = apply(*arithmetic, known.op, known.a, known.b);
      EXPECT_EQ(got, known.expected) << kind << " " << known.name << ": got " << describe(got)
                                     << ", expected " << describe(known.expected);
    }
  }
}

// ---- Differential test against the hardware ---------------------------------

// Operands for the hard cases: loaded Singles (subnormal ones too), previous
// results with full 64-bit significands, values at the edges of the range, short
// significands whose products tie, and second operands built from the first one.
class OperandSource {
 public:
  // The draws also depend on the pool, so a seed repeats a run only if the same outcomes are
  // remembered in the same order.
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  // Half of the pairs are independent draws. In the other half b is built from a, because two
  // random operands seldom cancel, tie or land at an edge of the range.
  std::pair<Extended, Extended> pairFor(Op op) {
    if (op == Op::SquareRoot) {
      // Mostly positive radicands: the negative ones all fault alike.
      Extended a = chance(1, 3) ? nearSquare() : any();
      // Clears the sign bit and keeps the exponent.
      if (chance(3, 4)) a.signExponent &= exponentMask;
      return {a, a};
    }
    const Extended a = any();
    if (chance(1, 2)) return {a, any()};
    switch (op) {
      case Op::Add: return {a, addend(a)};
      case Op::Multiply:
      // Division arrives here too; towardsEdge tells the two apart by op.
      default: return {a, towardsEdge(a, op)};
    }
    return {a, a};
  }

  // Keeps finite nonzero results as later operands. Faults, zeros, infinities and NaNs are left
  // out, as special() draws such values and they would crowd the pool.
  void remember(const Outcome& outcome) {
    const int biased = biasedExponent(outcome.value);
    if (outcome.fault != 0 || biased == exponentMask || outcome.value.significand == 0) return;
    if (pool_.size() < poolSize) {
      pool_.push_back(outcome.value);
    } else {
      // Once full, the pool is a ring in which each new result replaces the oldest one.
      pool_[next_++ % poolSize] = outcome.value;
    }
  }

 private:
  static constexpr std::size_t poolSize = 4096;

  // True in about `in` of `of` draws; `of` and the bound of below() must not be zero.
  bool chance(unsigned in, unsigned of) { return random_() % of < in; }
  std::uint64_t below(std::uint64_t bound) { return random_() % bound; }
  bool sign() { return chance(1, 2); }

  Extended any() {
    // The case labels set the weights: of twelve draws, two are finite Singles, three come from
    // the pool and one is a special value, on average.
    switch (below(12)) {
      case 0:
      case 1: {  // any finite Single
        std::uint32_t bits;
        // An exponent field of 0xFF is an infinity or a NaN, so such patterns are drawn again.
        do bits = static_cast<std::uint32_t>(random_()); while (((bits >> 23) & 0xFF) == 0xFF);
        return load(singleFromBits(bits));
      }
      case 2:  // a subnormal Single
        // The fraction runs from 1 to 0x7FFFFF under a zero exponent field, which leaves out zero.
        return load(singleFromBits(static_cast<std::uint32_t>((sign() ? 0x80000000u : 0) |
                                                              (1 + below(0x7FFFFF)))));
      case 3: {  // a small integer, as the program's inputs are
        const Extended integer = fromInteger(below(2000));
        return sign() ? negate(integer) : integer;
      }
      case 4:
      case 5:
      case 6:
        // Until a first result has been remembered, these draws fall through to a full random
        // significand.
        if (!pool_.empty()) return pool_[below(pool_.size())];
        [[fallthrough]];
      case 7:  // a full significand at a moderate exponent
        // Exponents from 2^-255 to 2^256, so that a single operation on two such values stays well
        // inside the range.
        return make(sign(), static_cast<int>(0x3F00 + below(0x200)), top | random_());
      case 8:  // near the ends of the range, denormals included
        if (chance(1, 6)) return make(sign(), 0, top - 1 - below(4));  // just below normal
        // A shift of 1 to 63 clears the integer bit and spreads the denormals over all lengths; a
        // zero can come out as well.
        if (chance(1, 3)) return make(sign(), 0, random_() >> (1 + below(63)));
        return make(sign(),
                    chance(1, 2) ? static_cast<int>(1 + below(80))
                                 : static_cast<int>(0x7FFE - below(80)),
                    chance(1, 2) ? top | random_() : edgeSignificand());
      case 9: {  // a short significand: products of two of them often tie
        const unsigned bits = static_cast<unsigned>(1 + below(40));
        // Setting the lowest bit before the shift fixes the length at `bits`. Two odd 33-bit
        // significands can have a 65-bit product, one bit too long and therefore a tie.
        const std::uint64_t significand = (random_() | 1) << (64 - bits) | top;
        return make(sign(), static_cast<int>(0x3FC0 + below(0x80)), significand);
      }
      case 10:  // significands at the binade edges
        return make(sign(), static_cast<int>(0x3F00 + below(0x200)), edgeSignificand());
      default:
        return special();
    }
  }

  // Significands at the edges of a binade.
  std::uint64_t edgeSignificand() {
    // One of the four lowest or four highest normal significands, where a rounding is most likely
    // to carry into another binade.
    return chance(1, 2) ? top | below(4) : ~std::uint64_t{0} - below(4);
  }

  Extended special() {
    switch (below(4)) {
      case 0: return make(sign(), 0, 0);
      case 1: return make(sign(), 0x7FFF, top);
      // Bit 22 of the fraction is set, which makes the NaN quiet; the bits below it are a random
      // payload.
      case 2: return load(singleFromBits((sign() ? 0xFFC00000u : 0x7FC00000u) |
                                         static_cast<std::uint32_t>(below(0x400000))));
      default:  // a signaling NaN
        // The quiet bit stays clear, and the 1 added keeps the fraction from being zero, which
        // would be an infinity.
        return load(singleFromBits((sign() ? 0xFF800000u : 0x7F800000u) |
                                   static_cast<std::uint32_t>(1 + below(0x3FFFFF))));
    }
  }

  // An addend close to a: equal or opposite, one or a few units in the last place
  // apart, or scaled down to the rounding bit, the tie or far below.
  Extended addend(Extended a) {
    const int biased = biasedExponent(a);
    // A zero or denormal a often gets another denormal, as their sums are exact and may reach the
    // smallest normal.
    if (biased == 0 && chance(1, 2)) return make(sign(), 0, random_() >> (1 + below(63)));
    if (biased == 0 || biased == exponentMask) return any();
    // The sign agrees with a's in three of four cases, so about a quarter of the pairs subtract.
    const bool negative = chance(1, 2) ? isNegative(a) : sign();
    // Exponents 0 to 3 apart give cancellation. At 64 apart the addend's leading bit is worth half
    // of a's last place, so 60 to 69 surrounds the tie; the extra 100 puts the addend far below,
    // where it matters only as a sticky bit.
    const int shift = chance(1, 2) ? static_cast<int>(below(4))
                                   : static_cast<int>(60 + below(10)) + (chance(1, 4) ? 100 : 0);
    std::uint64_t significand = a.significand;
    switch (below(4)) {
      case 0: break;
      case 1: significand += below(3); break;
      case 2: significand -= below(3); break;
      default: significand = top | (random_() >> below(64)); break;
    }
    // Adding to a significand of all ones wraps to a small number, and subtracting from the lowest
    // one drops below 2^63. The integer bit must be set again before the value is used as a normal
    // one.
    significand |= top;
    const int scaled = biased - shift;
    // Below exponent 1 the shift clears the integer bit, so the result is some denormal, not the
    // exactly scaled addend.
    return scaled >= 1 ? make(negative, scaled, significand) : make(negative, 0, significand >> 12);
  }

  // A factor or divisor that takes the result near the denormal range or near
  // overflow, or that is one of the operands of a previous product.
  Extended towardsEdge(Extended a, Op op) {
    const int biased = biasedExponent(a);
    // An infinity or a NaN has no exponent to aim from; the random part keeps some unrelated
    // operands in the mix.
    if (biased == exponentMask || chance(1, 4)) return any();
    // Near one: a result near a, so a at a binade edge rounds into the next one.
    if (biased == 0 || chance(1, 3)) {
      return make(sign(), chance(1, 2) ? 0x3FFF : 0x3FFE, edgeSignificand());
    }
    // Biased exponents wanted for the result: -66 to 3 runs from below half the smallest denormal,
    // at -63, up into the normals, and 0x7FFC to 0x7FFF runs from just inside the range to just
    // outside.
    const int target = chance(1, 2) ? static_cast<int>(below(70)) - 66
                                    : 0x7FFE - 2 + static_cast<int>(below(4));
    // multiply: a * b lands at target; divide: a / b does.
    const int unbiasedA = biased - exponentBias;
    const int unbiasedTarget = target - exponentBias;
    // For a at 0x4000, unbiased 1, and a target of 0x7FFE, unbiased 16383, a multiplication needs
    // b at 16382 and a division needs it at -16382. The significands can still move the result by
    // one exponent.
    const int unbiasedB = op == Op::Multiply ? unbiasedTarget - unbiasedA : unbiasedA - unbiasedTarget;
    const int biasedB = unbiasedB + exponentBias;
    // Some targets cannot be reached from a with a normal b, so an ordinary operand is drawn
    // instead.
    if (biasedB < 1 || biasedB > 0x7FFE) return any();
    return make(sign(), biasedB, top | random_());
  }

  // Near the square of a full or a short significand, so roots are exact or close.
  Extended nearSquare() {
    const std::uint64_t root = chance(1, 2) ? top | random_() : top | (random_() << 32);
    const auto square = Wide{root} * root;  // in [2^126, 2^128)
    const bool odd = (square >> 127) == 0;
    // Takes the top 64 bits of the square from its leading bit down, so the integer bit is set in
    // both cases.
    auto significand = static_cast<std::uint64_t>(square >> (odd ? 63 : 64));
    significand += below(3);
    significand -= below(3);
    // The two steps move the significand by at most 2 either way and may wrap it or take it below
    // 2^63, so the integer bit is set again.
    significand |= top;
    const int biased = static_cast<int>(0x3F00 + 2 * below(0x100)) + (odd ? 0 : 1);
    return make(false, biased, significand);
  }

  std::mt19937_64 random_;
  std::vector<Extended> pool_;
  std::size_t next_ = 0;
};

// Every normal Single, at every exponent, loads as the exact value of its bits
// would be built from the integer of its significand.
TEST(SoftwareArithmetic, LoadsEveryNormalSingleExactly) {
  const std::uint32_t fractions[] = {0, 1, 0x400000, 0x7FFFFF, 0x2AAAAA, 0x123457};
  // Stops short of 0xFF, which holds the infinities and NaNs; 0 holds zero and the subnormals.
  for (std::uint32_t biased = 1; biased < 0xFF; ++biased) {
    for (const std::uint32_t fraction : fractions) {
      for (const bool negative : {false, true}) {
        const std::uint32_t bits = (negative ? 0x80000000u : 0) | (biased << 23) | fraction;
        // The Single's exponent bias of 127 plus its 23 fraction bits make 150. With biased 127
        // and fraction 0 this is 0x800000 * 2^-23 = 1.
        Extended expected = fromScaledInteger(fraction | 0x800000u, static_cast<int>(biased) - 150);
        if (negative) expected = negate(expected);
        EXPECT_EQ(hex(load(singleFromBits(bits))), hex(expected)) << std::hex << bits;
      }
    }
  }
}

TEST(SoftwareArithmetic, MatchesTheHardwareBitForBit) {
  const Arithmetic* hardware = hardwareArithmetic();
  if (hardware == nullptr) GTEST_SKIP() << "no 80-bit hardware arithmetic on this target";
  hardware->reset();
  const Arithmetic& software = softwareArithmetic();

  const char* longRun = std::getenv("CANOPEX_LONG_DIFFERENTIAL");
  // Only the exact value 1 asks for the long run; unset or anything else gives the short one.
  const bool isLong = longRun != nullptr && std::strcmp(longRun, "1") == 0;
  const long perOp = isLong ? 5'000'000 : 200'000;
  // Every run draws new operands. The seed is printed with each mismatch and at the end, so a
  // failing run can be repeated by putting it here.
  const std::uint64_t seed = std::random_device{}();
  OperandSource source(seed);

  std::array<long, 4> compared{};
  std::array<long, 4> faults{};
  int mismatches = 0;
  // The limit keeps a broken model from flooding the log. It is tested once per round of four
  // operations, so a few more than 20 can be reported.
  for (long i = 0; i < perOp && mismatches < 20; ++i) {
    for (int k = 0; k < 4; ++k) {
      const Op op = static_cast<Op>(k);
      const auto [a, b] = source.pairFor(op);
      const Outcome expected = apply(*hardware, op, a, b);
      const Outcome got = apply(software, op, a, b);
      ++compared[k];
      // The fault counts show how much of the run compared errors rather than values.
      if (expected.fault != 0) ++faults[k];
      if (got != expected) {
        ++mismatches;
        ADD_FAILURE() << opNames[k] << "(" << hex(a) << ", " << hex(b) << "): hardware "
                      << describe(expected) << ", software " << describe(got) << " (seed " << seed
                      << ")";
      }
      // The pool takes the hardware's outcome even after a mismatch, so the operands drawn from a
      // seed do not depend on the software model under test.
      source.remember(expected);
    }
  }
  for (int k = 0; k < 4; ++k) {
    std::cout << "compared " << compared[k] << " " << opNames[k] << " operations bit for bit ("
              << faults[k] << " faulted)\n";
    RecordProperty(std::string("compared_") + opNames[k], std::to_string(compared[k]));
  }
  std::cout << "seed " << seed << "\n";
}

// The software chain against the same operations one at a time: each operation
// by itself, and each feeding its result to a second one (so that a zero, a
// denormal or a special value is carried between the operations of a chain).
// The chain gives the result, or nothing where an operation faults or gives an
// infinity or a NaN.
std::optional<Extended> stepByStep(std::initializer_list<std::function<Outcome()>> operations) {
  Outcome outcome;
  for (const auto& operation : operations) {
    outcome = operation();
    // Stops at the first step without a finite value, so the steps after it are not run.
    if (outcome.fault != 0 || biasedExponent(outcome.value) == exponentMask) return std::nullopt;
  }
  return outcome.value;
}

template <class Formula>
std::optional<Extended> softwareChain(Formula formula) {
  // The formula runs on whichever arithmetic is selected, so the software one is chosen just for
  // this call and the hardware requested again afterwards.
  selectArithmetic(ArithmeticKind::Software);
  const std::optional<Extended> result = evaluateWithoutFaults(formula);
  selectArithmetic(ArithmeticKind::Hardware);
  return result;
}

TEST(SoftwareArithmetic, ChainsMatchTheOperationsOneAtATime) {
  const Arithmetic& software = softwareArithmetic();
  const std::uint64_t seed = std::random_device{}();
  OperandSource source(seed);
  const auto text = [](const std::optional<Extended>& value) {
    return value ? hex(*value) : std::string("nothing");
  };
  int mismatches = 0;
  for (long i = 0; i < 200'000 && mismatches < 20; ++i) {
    // This operation changes on every pass and the second one on every fourth, so 16 passes go
    // through every ordered pair of operations.
    const Op op = static_cast<Op>(i % 4);
    // Named values, not a structured binding: the lambdas below capture them.
    const std::pair<Extended, Extended> operands = source.pairFor(op);
    const Extended a = operands.first, b = operands.second;
    const auto first = [&] { return apply(software, op, a, b); };
    // After a fault this is only the default value. That does no harm, since stepByStep then stops
    // at the first operation and never uses it.
    const Extended firstValue = first().value;
    const std::optional<Extended> alone = stepByStep({first});
    const std::optional<Extended> fed = stepByStep(
        {first, [&] { return apply(software, static_cast<Op>((i / 4) % 4), firstValue, b); }});
    // The operation is chosen at run time, yet all the returns must have one type. This works only
    // while each operation on the formula's values gives the type of its operand x.
    const auto chained = [](Op which, auto x, auto y) {
      switch (which) {
        case Op::Add: return add(x, y);
        case Op::Multiply: return multiply(x, y);
        case Op::Divide: return divide(x, y);
        case Op::SquareRoot: return squareRoot(x);
      }
      return x;
    };
    const std::optional<Extended> chainAlone = softwareChain([&](auto f) {
      return chained(op, f.constant(a), f.constant(b));
    });
    const std::optional<Extended> chainFed = softwareChain([&](auto f) {
      // One constant serves both operations, as b does in the step-by-step version.
      const auto y = f.constant(b);
      // The inner operation feeds the outer one inside a single formula, so its result is not
      // taken out as an Extended in between.
      return chained(static_cast<Op>((i / 4) % 4), chained(op, f.constant(a), y), y);
    });
    // Two empty results count as agreement: where the single steps fault or leave the finite
    // values, the chain has to give nothing.
    if (chainAlone == alone && chainFed == fed) {
      source.remember(first());
      continue;
    }
    ++mismatches;
    ADD_FAILURE() << opNames[static_cast<int>(op)] << "(" << hex(a) << ", " << hex(b)
                  << "), then " << opNames[(i / 4) % 4] << ": one at a time " << text(alone)
                  << ", " << text(fed) << "; chained " << text(chainAlone) << ", "
                  << text(chainFed) << " (seed " << seed << ")";
  }
}

TEST(SoftwareArithmetic, ChoiceFollowsTheRequestAndTheBuild) {
  selectArithmetic(ArithmeticKind::Software);
  EXPECT_EQ(selectedArithmetic(), ArithmeticKind::Software);
  selectArithmetic(ArithmeticKind::Hardware);
  // A request for the hardware is no error where there is none; the software arithmetic is then
  // selected in its place.
  EXPECT_EQ(selectedArithmetic(), hardwareArithmeticAvailable() ? ArithmeticKind::Hardware
                                                                : ArithmeticKind::Software);
#if defined(CANOPEX_SOFT_EXTENDED)
  // With this macro defined the build has no hardware arithmetic, even on a processor with the
  // 80-bit unit.
  EXPECT_FALSE(hardwareArithmeticAvailable());
#elif (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
  // A 64-bit long double significand on x86 means that the compiler's long double is the 80-bit
  // format itself.
  EXPECT_TRUE(hardwareArithmeticAvailable());
#else
  EXPECT_FALSE(hardwareArithmeticAvailable());
#endif
}

}  // namespace
}  // namespace canopex::arithmetic
