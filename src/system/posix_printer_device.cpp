#include "system/posix_printer_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "runtime/run_time_error.h"
#include "system/device_path.h"
#include "system/signals/signals.h"

namespace canopex::system {

namespace {
// A terminal used as printer gets its settings back at an ending signal too.
struct {
  int descriptor;
  termios settings;
} restoreAtEnding{-1, {}};
void restoreAtEndingNow() noexcept {
  ::tcsetattr(restoreAtEnding.descriptor, TCSANOW, &restoreAtEnding.settings);
}
}  // namespace

PosixPrinterDevice::PosixPrinterDevice(std::string path, bool fileAllowed, PrinterWaitLimits limits,
                                       std::function<void()> drainScreen)
    : path_(std::move(path)), fileAllowed_(fileAllowed), limits_(limits), drainScreen_(std::move(drainScreen)) {}

PosixPrinterDevice::~PosixPrinterDevice() { close(); }

void PosixPrinterDevice::open() {
  if (descriptor_ >= 0) return;
  // Non-blocking, so that a pipe without a reader fails at once (ENXIO)
  // instead of waiting for one, and so that a printer that takes nothing keeps
  // the run waiting only as long as the time-out allows. A file is appended
  // to, never overwritten; it is created (0666 less the umask) only when
  // allowed and never in /dev, so a missing device stays missing.
  int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  if (fileAllowed_) flags |= O_APPEND;
  if (fileAllowed_ && !liesUnderDev(path_)) flags |= O_CREAT;
  do {
    descriptor_ = ::open(path_.c_str(), flags, 0666);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) runtime::raiseRunTimeError(runtime::error::DeviceUnavailable);

  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) abandonOpen();
  const bool usable = S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) ||
                      (fileAllowed_ && S_ISREG(status.st_mode));
  if (!usable) abandonOpen();
  regularFile_ = S_ISREG(status.st_mode);
  terminal_ = ::isatty(descriptor_) == 1;
  if (terminal_ && !enterRawOutput()) abandonOpen();
}

bool PosixPrinterDevice::enterRawOutput() {
  if (::tcgetattr(descriptor_, &savedTerminalSettings_) != 0) return false;
  // Raw output: no newline translation, eight data bits, no parity.
  termios raw = savedTerminalSettings_;
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  if (::tcsetattr(descriptor_, TCSANOW, &raw) != 0) return false;
  terminalSettingsSaved_ = true;
  restoreAtEnding = {descriptor_, savedTerminalSettings_};
  handBackAtEveryEnding(restoreAtEndingNow);
  return true;
}

void PosixPrinterDevice::restoreTerminal() {
  // Output processing happens as bytes are written, so the old settings can
  // come back at once without touching what is still queued.
  if (!terminalSettingsSaved_) return;
  ::tcsetattr(descriptor_, TCSANOW, &savedTerminalSettings_);
  terminalSettingsSaved_ = false;
  stopHandingBackAt(restoreAtEndingNow);
}

void PosixPrinterDevice::abandonOpen() {
  ::close(descriptor_);
  descriptor_ = -1;
  runtime::raiseRunTimeError(runtime::error::DeviceUnavailable);
}

void PosixPrinterDevice::write(std::string_view bytes) {
  if (descriptor_ < 0) runtime::raiseRunTimeError(runtime::error::DeviceUnavailable);
  if (terminal_ && drainScreen_) drainScreen_();
  if (!regularFile_) {
    writeWaitingForPrinter(descriptor_, bytes, limits_);
    return;
  }
  // The file is appended to: where a block starts is not asked before each
  // write, only worked out after one that fails.
  std::size_t delivered = 0;
  try {
    writeWaitingForPrinter(descriptor_, bytes, limits_, nullptr, &delivered);
  } catch (const runtime::RunTimeError&) {
    keepWholeLines(bytes.substr(0, delivered));
    throw;
  }
}

void PosixPrinterDevice::keepWholeLines(std::string_view written) noexcept {
  // The file ends with the part of the block that reached it: what of that
  // part follows its last line end goes.
  const std::size_t lineEnd = written.rfind('\n');
  const std::size_t partial = written.size() - (lineEnd == std::string_view::npos ? 0 : lineEnd + 1);
  struct stat status {};
  if (partial == 0 || ::fstat(descriptor_, &status) != 0 || status.st_size < static_cast<off_t>(partial)) return;
  const off_t kept = status.st_size - static_cast<off_t>(partial);
  while (::ftruncate(descriptor_, kept) != 0 && errno == EINTR) {
  }
}

void PosixPrinterDevice::close() {
  if (descriptor_ < 0) return;
  restoreTerminal();
  ::close(descriptor_);
  descriptor_ = -1;
}

}  // namespace canopex::system
