#include "system/spooler_command_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <utility>

#include "runtime/run_time_error.h"

extern char** environ;

namespace canopex {

namespace {

using std::chrono::milliseconds;

// An unlinked file in the temporary folder: nothing is left behind, however
// the run ends.
int openUnlinkedFile() {
  const char* folder = ::getenv("TMPDIR");
  std::string directory = folder != nullptr && *folder != '\0' ? folder : "/tmp";
#ifdef O_TMPFILE
  const int anonymous = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (anonymous >= 0) return anonymous;
#endif
  std::string pattern = directory + "/canopex-printer-XXXXXX";
  const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(pattern.c_str());
  return named;
}

// The command as the child of its own process group, so that signals meant
// for the program's terminal do not reach it, with the signal settings a new
// program expects (the program ignores SIGPIPE; the command must not).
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
  ::posix_spawnattr_setpgroup(&attributes, 0);
  ::posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = -1;
  const int failed = ::posix_spawn(&child, "/bin/sh", &actions, &attributes,
                                   const_cast<char* const*>(arguments), environ);
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? child : -1;
}

constexpr milliseconds exitCheck{10};

}  // namespace

SpoolerCommandPrinter::SpoolerCommandPrinter(std::string command, PrinterWaitLimits limits)
    : command_(std::move(command)), limits_(limits) {}

SpoolerCommandPrinter::~SpoolerCommandPrinter() {
  close();
  if (output_ >= 0) ::close(output_);
}

void SpoolerCommandPrinter::open() {
  if (child_ >= 0) return;
  if (output_ < 0) output_ = openUnlinkedFile();
  int pipeEnds[2];
  if (output_ < 0 || ::pipe2(pipeEnds, O_CLOEXEC) != 0) raiseRunTimeError(error::DeviceUnavailable);
  child_ = spawnCommand(command_, pipeEnds[0], output_);
  ::close(pipeEnds[0]);
  if (child_ < 0) {
    ::close(pipeEnds[1]);
    raiseRunTimeError(error::DeviceUnavailable);
  }
  input_ = pipeEnds[1];
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
  givenUp_ = false;
}

void SpoolerCommandPrinter::write(std::string_view bytes) {
  if (input_ < 0) raiseRunTimeError(error::DeviceUnavailable);
  try {
    writeWaitingForPrinter(input_, bytes, limits_);
  } catch (const RunTimeError& failure) {
    if (failure.number() == error::DeviceTimeout) givenUp_ = true;
    throw;
  }
}

void SpoolerCommandPrinter::closeInput() {
  if (input_ < 0) return;
  ::close(input_);
  input_ = -1;
}

bool SpoolerCommandPrinter::reaped() {
  if (child_ < 0) return true;
  pid_t done = 0;
  do {
    done = ::waitpid(child_, &status_, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return false;
  if (done < 0) status_ = -1;  // lost: counts as a failure
  child_ = -1;
  return true;
}

bool SpoolerCommandPrinter::awaitExit(const PrinterWaitLimits& limits) {
  const auto start = std::chrono::steady_clock::now();
  while (!reaped()) {
    auto longest = exitCheck;
    if (limits.timeout.count() > 0) {
      const auto left = std::chrono::duration_cast<milliseconds>(start + limits.timeout -
                                                                 std::chrono::steady_clock::now());
      if (left.count() <= 0) return reaped();
      if (left < longest) longest = left;
    }
    if (pauseForPrinter(-1, longest, limits) == PauseEnd::BreakKey) return false;
  }
  return true;
}

void SpoolerCommandPrinter::finish() {
  if (child_ < 0) return;
  closeInput();
  if (!awaitExit(limits_)) {
    givenUp_ = true;
    raiseRunTimeError(error::DeviceTimeout);
  }
  if (!WIFEXITED(status_) || WEXITSTATUS(status_) != 0) raiseRunTimeError(error::DeviceFault);
}

void SpoolerCommandPrinter::stopCommand() {
  ::kill(-child_, SIGTERM);
  const PrinterWaitLimits second{.timeout = std::chrono::seconds(1), .breakWatch = nullptr};
  if (awaitExit(second)) return;
  ::kill(-child_, SIGKILL);
  while (!reaped()) pauseForPrinter(-1, exitCheck, second);
}

void SpoolerCommandPrinter::close() {
  if (child_ < 0 && input_ < 0) return;
  closeInput();
  if (child_ < 0) return;
  if (!givenUp_ && !awaitExit(limits_)) givenUp_ = true;
  if (child_ >= 0) stopCommand();
}

std::string SpoolerCommandPrinter::messages() const {
  std::string text;
  if (output_ < 0) return text;
  char buffer[4096];
  for (off_t offset = 0;;) {
    const ssize_t count = ::pread(output_, buffer, sizeof buffer, offset);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
    offset += count;
  }
  return text;
}

}  // namespace canopex
