#pragma once
// The program: one straight sequence of statements, each under its line number,
// from the intro screen (line 10) to the end of the report (line 460, or 660
// after the printer failed). Errors arrive here as exceptions; run() is the one
// place that decides what they lead to, and it returns the exit code of the
// ending it reached.
#include <string_view>

#include "console/console.h"
#include "console/print/formatted_print.h"
#include "printer/writer_switch.h"
#include "program/canopy_data.h"
#include "runtime/code_position.h"
#include "runtime/termination.h"

namespace canopex::program {

enum class ReportVariant { Printer, Screen };

class Program {
 public:
  Program(console::Console& console, printer::WriterSwitch& output,
          console::FormattedPrint& formatted, runtime::RunState& state,
          runtime::Termination& termination);

  [[nodiscard]] int run();

  // What the run leaves for work done after it, read-only: the variables as
  // they stand, and whether a report was written to its end statement.
  const CanopyData& data() const { return data_; }
  bool reportCompleted() const { return reportCompleted_; }

 private:
  void runSizingDialogue();       // lines 10 to 290
  // Each of these goes on to the end statement and gives its exit code.
  int runPrinterStage();  // line 292, then the report on the printer
  int runErrorHandler();  // lines 800 to 820, then the report on the screen
  int writePatternReport(ReportVariant variant);

  // One statement: runs under its line number; output goes back to the screen
  // when it ends.
  template <class Body>
  void at(runtime::LineNumber line, Body&& body) {
    state_.position.begin(line);
    body();
    output_.endStatement();
  }

  // A whole line on the statement's writer.
  void print(std::string_view text);
  // A formatted line: each value is computed only when its field is due.
  template <class Value>
  void printUsing(std::string_view templateText, Value&& value) {
    formatted_.begin(output_.current(), templateText);
    formatted_.printItem(value(), true);
  }
  template <class First, class Second>
  void printUsing(std::string_view templateText, First&& first, Second&& second) {
    formatted_.begin(output_.current(), templateText);
    formatted_.printItem(first(), false);
    formatted_.printItem(second(), true);
  }

  console::Console& console_;
  printer::WriterSwitch& output_;
  console::FormattedPrint& formatted_;
  runtime::RunState& state_;
  runtime::Termination& termination_;
  CanopyData data_;
  bool reportCompleted_ = false;
};

}  // namespace canopex::program
