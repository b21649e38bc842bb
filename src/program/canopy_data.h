#pragma once
// Every variable of the program, all Single, all starting at +0.
#include "arithmetic/single.h"

namespace canopex::program {

struct CanopyData {
  arithmetic::Single pi;        // 3.14159, stored at line 150
  arithmetic::Single weight;    // gram
  arithmetic::Single diameter;  // cm
  arithmetic::Single gores;     // a count, never rounded to a whole number
  arithmetic::Single spacing;   // cm between points along the gore's centre line
  arithmetic::Single x;         // cm from the base
  arithmetic::Single y;         // half-width of the gore at x
};

}  // namespace canopex::program
