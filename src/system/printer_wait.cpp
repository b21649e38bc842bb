/*
 * Pushes a block of bytes into a non-blocking descriptor, sleeping in poll whenever it takes none.
 * writeWaitingForPrinter tries the write first and calls pauseForPrinter only after a refusal,
 * then tries again whatever woke it, unless that was the break key. Errors leave as run-time
 * errors, with errno values mapped by deliveryErrorFor.
 */
#include "system/printer_wait.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/run_time_error.h"

namespace canopex::system {

std::uint16_t deliveryErrorFor(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
      return runtime::error::OutOfPaper;
    case EIO:
      return runtime::error::DeviceFault;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETIMEDOUT:
      return runtime::error::DeviceTimeout;
    case EACCES:
    case EPERM:
    case EROFS:
      return runtime::error::PermissionDenied;
    case ENXIO:
    case ENODEV:
    case ENOENT:
      return runtime::error::DeviceUnavailable;
    default:
      return runtime::error::DeviceIoError;
  }
}

PauseEnd pauseForPrinter(int descriptor, std::chrono::milliseconds longest,
                         const PrinterWaitLimits& limits, const PrinterWaitCompanion* companion) {
  // One entry for the printer and at most two for the companion leave two for the break watch.
  pollfd fds[5];
  nfds_t count = 0;
  if (descriptor >= 0) fds[count++] = {descriptor, POLLOUT, 0};
  // The companion's descriptors only wake the wait; it takes in what came.
  if (companion) {
    for (const int watched : companion->watchedDescriptors()) {
      if (watched >= 0) fds[count++] = {watched, POLLIN, 0};
    }
  }
  const nfds_t firstWatched = count;
  if (limits.breakWatch) {
    for (const int watched : limits.breakWatch->watchedDescriptors()) {
      if (watched >= 0) fds[count++] = {watched, POLLIN, 0};
    }
  }
  const int timeoutMs = longest.count() < 0 ? -1 : static_cast<int>(longest.count());
  // A time-out and an interrupted poll look alike here; the caller writes again and works out the
  // time left anew.
  if (::poll(fds, count, timeoutMs) <= 0) return PauseEnd::Other;
  // Looked at before the printer, so a break key wins even when the printer is ready too.
  for (nfds_t i = firstWatched; i < count; ++i) {
    if (fds[i].revents != 0) {
      if (limits.breakWatch->takeBreakKey()) return PauseEnd::BreakKey;
      limits.breakWatch->redrawIfDue();
      break;
    }
  }
  // The printer, when given, is entry 0. An error or hang-up counts as writable as well, so the
  // next write meets the error and reports its errno.
  if (descriptor >= 0 && fds[0].revents != 0) return PauseEnd::Writable;
  return PauseEnd::Other;
}

void writeWaitingForPrinter(int descriptor, std::string_view bytes, const PrinterWaitLimits& limits,
                            PrinterWaitCompanion* companion, std::size_t* delivered) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  constexpr milliseconds recheck{10};
  Clock::time_point lastTaken = Clock::now();
  bool refusedWhenReady = false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      if (delivered) *delivered += static_cast<std::size_t>(written);
      // Each partial write starts the time-out afresh: with 30 seconds, a slow printer may take
      // far longer over a block as long as some byte goes in time.
      lastTaken = Clock::now();
      refusedWhenReady = false;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      runtime::raiseRunTimeError(written < 0 ? deliveryErrorFor(errno)
                                             : runtime::error::DeviceIoError);
    }

    milliseconds longest{-1};
    if (limits.timeout.count() > 0) {
      // Rounded up, so 0.4 ms left waits 1 ms instead of counting as run out.
      const auto left = std::chrono::ceil<milliseconds>(lastTaken + limits.timeout - Clock::now());
      if (left.count() <= 0) runtime::raiseRunTimeError(runtime::error::DeviceTimeout);
      longest = left;
    }
    // A device that says it is ready and then takes nothing is asked again
    // after a short while, not at once, so the wait does not spin.
    if (refusedWhenReady && (longest.count() < 0 || longest > recheck)) longest = recheck;
    // After such a refusal the printer is left out of the poll, which would otherwise return at
    // once. That pause cannot end as Writable, so the flag clears and the next refusal polls the
    // printer again.
    const PauseEnd end = pauseForPrinter(refusedWhenReady ? -1 : descriptor, longest, limits, companion);
    if (end == PauseEnd::BreakKey) runtime::raiseRunTimeError(runtime::error::DeviceTimeout);
    if (companion) companion->tend();
    refusedWhenReady = end == PauseEnd::Writable;
  }
}

}  // namespace canopex::system
