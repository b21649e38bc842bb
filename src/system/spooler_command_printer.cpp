#include "system/spooler_command_printer.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "runtime/run_time_error.h"
#include "system/printer_wait.h"
#include "system/signals/signals.h"

extern char** environ;

namespace canopex::system {

namespace {

using std::chrono::milliseconds;

// The command in a session of its own, so that it has no controlling
// terminal (it can neither draw on the console nor stop to read it) and
// signals meant for the program's terminal do not reach it, with the signal
// settings a new program expects (the program ignores SIGPIPE; the command
// must not).
pid_t spawnCommand(const std::string& command, int input, int output) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (::posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (::posix_spawnattr_init(&attributes) != 0) {
    ::posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  ::posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  ::posix_spawnattr_setsigdefault(&attributes, &all);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
  const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = -1;
  const int failed = ::posix_spawn(&child, "/bin/sh", &actions, &attributes,
                                   const_cast<char* const*>(arguments), environ);
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? child : -1;
}

constexpr milliseconds endCheck{10};

// The command running now, for an ending signal: it has the whole report and
// is left to submit it (stopping it part way could leave a job of part of
// it); what it has said so far is written out from the handler.
struct {
  volatile sig_atomic_t running;
  SpoolerWords* words;
} atEnding{0, nullptr};

void wordsAtEnding() noexcept {
  if (!atEnding.running || atEnding.words == nullptr) return;
  atEnding.running = 0;
  atEnding.words->drain();
  atEnding.words->writeTo(STDERR_FILENO);
}

// A file in memory for the report, or -1 with errno set.
int reportFile() {
#ifdef __EMSCRIPTEN__
  errno = ENOSYS;
  return -1;
#else
  return ::memfd_create("canopex-report", MFD_CLOEXEC);
#endif
}

}  // namespace

SpoolerCommandPrinter::SpoolerCommandPrinter(std::string command, PrinterWaitLimits limits,
                                             std::uint64_t limit)
    : command_(std::move(command)), limits_(limits), limit_(limit) {}

SpoolerCommandPrinter::~SpoolerCommandPrinter() { close(); }

void SpoolerCommandPrinter::open() {
  if (report_ >= 0 || child_ >= 0) return;
  report_ = reportFile();
  if (report_ < 0) runtime::raiseRunTimeError(runtime::error::DeviceUnavailable);
  size_ = 0;
  // Its words will go into a pipe drained here; without one they go
  // nowhere, and the run says so at its end: the report is printed all the
  // same.
  wordsLost_ = 0;
  if (!words_.openPipe()) wordsLost_ = errno;
}

void SpoolerCommandPrinter::write(std::string_view bytes) {
  if (report_ < 0 || child_ >= 0) runtime::raiseRunTimeError(runtime::error::DeviceUnavailable);
  // Beyond the limit the printer is full: the bytes before the one that does
  // not fit are kept.
  std::string_view fits = bytes;
  const bool full = bytes.size() > limit_ - size_;
  if (full) fits = bytes.substr(0, static_cast<std::size_t>(limit_ - size_));
  while (!fits.empty()) {
    const ssize_t n = ::write(report_, fits.data(), fits.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) runtime::raiseRunTimeError(deliveryErrorFor(n < 0 ? errno : ENOSPC));
    fits.remove_prefix(static_cast<std::size_t>(n));
    size_ += static_cast<std::uint64_t>(n);
  }
  if (full) runtime::raiseRunTimeError(deliveryErrorFor(ENOSPC));
}

void SpoolerCommandPrinter::start() {
  if (::lseek(report_, 0, SEEK_SET) != 0)
    runtime::raiseRunTimeError(runtime::error::DeviceUnavailable);
  int output = words_.commandEnd();
  if (output < 0) output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (output >= 0) child_ = spawnCommand(command_, report_, output);
  commandRan_ = child_ >= 0;
  if (output >= 0 && output != words_.commandEnd()) ::close(output);
  words_.closeCommandEnd();
  if (child_ < 0) runtime::raiseRunTimeError(runtime::error::DeviceUnavailable);
  ended_ = false;
  exitedWithZero_ = false;
  atEnding.words = &words_;
  atEnding.running = 1;
  handBackAtEveryEnding(wordsAtEnding);
}

std::array<int, 2> SpoolerCommandPrinter::watchedDescriptors() const {
  return {words_.readEnd(), -1};
}

void SpoolerCommandPrinter::tend() { words_.drain(); }

bool SpoolerCommandPrinter::ended() {
  if (ended_ || child_ < 0) return true;
  siginfo_t info{};
  int done = 0;
  do {
    done = ::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT);
  } while (done < 0 && errno == EINTR);
  if (done < 0) {
    ended_ = true;  // lost: counts as a failure
    return true;
  }
  if (info.si_pid != child_) return false;
  ended_ = true;
  exitedWithZero_ = info.si_code == CLD_EXITED && info.si_status == 0;
  return true;
}

std::uint64_t SpoolerCommandPrinter::readSoFar() const {
  const off_t at = ::lseek(report_, 0, SEEK_CUR);
  return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

bool SpoolerCommandPrinter::readerLeft() const {
  struct stat report {};
  if (::fstat(report_, &report) != 0) return false;
  DIR* processes = ::opendir("/proc");
  if (processes == nullptr) return false;
  const std::string self = std::to_string(::getpid());
  bool found = false;
  while (const dirent* process = ::readdir(processes)) {
    if (process->d_name[0] < '0' || process->d_name[0] > '9' || self == process->d_name) continue;
    const std::string folder = std::string("/proc/") + process->d_name + "/fd";
    DIR* descriptors = ::opendir(folder.c_str());
    if (descriptors == nullptr) continue;
    while (const dirent* descriptor = ::readdir(descriptors)) {
      struct stat open {};
      if (descriptor->d_name[0] != '.' &&
          ::stat((folder + "/" + descriptor->d_name).c_str(), &open) == 0 &&
          open.st_dev == report.st_dev && open.st_ino == report.st_ino) {
        found = true;
        break;
      }
    }
    ::closedir(descriptors);
    if (found) break;
  }
  ::closedir(processes);
  return found;
}

void SpoolerCommandPrinter::finish() {
  if (report_ < 0 || child_ >= 0) return;
  start();
  // Until every byte has been read and the command has ended; the time-out
  // counts from the last byte read.
  auto lastRead = std::chrono::steady_clock::now();
  std::uint64_t read = readSoFar();
  std::optional<std::chrono::steady_clock::time_point> noReaderSince;
  for (;;) {
    const bool done = ended();
    const std::uint64_t now = readSoFar();
    if (now != read) {
      read = now;
      lastRead = std::chrono::steady_clock::now();
    }
    if (done) {
      if (!exitedWithZero_) fail(runtime::error::DeviceFault);
      if (read >= size_) break;
      // Bytes left with no one to read them will never be taken. A reader
      // between two programs (an exec) can be missed by one look: it takes
      // a tenth of a second without one.
      if (readerLeft()) {
        noReaderSince.reset();
      } else if (!noReaderSince) {
        noReaderSince = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - *noReaderSince >= milliseconds(100)) {
        fail(runtime::error::DeviceFault);
      }
    }
    milliseconds longest = endCheck;
    if (limits_.timeout.count() > 0) {
      const auto left = std::chrono::ceil<milliseconds>(lastRead + limits_.timeout -
                                                        std::chrono::steady_clock::now());
      if (left.count() <= 0) fail(runtime::error::DeviceTimeout);
      if (left < longest) longest = left;
    }
    if (pauseForPrinter(-1, longest, limits_, this) == PauseEnd::BreakKey)
      fail(runtime::error::DeviceTimeout);
    words_.drain();
  }
  release();
  dropReport();
}

void SpoolerCommandPrinter::fail(std::uint16_t error) {
  stopCommand();
  runtime::raiseRunTimeError(error);
}

void SpoolerCommandPrinter::stopCommand() noexcept {
  if (child_ < 0) return;
  // The whole group. The command is reaped last, so that the group's id
  // cannot be taken by another meanwhile.
  ::kill(-child_, SIGKILL);
  release();
}

void SpoolerCommandPrinter::release() noexcept {
  if (child_ >= 0) {
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  atEnding.running = 0;
  stopHandingBackAt(wordsAtEnding);
  child_ = -1;
  words_.drain();
}

void SpoolerCommandPrinter::dropReport() noexcept {
  if (report_ < 0) return;
  ::close(report_);
  report_ = -1;
  size_ = 0;
}

void SpoolerCommandPrinter::close() {
  stopCommand();
  dropReport();
}

std::string SpoolerCommandPrinter::messages() const {
  std::string text = words_.text();
  if (wordsLost_ != 0 && commandRan_) {
    text += "canopex: what the printer command said could not be kept: ";
    text += std::strerror(wordsLost_);
    text += '\n';
  }
  return text;
}

}  // namespace canopex::system
