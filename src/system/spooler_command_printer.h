#pragma once
// A spooler command as printer ("|lp -d QUEUE"): the command runs through
// /bin/sh -c when the first byte is printed, in a session of its own without
// a controlling terminal, and reads the report on its standard input. What it
// says on its standard output and standard error is kept (spooler_words.h),
// never shown over the screen, and given back by messages() after the run.
//
// The command took the report only if it read every byte and then exited
// with status 0: one that ends without reading all of it, whatever its exit
// status, or that fails, is error 25, "Device fault". A command that becomes a
// failed printer, for whatever reason (its error, the time-out, the break
// key), is stopped at once, its whole process group with it, and reaped; so
// is one whose report is cut short, before its input is closed, so that no
// partial job is submitted. An ending signal does the same from its handler.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "system/printer_wait.h"
#include "system/spooler_words.h"
#include "system/system_printer.h"

namespace canopex {

class SpoolerCommandPrinter : public SystemPrinter, private PrinterWaitCompanion {
 public:
  SpoolerCommandPrinter(std::string command, PrinterWaitLimits limits);
  ~SpoolerCommandPrinter() override;
  SpoolerCommandPrinter(const SpoolerCommandPrinter&) = delete;
  SpoolerCommandPrinter& operator=(const SpoolerCommandPrinter&) = delete;

  void open() override;
  // Raises the printer's error when the command does not take the bytes (it
  // stopped reading, or the time-out ran out), and stops it.
  void write(std::string_view bytes) override;
  // Waits until the command has read every byte, then closes its input and
  // waits for its end, within the time-out and until the break key (error 24
  // when the wait is cut short); bytes it left unread, or an exit status
  // other than 0, are error 25.
  void finish() override;
  // A command still running here did not get its whole report: it is stopped.
  void close() override;
  std::string messages() const override;

 private:
  // The waits take in the command's words, so that it never stalls on them.
  std::array<int, 2> watchedDescriptors() const override;
  void tend() override;

  // True once the command has ended; it stays unreaped, and its process
  // group's id reserved, until release().
  bool ended();
  // Whether anyone still reads the report's pipe: the command, or a process
  // it left to read on.
  bool readerLeft() const;
  // Waits until `done` holds, looking every few milliseconds and taking in
  // the command's words; false when the time-out ran out first or the break
  // key was pressed.
  bool awaitUntil(const std::function<bool()>& done);
  // Stops the command's process group, reaps the command, and raises `error`.
  [[noreturn]] void fail(std::uint16_t error);
  void stopCommand() noexcept;
  void release() noexcept;
  void closeInput() noexcept;

  std::string command_;
  PrinterWaitLimits limits_;
  SpoolerWords words_;
  int wordsLost_ = 0;  // errno of a pipe for the words that could not be made
  pid_t child_ = -1;
  int input_ = -1;        // the report's way in, non-blocking
  bool ended_ = false;
  bool exitedWithZero_ = false;
};

}  // namespace canopex
