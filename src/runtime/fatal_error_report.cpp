/*
 * Builds the report as a string from an already filled record and writes nothing itself, so the
 * caller chooses where the bytes go.
 */
#include "runtime/fatal_error_report.h"

#include <cstdio>

#include "runtime/message_text.h"
#include "runtime/run_time_error.h"

namespace canopex::runtime {

namespace {
std::string hex4(std::uint16_t value) {
  // Four digits and the closing null: a 16-bit value never needs more, and 0x30 is padded to 0030.
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(value));
  return digits;
}
}  // namespace

std::string fatalErrorReport(const ErrorRecord& record) {
  std::string report = "\r\n";
  report += messageText(record.number);
  report += " in ";
  report += "line ";
  report += std::to_string(record.line);
  report += " of ";
  report += "module ";
  report += moduleName;
  report += " at address ";
  report += hex4(record.position.segment);
  report += ":";
  report += hex4(record.position.offset);
  report += "\r\n";
  return report;
}

}  // namespace canopex::runtime
