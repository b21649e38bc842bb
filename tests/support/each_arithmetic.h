/*
 * Instantiates a value-parameterised suite for the hardware and the software arithmetic, with a
 * name function that labels each test by its kind.
 */
#pragma once
// layer: arithmetic
// Runs a parameterised suite once with each arithmetic, named by it.
#include <gtest/gtest.h>

#include <string>

#include "arithmetic/extended.h"

namespace canopex::testing_support {

inline std::string arithmeticName(
    const ::testing::TestParamInfo<arithmetic::ArithmeticKind>& kind) {
  return kind.param == arithmetic::ArithmeticKind::Hardware ? "Hardware" : "Software";
}

}  // namespace canopex::testing_support

// The names inside are fully qualified, so the macro can be used in the suite's own namespace,
// whichever that is.
#define CANOPEX_FOR_EACH_ARITHMETIC(Suite)                                                     \
  INSTANTIATE_TEST_SUITE_P(EachArithmetic, Suite,                                              \
                           ::testing::Values(::canopex::arithmetic::ArithmeticKind::Hardware,  \
                                             ::canopex::arithmetic::ArithmeticKind::Software), \
                           ::canopex::testing_support::arithmeticName)
