#pragma once
// The target of the print statement in progress: the screen unless the
// statement selected the printer; back to the screen when the statement ends
// and whenever an error is raised.
#include "printer/printer_channel.h"
#include "console/text_channel.h"

namespace canopex {

class OutputChannel {
 public:
  OutputChannel(TextChannel& screen, PrinterChannel& printer) : screen_(screen), printer_(printer) {}
  TextChannel& current() { return printerSelected_ ? static_cast<TextChannel&>(printer_) : screen_; }
  void selectPrinter() { printerSelected_ = true; }
  void endStatement() { printerSelected_ = false; }
  // The statement ends by a raised error: what the printer gathered before
  // the error is delivered, nothing more is added.
  void abandonStatement() {
    printerSelected_ = false;
    printer_.flushAfterError();
  }
  // The printer report is complete: every byte delivered, the device's outcome
  // taken (a failure raises its error here).
  void finishPrinter() { printer_.finish(); }
  bool printerSelected() const { return printerSelected_; }

 private:
  TextChannel& screen_;
  PrinterChannel& printer_;
  bool printerSelected_ = false;
};

}  // namespace canopex
