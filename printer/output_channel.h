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
  bool printerSelected() const { return printerSelected_; }

 private:
  TextChannel& screen_;
  PrinterChannel& printer_;
  bool printerSelected_ = false;
};

}  // namespace canopex
