// The fatal error report, byte for byte, and the error texts.
#include "runtime/fatal_error_report.h"

#include <gtest/gtest.h>

#include "runtime/message_text.h"
#include "runtime/run_time_error.h"

namespace canopex::runtime {
namespace {

TEST(FatalErrorReport, IsItsThirteenItemsByteForByte) {
  struct Case {
    std::uint16_t number;
    CodePosition position;
    LineNumber line;
    const char* report;
  };
  const Case cases[] = {
      {11, {0x0F2C, 0x0A52}, 610,
       "\r\nDivision by zero in line 610 of module GLEVA2   at address 0F2C:0A52\r\n"},
      // Leading zeros of the address are kept, the line has none.
      {200, {0x000A, 0x00F0}, 10,
       "\r\nUnprintable error in line 10 of module GLEVA2   at address 000A:00F0\r\n"},
  };
  // The record is filled by hand, so the report is tested without a trap or a run. The whole text
  // is compared, including the line ends on both sides and the three spaces after the module name.
  for (const Case& c : cases) {
    ErrorRecord record;
    record.number = c.number;
    record.position = c.position;
    record.line = c.line;
    EXPECT_EQ(fatalErrorReport(record), c.report);
  }
}

TEST(MessageText, GivesEachUsedNumberItsTextAndTheRestUnprintable) {
  struct Case {
    std::uint16_t number;
    const char* text;
  };
  // The last three rows test the fallback: 1 and 255 are numbers that an armed trap takes yet they
  // have no text of their own, and 256 lies past that range. All three must give the same words,
  // as 200 does in the report above.
  const Case cases[] = {
      {5, "Illegal function call"}, {6, "Overflow"},
      {11, "Division by zero"},     {13, "Type mismatch"},
      {24, "Device timeout"},       {25, "Device fault"},
      {27, "Out of paper"},         {57, "Device I/O error"},
      {62, "Input past end of file"}, {68, "Device unavailable"},
      {70, "Permission denied"},    {1, "Unprintable error"},
      {255, "Unprintable error"},   {256, "Unprintable error"},
  };
  for (const Case c : cases) EXPECT_EQ(messageText(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace canopex::runtime
