/*
 * Turns a paper's name or a WIDTHxHEIGHT text, in either case of letters, into a portrait size.
 * The table of names is searched first; a text not found there is split at its first x and both
 * halves are read as millimetres. A text that fits neither way gives nullopt.
 */
#include "template/paper/paper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace canopex::templates {

namespace {

struct NamedPaper {
  std::string_view name;
  std::string_view shown;
  double widthMm, heightMm;
};

constexpr std::array<NamedPaper, 7> namedPapers{{
    {"a4", "A4", 210, 297},
    {"letter", "Letter", 215.9, 279.4},
    {"legal", "Legal", 215.9, 355.6},
    {"a3", "A3", 297, 420},
    {"a2", "A2", 420, 594},
    {"a1", "A1", 594, 841},
    {"a0", "A0", 841, 1189},
}};

std::optional<double> millimetresIn(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must take up the whole text, so "210mm" or a second x is refused, not cut short.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value) || value <= 0 || value > 100000) return std::nullopt;
  return value;
}

}  // namespace

std::optional<PaperSize> paperNamed(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const NamedPaper& paper : namedPapers) {
    if (lower == paper.name)
      return PaperSize{std::string(paper.shown), paper.widthMm, paper.heightMm};
  }
  const std::size_t cross = lower.find('x');
  if (cross == std::string::npos) return std::nullopt;
  const auto width = millimetresIn(std::string_view(lower).substr(0, cross));
  const auto height = millimetresIn(std::string_view(lower).substr(cross + 1));
  if (!width || !height) return std::nullopt;
  // Only the sides are sorted, not the name: "297x210" becomes 210 wide and 297 high, still shown
  // as "297x210 mm".
  const auto [shorter, longer] = std::minmax(*width, *height);
  return PaperSize{lower + " mm", shorter, longer};
}

}  // namespace canopex::templates
