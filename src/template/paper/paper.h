#pragma once
// Paper sizes by name (a4, letter, legal, a3, a2, a1, a0) or as WIDTHxHEIGHT in
// millimetres, portrait: the width is never the longer side.
#include <optional>
#include <string>
#include <string_view>

namespace canopex::templates {

struct PaperSize {
  std::string name;  // as shown to the user: "A4", "210x297 mm"
  double widthMm = 0;
  double heightMm = 0;
};

std::optional<PaperSize> paperNamed(std::string_view name);

inline constexpr char paperNames[] = "a4, letter, legal, a3, a2, a1, a0 or WIDTHxHEIGHT in mm";

}  // namespace canopex::templates
