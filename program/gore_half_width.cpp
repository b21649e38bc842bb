#include "program/gore_half_width.h"

namespace canopex {

namespace {

constexpr Single two = singleFromBits(0x40000000);
constexpr Single four = singleFromBits(0x40800000);

}  // namespace

// Written as a sine of a shifted angle rather than a cosine: with pi the Single
// 3.14159, pi / 2 is not the quarter turn and the two differ in the last bits.
Single goreHalfWidth(const CanopyData& data) {
  const Extended a = divide(load(data.pi), load(two));
  Extended b = multiply(load(data.x), load(two));
  b = divide(b, load(data.diameter));
  const Extended t = add(a, b);
  Extended s = sineOf(t);
  const Extended g = multiply(load(data.gores), load(two));
  s = divide(s, g);
  s = multiply(s, load(data.diameter));
  s = multiply(s, load(data.pi));
  return storeSingle(s);
}

Extended pointLoopLimit(const CanopyData& data) {
  return divide(multiply(load(data.diameter), load(data.pi)), load(four));
}

}  // namespace canopex
