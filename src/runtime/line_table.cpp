#include "runtime/line_table.h"

#include <array>
#include <span>

namespace canopex::runtime {

namespace {

struct LineTableEntry {
  std::uint16_t codeStart;
  LineNumber line;
};

// Every line's code is laid out in a slot of its own; a slot holds the line's
// operations at two bytes each.
constexpr std::uint16_t slot = 0x40;
constexpr std::uint16_t at(int index) { return static_cast<std::uint16_t>(0x0030 + index * slot); }

// In the order the program text was laid out (the handler, 800 to 820, stands
// between 292 and 300), which is not the order of the positions.
constexpr std::array<LineTableEntry, 70> entries{{
    {at(0), 10},   {at(1), 20},   {at(2), 30},   {at(3), 40},   {at(4), 50},   {at(5), 60},
    {at(6), 70},   {at(7), 80},   {at(8), 90},   {at(9), 100},  {at(10), 110}, {at(11), 120},
    {at(12), 130}, {at(13), 140}, {at(14), 142}, {at(15), 145}, {at(16), 150}, {at(17), 160},
    {at(18), 170}, {at(19), 180}, {at(20), 190}, {at(20), 200}, {at(20), 210}, {at(20), 220},
    {at(21), 230}, {at(22), 240}, {at(23), 250}, {at(24), 260}, {at(25), 270}, {at(26), 280},
    {at(27), 290}, {at(28), 292},
    // the handler's lines are laid out after the screen report
    {at(63), 800}, {at(64), 810}, {at(65), 820},
    {at(29), 300}, {at(30), 310}, {at(31), 320}, {at(32), 330}, {at(33), 340}, {at(34), 350},
    {at(35), 360}, {at(36), 370}, {at(37), 380}, {at(38), 390}, {at(39), 400}, {at(40), 410},
    {at(41), 420}, {at(42), 430}, {at(43), 440}, {at(44), 450}, {at(45), 460},
    {at(46), 500}, {at(47), 510}, {at(48), 520}, {at(49), 530}, {at(50), 540}, {at(51), 550},
    {at(52), 560}, {at(53), 570}, {at(54), 580}, {at(55), 590}, {at(56), 600}, {at(57), 610},
    {at(58), 620}, {at(59), 630}, {at(60), 640}, {at(61), 650}, {at(62), 660},
    {at(66), 0},  // end of the code
}};

// The entries of the program's lines, without the end of the code.
constexpr std::span<const LineTableEntry> lineTable{entries.data(), entries.size() - 1};

}  // namespace

std::uint16_t codeStartOf(LineNumber line) {
  // Every statement asks this as it begins, so it is looked up by line number.
  static const auto byLine = [] {
    std::array<std::uint16_t, 821> starts{};
    for (const auto& entry : lineTable) starts[entry.line] = entry.codeStart;
    return starts;
  }();
  return line < byLine.size() ? byLine[line] : 0;
}

LineNumber lineNumberAt(CodePosition position) {
  bool found = false;
  LineTableEntry best{0, 0};
  for (const auto& entry : lineTable) {
    if (entry.codeStart >= position.offset) continue;
    if (!found || entry.codeStart > best.codeStart ||
        (entry.codeStart == best.codeStart && entry.line > best.line)) {
      best = entry;
      found = true;
    }
  }
  return best.line;
}

}  // namespace canopex::runtime
