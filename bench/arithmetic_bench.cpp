// Cost of each basic operation in the machine's 80-bit unit and in the software
// model, on operands with full 64-bit significands (the usual intermediate results).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "arithmetic/extended.h"

namespace canopex {
namespace {

// Times one operation per loop iteration over a shared, lazily built table of operands. Each
// registered benchmark goes through a thin wrapper that fixes the arithmetic kind and calls run,
// which selects that arithmetic, resets it and then walks the table in neighbouring pairs.
constexpr std::size_t operandCount = 1024;

const std::vector<arithmetic::Extended>& operands() {
  static const std::vector<arithmetic::Extended> values = [] {
    // The fixed seed gives both arithmetics the same operands in every run, so their times stay
    // comparable.
    std::mt19937_64 random(1);
    std::vector<arithmetic::Extended> made;
    for (std::size_t i = 0; i < operandCount; ++i) {
      // Biased exponents run from 0x3FF0 to 0x400F, that is 2^-15 to 2^16 with the bias 0x3FFF.
      // The sign bit stays clear and products and quotients stay far from overflow, so no operand
      // pair leads to a fault.
      const auto biased = static_cast<std::uint16_t>(0x3FF0 + random() % 32);
      made.push_back({(std::uint64_t{1} << 63) | random(), biased});
    }
    return made;
  }();
  return values;
}

enum class Op { Add, Multiply, Divide, SquareRoot };

// Through the public operations, as the program calls them, with the
// arithmetic selected for the run.
template <Op op>
void run(benchmark::State& state, arithmetic::ArithmeticKind kind) {
  if (kind == arithmetic::ArithmeticKind::Hardware && !arithmetic::hardwareArithmeticAvailable()) {
    state.SkipWithError("no 80-bit hardware arithmetic on this target");
    return;
  }
  arithmetic::selectArithmetic(kind);
  arithmetic::resetFloatingPoint();
  // Fetched before the loop, so that building the table is not timed.
  const std::vector<arithmetic::Extended>& values = operands();
  std::size_t i = 0;
  for (auto _ : state) {
    const arithmetic::Extended a = values[i];
    // The last operand, 1023, is paired with operand 0.
    const arithmetic::Extended b = values[(i + 1) % operandCount];
    i = (i + 1) % operandCount;
    arithmetic::Extended result;
    // op is a template argument, so the choice can be settled at compile time.
    switch (op) {
      case Op::Add: result = arithmetic::add(a, b); break;
      case Op::Multiply: result = arithmetic::multiply(a, b); break;
      case Op::Divide: result = arithmetic::divide(a, b); break;
      case Op::SquareRoot: result = arithmetic::squareRoot(a); break;
    }
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

template <Op op>
void hardware(benchmark::State& state) {
  run<op>(state, arithmetic::ArithmeticKind::Hardware);
}
template <Op op>
void software(benchmark::State& state) {
  run<op>(state, arithmetic::ArithmeticKind::Software);
}

BENCHMARK(hardware<Op::Add>)->Name("add/hardware");
BENCHMARK(software<Op::Add>)->Name("add/software");
BENCHMARK(hardware<Op::Multiply>)->Name("multiply/hardware");
BENCHMARK(software<Op::Multiply>)->Name("multiply/software");
BENCHMARK(hardware<Op::Divide>)->Name("divide/hardware");
BENCHMARK(software<Op::Divide>)->Name("divide/software");
BENCHMARK(hardware<Op::SquareRoot>)->Name("squareRoot/hardware");
BENCHMARK(software<Op::SquareRoot>)->Name("squareRoot/software");

}  // namespace
}  // namespace canopex
