#pragma once
// Every variable of the program, all Single, all starting at +0.
#include "arithmetic/single.h"

namespace canopex {

struct CanopyData {
  Single pi;        // 3.14159, stored at line 150
  Single weight;    // gram
  Single diameter;  // cm
  Single gores;     // a count, never rounded to a whole number
  Single spacing;   // cm between points along the gore's centre line
  Single x;         // cm from the base
  Single y;         // half-width of the gore at x
};

}  // namespace canopex
