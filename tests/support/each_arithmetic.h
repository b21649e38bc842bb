#pragma once
// layer: arithmetic
// Runs a parameterised suite once with each arithmetic, named by it.
#include <gtest/gtest.h>

#include <string>

#include "arithmetic/extended.h"

namespace canopex::testing_support {

inline std::string arithmeticName(const ::testing::TestParamInfo<ArithmeticKind>& kind) {
  return kind.param == ArithmeticKind::Hardware ? "Hardware" : "Software";
}

}  // namespace canopex::testing_support

#define CANOPEX_FOR_EACH_ARITHMETIC(Suite)                                                \
  INSTANTIATE_TEST_SUITE_P(EachArithmetic, Suite,                                         \
                           ::testing::Values(::canopex::ArithmeticKind::Hardware,         \
                                             ::canopex::ArithmeticKind::Software),        \
                           ::canopex::testing_support::arithmeticName)
