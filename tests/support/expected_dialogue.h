#pragma once
// layer: runtime
// The bytes the dialogue writes to redirected standard output, piece by piece,
// as the program's texts and the answers typed make them.
#include <string>
#include <string_view>

namespace canopex::testing_support {

inline std::string crlf(std::string_view line) { return std::string(line) + "\r\n"; }

// A template line with its one "###"-style field replaced by the field's text.
inline std::string filled(std::string_view templateText, std::string_view field) {
  std::string line(templateText);
  const auto start = line.find('#');
  const auto end = line.find_first_not_of("#.", start);
  line.replace(start, end - start, field);
  return line;
}

inline std::string introBytes() {
  return crlf("") + crlf("") + crlf("     CANOPEX") +
         crlf("     The CANOPEX developers <canopex@example.org>, 22 December 2026") +
         crlf("     ") +
         crlf("     This program calculates the data for making a 1/2 parachute") +
         crlf("     (hemisphere-type) gore. The data does NOT include seam-allowance,") +
         crlf("     or the vent hole at the top of the chute. Suggestion: 5 mm seam-") +
         crlf("     allowance at the sides for a single fold seam, and 10 mm seam-") +
         crlf("     allowance at the base for a double fold seam.") +
         crlf("     The program is made to supplement the para-fauna section in the") +
         crlf("     book Kites A Practical Handbook by Orvandel & Brisquet or") +
         crlf("     The Big Book of Parachuting Teddy Bears by Tamsarel & Quillon") +
         crlf("     Ombrey, and some of the data is taken from Kites, ...") +
         crlf("     For detailed instruction on how to make parachutes for teddy") +
         crlf("     bears or other stuffed fauna see the mentioned books.");
}

inline const std::string weightPrompt = "Fauna weight (gram) ";
inline const std::string diameterPrompt = "Diameter (cm) ";
inline const std::string goresPrompt = "No. gores ";
inline const std::string spacingPrompt = "Distance between data-points (cm) ";

// After the key: the cleared screen's three empty lines.
inline std::string weightScreenStart() { return crlf("") + crlf("") + crlf(""); }

inline std::string diameterTable(std::string_view slow, std::string_view medium,
                                 std::string_view fast) {
  return crlf("") + crlf("Rate of descent          Chute dia.") +
         crlf(filled("Slow                       ### cm", slow)) +
         crlf(filled("Medium                     ### cm", medium)) +
         crlf(filled("Fast                       ### cm", fast)) + crlf("");
}

// A refused answer: the typed line, an empty row, the message if any, the request.
inline std::string refused(std::string_view prompt, std::string_view typed,
                           std::string_view message = {}) {
  std::string bytes = std::string(prompt) + crlf(typed) + crlf("");
  if (!message.empty()) bytes += crlf(message);
  return bytes + crlf("Redo from start");
}

inline const std::string notice =
    crlf("         * PRINTER NOT RESPONDING: DISPLAYING OUTPUT TO SCREEN * ") +
    crlf("                      HIT ANY KEY TO CONTINUE");

}  // namespace canopex::testing_support
