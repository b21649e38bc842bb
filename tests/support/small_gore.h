#pragma once
// layer: template
// A gore template small enough to check by hand: a diamond of a sewing line
// inside a larger cut line, one tick with its label, a one-line arrow with its
// label and a title with the characters that markup must escape.
#include "template/gore_template.h"

namespace canopex::testing_support {

inline templates::GoreTemplate smallGore() {
  templates::GoreTemplate gore;
  gore.sewing = {{0, 10}, {30, 0}, {0, -10}};
  gore.cut = {{-5, 15}, {40, 0}, {-5, -15}};
  gore.centre = {{0, 0}, {30, 0}};
  gore.grainArrow = {{{5, -4}, {20, -4}}};
  gore.grainLabel = {{21, -6}, 1.5, "grain"};
  gore.ticks = {{{10, -1}, {10, 1}}};
  gore.tickLabels = {{{9, 2}, 2.5, "x 1.0"}};
  gore.titleLines = {"Gore A & B <1>", "Cut 6"};
  gore.title = {{{4, -8}, 2, gore.titleLines[0]}, {{1, -8}, 2, gore.titleLines[1]}};
  gore.extent = {-5, 40, -15, 15};
  return gore;
}

}  // namespace canopex::testing_support
