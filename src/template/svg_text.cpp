/*
 * Copies text byte by byte, replacing the three characters that markup would take as its own;
 * UTF-8 sequences pass through unchanged.
 */
#include "template/svg_text.h"

namespace canopex::templates {

std::string svgEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace canopex::templates
