#pragma once
// Which writer the print statement in progress writes into: the screen unless the
// statement selected the printer; back to the screen when the statement ends
// and whenever an error is raised.
#include "console/print/text_writer.h"
#include "printer/printer_writer.h"

namespace canopex::printer {

class WriterSwitch {
 public:
  WriterSwitch(console::TextWriter& screen, PrinterWriter& printer)
      : screen_(screen), printer_(printer) {}
  console::TextWriter& current() {
    return printerSelected_ ? static_cast<console::TextWriter&>(printer_) : screen_;
  }
  void selectPrinter() { printerSelected_ = true; }
  void endStatement() { printerSelected_ = false; }
  // The statement ends by a raised error: what the printer gathered before
  // the error is delivered, nothing more is added. A report on the printer
  // ends with it (the run goes on to the screen's report), so the printer is
  // closed at once: a spooler command that was taking the report is stopped
  // and submits no part of it.
  void abandonStatement() {
    printerSelected_ = false;
    printer_.close();
  }
  // The printer report is complete: every byte delivered, the device's outcome
  // taken (a failure raises its error here).
  void finishPrinter() { printer_.finish(); }
  bool printerSelected() const { return printerSelected_; }

 private:
  console::TextWriter& screen_;
  PrinterWriter& printer_;
  bool printerSelected_ = false;
};

}  // namespace canopex::printer
