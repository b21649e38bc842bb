#pragma once
// A spooler command as printer ("|lp -d QUEUE"). The report is kept whole
// before the command sees any of it: in an anonymous file in memory
// (memfd_create; never a file under TMPDIR), at most reportLimit bytes, beyond
// which the printer is full (error 27, as /dev/full). Only once the report has
// ended (finish) does the command run, through /bin/sh -c, in a session of its
// own without a controlling terminal, with that file as its standard input:
// a run that ends before (any signal, SIGKILL included, an error of the
// report, the break key) starts no command, so no job exists, and a command
// started has the whole report whatever then becomes of the run. What it says
// on its standard output and standard error is kept (spooler_words.h), never
// shown over the screen, and given back by messages() after the run.
//
// The command took the report only if every byte of it was read (by the
// command, or by a reader it left behind) and it exited with status 0: one
// that ends without that, whatever its exit status, or that fails, is error
// 25, "Device fault"; one that reads nothing for the time-out, or whose wait
// the break key ends, is error 24. A command that fails so is stopped at once,
// its whole process group with it, and reaped.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "system/printer_wait.h"
#include "system/spooler_words.h"
#include "system/system_printer.h"

namespace canopex::system {

class SpoolerCommandPrinter : public SystemPrinter, private PrinterWaitCompanion {
 public:
  static constexpr std::uint64_t reportLimit = std::uint64_t{1} << 30;  // 1 GiB

  SpoolerCommandPrinter(std::string command, PrinterWaitLimits limits,
                        std::uint64_t limit = reportLimit);
  ~SpoolerCommandPrinter() override;
  SpoolerCommandPrinter(const SpoolerCommandPrinter&) = delete;
  SpoolerCommandPrinter& operator=(const SpoolerCommandPrinter&) = delete;

  // Makes the file for the report (error 68 when it cannot be made).
  void open() override;
  // Keeps the bytes; error 27 beyond the limit.
  void write(std::string_view bytes) override;
  // Starts the command on the whole report and waits until it has read every
  // byte and ended, within the time-out since the last byte read and until
  // the break key (error 24 when the wait is cut short); bytes left unread,
  // or an exit status other than 0, are error 25.
  void finish() override;
  // A command that failed, still running here, is stopped; a report not
  // finished is dropped, and no command runs for it.
  void close() override;
  std::string messages() const override;

 private:
  // The waits take in the command's words, so that it never stalls on them.
  std::array<int, 2> watchedDescriptors() const override;
  void tend() override;

  void start();
  // True once the command has ended; it stays unreaped, and its process
  // group's id reserved, until release().
  bool ended();
  // How much of the report has been read: the offset the command's standard
  // input shares with ours.
  std::uint64_t readSoFar() const;
  // Whether a process other than this one still has the report open: a
  // reader the command left behind.
  bool readerLeft() const;
  // Stops the command's process group, reaps the command, and raises `error`.
  [[noreturn]] void fail(std::uint16_t error);
  void stopCommand() noexcept;
  void release() noexcept;
  void dropReport() noexcept;

  std::string command_;
  PrinterWaitLimits limits_;
  SpoolerWords words_;
  int wordsLost_ = 0;  // errno of a pipe for the words that could not be made
  bool commandRan_ = false;
  pid_t child_ = -1;
  int report_ = -1;  // the report kept so far, read by the command from the start
  std::uint64_t size_ = 0;
  std::uint64_t limit_;
  bool ended_ = false;
  bool exitedWithZero_ = false;
};

}  // namespace canopex::system
