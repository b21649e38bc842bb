#pragma once
// The value interface of the arithmetic, which each way of carrying out the
// operations provides with the same static members:
//   Number                       what a value is held as
//   fromExtended, toExtended     exact conversions
//   load(Single)                 exact
//   the basic operations         rounded to 64 bits, as the 80-bit unit does
//   (a, b, chain)                with every exception masked (operations.h)
//   negate, less                 exact
//   step(chain)                  counts one operation
//   fault(chain, number)         a fault found by a check of the operands
//   succeeded(result, chain)     after a chain: whether it met no fault
// X87 keeps the values in the machine's 80-bit registers and reads the fault
// flags once, after a chain; Software runs the model of arithmetic/soft/ on
// values kept taken apart (ChainNumber), its operations' lean paths in line,
// and marks the chain at each fault of the operands and each result that could
// be a fault. Both count their operations in the chain's state, for the code
// position once the chain has completed. Stepped carries out each operation on
// its own through the arithmetic selected for the run: its own step of the
// code position, its own faults raised at once; it is how a chain that faulted
// is run again. SoftwareEach is the model one operation at a time on Extended
// values, from which that arithmetic's table is made.
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "arithmetic/detail/arithmetic.h"
#include "arithmetic/detail/arithmetic_faults.h"
#include "arithmetic/detail/extended_format.h"
#include "arithmetic/detail/operations.h"
#include "arithmetic/detail/soft_chain_number.h"
#include "arithmetic/detail/soft_operations.h"
#include "arithmetic/extended.h"
#include "runtime/code_position.h"
#include "runtime/run_time_error.h"

// Whether the machine has the x87 unit and long double is its 80-bit format.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define CANOPEX_X87 1
#else
#define CANOPEX_X87 0
#endif

namespace canopex::arithmetic {

// What a chain did: its count of operations and whether it met a value that
// the operation by itself would fault on.
struct ChainState {
  int operations = 0;
  bool faulted = false;
};

// The counting and the marking shared by the two chains.
struct ChainCounting {
  static void step(ChainState& chain) { ++chain.operations; }
  static void fault(ChainState& chain, std::uint16_t) { chain.faulted = true; }
};

#if CANOPEX_X87
struct X87 : ChainCounting {
  using Number = long double;

  static Number fromExtended(Extended value) {
    long double native = 0;
    std::memcpy(&native, &value.significand, sizeof value.significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&native) + sizeof value.significand,
                &value.signExponent, sizeof value.signExponent);
    return native;
  }
  static Extended toExtended(Number native) {
    Extended value;
    std::memcpy(&value.significand, &native, sizeof value.significand);
    std::memcpy(&value.signExponent,
                reinterpret_cast<const unsigned char*>(&native) + sizeof value.significand,
                sizeof value.signExponent);
    return value;
  }
  static Number load(Single single) {
    long double native;
    asm("flds %1" : "=t"(native) : "m"(single.bits));
    return native;
  }

  static Number x87SquareRoot(Number a) {
    asm("fsqrt" : "+t"(a));
    return a;
  }
#define CANOPEX_X87_BINARY(name, x87, operandFault) \
  static Number name(Number a, Number b, ChainState&) { return x87; }
#define CANOPEX_X87_UNARY(name, x87, operandFault) \
  static Number name(Number a, ChainState&) { return x87; }
  CANOPEX_BINARY_OPERATIONS(CANOPEX_X87_BINARY)
  CANOPEX_UNARY_OPERATIONS(CANOPEX_X87_UNARY)
#undef CANOPEX_X87_BINARY
#undef CANOPEX_X87_UNARY
  static Number negate(Number a) { return -a; }
  static bool less(Number a, Number b) { return a < b; }

  // The invalid operation, division by zero and overflow flags tell the unit's
  // faults; when one is set the flags are cleared for the next chain.
  static bool succeeded(Number result, const ChainState& chain) {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status) : "f"(result));
    constexpr std::uint16_t faultFlags = 0x01 | 0x04 | 0x08;
    if ((status & faultFlags) == 0) return !chain.faulted;
    asm volatile("fnclex");
    return false;
  }

  // 64-bit significand, round to nearest, every exception masked.
  static void reset() {
    const unsigned short control = 0x037F;
    asm volatile("fldcw %0" : : "m"(control));
  }
};
#endif

// The software model one operation at a time, on Extended values: the table
// of softwareArithmetic() (arithmetic_tables.cpp) is made from it. The chain's
// state is not read there; the checks of each operation raise its faults.
struct SoftwareEach {
  using Number = Extended;

  static Number fromExtended(Extended value) { return value; }
  static Extended toExtended(Number value) { return value; }

#define CANOPEX_SOFTWARE_EACH_BINARY(name, x87, operandFault) \
  static Number name(Number a, Number b, ChainState&) { return soft::name(a, b); }
#define CANOPEX_SOFTWARE_EACH_UNARY(name, x87, operandFault) \
  static Number name(Number a, ChainState&) { return soft::name(a); }
  CANOPEX_BINARY_OPERATIONS(CANOPEX_SOFTWARE_EACH_BINARY)
  CANOPEX_UNARY_OPERATIONS(CANOPEX_SOFTWARE_EACH_UNARY)
#undef CANOPEX_SOFTWARE_EACH_BINARY
#undef CANOPEX_SOFTWARE_EACH_UNARY
  // The model keeps no state.
  static void reset() {}
};

// The software model's chain: its values stay taken apart (ChainNumber) from
// one operation to the next, and each operation runs its lean path with no
// test of its operands' kind. Where that cannot give the result (a zero, a
// denormal or special operand or result), the operation's general form takes
// the Extended values and marks the chain at a fault of the operands and at a
// result that could be one, as the one-at-a-time operation would fault there.
struct Software : ChainCounting {
  using Number = ChainNumber;

  static Number fromExtended(Extended value) { return chainNumberOf(value); }
  static Extended toExtended(Number value) { return extendedOf(value); }
  static Number load(Single single) { return chainNumberOf(extendedOfSingle(single)); }

#define CANOPEX_SOFTWARE_BINARY(name, x87, operandFault)                                \
  [[gnu::noinline]] static Number general_##name(Number a, Number b) {                  \
    const Extended x = extendedOf(a);                                                   \
    const Extended y = extendedOf(b);                                                   \
    return marked(soft::name(x, y), operandFault(x, y) != 0);                           \
  }                                                                                     \
  [[gnu::always_inline]] static Number name(Number a, Number b, ChainState& chain) {     \
    const Number lean = soft::name(a, b);                                               \
    if (lean.biased != chain_number::notLean) [[likely]] return lean;                   \
    return unmarked(general_##name(a, b), chain);                                       \
  }
#define CANOPEX_SOFTWARE_UNARY(name, x87, operandFault)                       \
  [[gnu::noinline]] static Number general_##name(Number a) {                  \
    const Extended x = extendedOf(a);                                         \
    return marked(soft::name(x), operandFault(x) != 0);                       \
  }                                                                           \
  [[gnu::always_inline]] static Number name(Number a, ChainState& chain) {     \
    const Number lean = soft::name(a);                                        \
    if (lean.biased != chain_number::notLean) [[likely]] return lean;         \
    return unmarked(general_##name(a), chain);                                \
  }
  CANOPEX_BINARY_OPERATIONS(CANOPEX_SOFTWARE_BINARY)
  CANOPEX_UNARY_OPERATIONS(CANOPEX_SOFTWARE_UNARY)
#undef CANOPEX_SOFTWARE_BINARY
#undef CANOPEX_SOFTWARE_UNARY
  static Number negate(Number a) {
    a.sign ^= signBit;
    return a;
  }
  static bool less(Number a, Number b) { return compareLess(extendedOf(a), extendedOf(b)); }

  static bool succeeded(Number, const ChainState& chain) { return !chain.faulted; }

 private:
  // The general forms take no chain state, so that a formula's state does not
  // leave it and can stay in registers: a fault of the operands, or a result
  // that is an infinity or a NaN, comes back as a mark in the sign's spare bit,
  // which the chain takes off.
  static constexpr std::uint32_t faultMark = 1;
  static Number marked(Extended result, bool operandFaulted) {
    Number number = chainNumberOf(result);
    if (operandFaulted || biasedExponent(result) == exponentMask) number.sign |= faultMark;
    return number;
  }
  [[gnu::always_inline]] static Number unmarked(Number number, ChainState& chain) {
    if ((number.sign & faultMark) != 0) {
      chain.faulted = true;
      number.sign &= ~faultMark;
    }
    return number;
  }
};

struct Stepped {
  using Number = Extended;

  static Number fromExtended(Extended value) { return value; }
  static Extended toExtended(Number value) { return value; }
  static Number load(Single single) { return canopex::arithmetic::load(single); }

  static void step(ChainState&) { runtime::stepOperation(); }
  static void fault(ChainState&, std::uint16_t number) { runtime::raiseRunTimeError(number); }

#define CANOPEX_STEPPED_BINARY(name, x87, operandFault) \
  static Number name(Number a, Number b, ChainState&) { return activeArithmetic().name(a, b); }
#define CANOPEX_STEPPED_UNARY(name, x87, operandFault) \
  static Number name(Number a, ChainState&) { return activeArithmetic().name(a); }
  CANOPEX_BINARY_OPERATIONS(CANOPEX_STEPPED_BINARY)
  CANOPEX_UNARY_OPERATIONS(CANOPEX_STEPPED_UNARY)
#undef CANOPEX_STEPPED_BINARY
#undef CANOPEX_STEPPED_UNARY
  static Number negate(Number a) { return canopex::arithmetic::negate(a); }
  static bool less(Number a, Number b) { return compareLess(a, b); }
};

}  // namespace canopex::arithmetic
