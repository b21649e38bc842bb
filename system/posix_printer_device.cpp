#include "system/posix_printer_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "runtime/run_time_error.h"
#include "system/ending_signals.h"

namespace canopex {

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

std::uint16_t deliveryErrorFor(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
      return error::OutOfPaper;
    case EIO:
      return error::DeviceFault;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETIMEDOUT:
      return error::DeviceTimeout;
    case EACCES:
    case EPERM:
    case EROFS:
      return error::PermissionDenied;
    case ENXIO:
    case ENODEV:
    case ENOENT:
      return error::DeviceUnavailable;
    default:
      return error::DeviceIoError;
  }
}

PosixPrinterDevice::PosixPrinterDevice(std::string path) : path_(std::move(path)) {}

PosixPrinterDevice::~PosixPrinterDevice() { close(); }

void PosixPrinterDevice::open() {
  if (descriptor_ >= 0) return;
  // Non-blocking so that a pipe without a reader fails at once (ENXIO) instead
  // of waiting for one; no O_CREAT, so a missing path stays missing.
  do {
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) raiseRunTimeError(error::DeviceUnavailable);

  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) abandonOpen();
  if (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode)) abandonOpen();

  // From here on a write waits for the printer as usual.
  const int flags = ::fcntl(descriptor_, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) != 0) abandonOpen();

  if (::isatty(descriptor_)) {
    if (::tcgetattr(descriptor_, &savedTerminalSettings_) != 0) abandonOpen();
    // Raw output: no newline translation, eight data bits, no parity.
    termios raw = savedTerminalSettings_;
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    if (::tcsetattr(descriptor_, TCSANOW, &raw) != 0) abandonOpen();
    terminalSettingsSaved_ = true;
    restoreAtEnding = {descriptor_, savedTerminalSettings_};
    handBackAtEveryEnding(restoreAtEndingNow);
  }
}

void PosixPrinterDevice::abandonOpen() {
  ::close(descriptor_);
  descriptor_ = -1;
  raiseRunTimeError(error::DeviceUnavailable);
}

void PosixPrinterDevice::writeByte(std::uint8_t byte) {
  if (descriptor_ < 0) raiseRunTimeError(error::DeviceUnavailable);
  for (;;) {
    const ssize_t written = ::write(descriptor_, &byte, 1);
    if (written == 1) return;
    if (written < 0 && errno == EINTR) continue;
    raiseRunTimeError(written < 0 ? deliveryErrorFor(errno) : error::DeviceIoError);
  }
}

void PosixPrinterDevice::close() {
  if (descriptor_ < 0) return;
  // Output processing happens as bytes are written, so the old settings can
  // come back at once without touching what is still queued.
  if (terminalSettingsSaved_) {
    ::tcsetattr(descriptor_, TCSANOW, &savedTerminalSettings_);
    terminalSettingsSaved_ = false;
    stopHandingBackAt(restoreAtEndingNow);
  }
  ::close(descriptor_);
  descriptor_ = -1;
}

}  // namespace canopex
