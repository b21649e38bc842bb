#pragma once
// The basic operations, listed once. Everything that is the same for each of
// them is written from this list: the software model's declarations, the
// one-at-a-time table of each arithmetic, the operations of a chain's values
// and the public one-at-a-time operations of extended.h. A new operation is a
// line here, its declaration in extended.h and soft/NAME.cpp, which defines
// soft::NAME twice (declared from this list in soft_operations.h): on Extended
// values its whole model, the lean path for the usual operands included; on a
// chain's values (ChainNumber) the lean path alone.
//
// Each entry: the name; the machine's 80-bit unit carrying it out on the
// operands a (and b); and the fault the operands alone decide
// (arithmetic_faults.h), before the result is looked at.
#define CANOPEX_BINARY_OPERATIONS(X)         \
  X(add, a + b, noOperandFault)              \
  X(multiply, a * b, noOperandFault)         \
  X(divide, a / b, divisionFault)

#define CANOPEX_UNARY_OPERATIONS(X) \
  X(squareRoot, x87SquareRoot(a), squareRootFault)
