#pragma once
// The end of a run as the console and the printer carry it out: direct console
// output and keys for the end prompt, closing the printer, and handing the
// console and the terminal back.
#include <functional>

#include "console/console.h"
#include "printer/printer_writer.h"
#include "runtime/run_host.h"

namespace canopex::run {

class ConsoleRunHost : public runtime::RunHost {
 public:
  // `handBackTerminal` restores the real terminal, when there is one; `pause`
  // is the brief pause before type-ahead is discarded (the system's sleep, or
  // the page's turn), none when empty.
  ConsoleRunHost(console::Console& console, printer::PrinterWriter& printer,
                 std::function<void()> handBackTerminal, std::function<void()> pause = nullptr)
      : console_(console),
        printer_(printer),
        handBackTerminal_(std::move(handBackTerminal)),
        pause_(std::move(pause)) {}

  void writeDirect(std::string_view bytes) override;
  void pauseBriefly() override;
  void discardTypeAhead() override;
  void waitForDirectKey() override;
  void closeDevices() override;
  void handBack() override;

 private:
  console::Console& console_;
  printer::PrinterWriter& printer_;
  std::function<void()> handBackTerminal_;
  std::function<void()> pause_;
};

}  // namespace canopex::run
