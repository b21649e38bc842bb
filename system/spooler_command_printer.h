#pragma once
// A spooler command as printer ("|lp -d QUEUE"): the command runs through
// /bin/sh -c when the first byte is printed and reads the report on its
// standard input. Its standard output and standard error go to an unlinked
// temporary file, never over the screen, and are given back by messages()
// once the command has ended. The end of the report closes the command's input
// and waits for it: an exit status other than 0, a signal, or a command that
// cannot be found is error 25, "Device fault"; a command that stops reading
// fails the byte it did not take, as any printer.
#include <sys/types.h>

#include <string>

#include "system/printer_wait.h"
#include "system/system_printer.h"

namespace canopex {

class SpoolerCommandPrinter : public SystemPrinter {
 public:
  SpoolerCommandPrinter(std::string command, PrinterWaitLimits limits);
  ~SpoolerCommandPrinter() override;
  SpoolerCommandPrinter(const SpoolerCommandPrinter&) = delete;
  SpoolerCommandPrinter& operator=(const SpoolerCommandPrinter&) = delete;

  void open() override;
  void write(std::string_view bytes) override;
  // Closes the command's input and waits for it, within the time-out and
  // until the break key (error 24 when the wait is cut short).
  void finish() override;
  // A command still running has its input closed and is waited for as at the
  // finish; one whose report was given up (its wait broken off, or still
  // running past the time-out) is stopped with SIGTERM, and SIGKILL if it
  // takes more than a second.
  void close() override;
  std::string messages() const override;

 private:
  void closeInput();
  // Reaps the command if it has ended; true when it has.
  bool reaped();
  // Waits until the command has ended and is reaped, looking every few
  // milliseconds; false when the time-out ran out first or the break key was
  // pressed.
  bool awaitExit(const PrinterWaitLimits& limits);
  void stopCommand();

  std::string command_;
  PrinterWaitLimits limits_;
  pid_t child_ = -1;
  int input_ = -1;
  int output_ = -1;
  int status_ = 0;
  bool givenUp_ = false;
};

}  // namespace canopex
