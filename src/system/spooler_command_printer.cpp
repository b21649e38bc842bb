#include "system/spooler_command_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

#include "runtime/run_time_error.h"
#include "system/signals/signals.h"

extern char** environ;

namespace canopex {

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

// The command running now, for an ending signal: its group is stopped and its
// words written out from the handler.
struct {
  volatile pid_t group;
  SpoolerWords* words;
} atEnding{-1, nullptr};

void stopAtEnding() noexcept {
  if (atEnding.group <= 0) return;
  ::kill(-atEnding.group, SIGKILL);
  atEnding.group = -1;
  if (atEnding.words == nullptr) return;
  atEnding.words->drain();
  atEnding.words->writeTo(STDERR_FILENO);
}

}  // namespace

SpoolerCommandPrinter::SpoolerCommandPrinter(std::string command, PrinterWaitLimits limits)
    : command_(std::move(command)), limits_(limits) {}

SpoolerCommandPrinter::~SpoolerCommandPrinter() { close(); }

void SpoolerCommandPrinter::open() {
  if (child_ >= 0) return;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) raiseRunTimeError(error::DeviceUnavailable);
  // Its words go into a pipe drained here; without one they go nowhere, and
  // the run says so at its end: the report is printed all the same.
  wordsLost_ = 0;
  int output = -1;
  if (words_.openPipe()) {
    output = words_.commandEnd();
  } else {
    wordsLost_ = errno;
    output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  }
  if (output >= 0) child_ = spawnCommand(command_, pipeEnds[0], output);
  if (output >= 0 && output != words_.commandEnd()) ::close(output);
  words_.closeCommandEnd();
  ::close(pipeEnds[0]);
  if (child_ < 0) {
    ::close(pipeEnds[1]);
    raiseRunTimeError(error::DeviceUnavailable);
  }
  input_ = pipeEnds[1];
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
  ended_ = false;
  exitedWithZero_ = false;
  atEnding.words = &words_;
  atEnding.group = child_;
  handBackAtEveryEnding(stopAtEnding);
}

std::array<int, 2> SpoolerCommandPrinter::watchedDescriptors() const {
  return {words_.readEnd(), -1};
}

void SpoolerCommandPrinter::tend() { words_.drain(); }

void SpoolerCommandPrinter::write(std::string_view bytes) {
  if (input_ < 0) raiseRunTimeError(error::DeviceUnavailable);
  try {
    writeWaitingForPrinter(input_, bytes, limits_, this);
  } catch (const RunTimeError&) {
    stopCommand();
    throw;
  }
}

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

bool SpoolerCommandPrinter::readerLeft() const {
  // A pipe's writing end reports an error once its last reader has gone.
  pollfd end{input_, POLLOUT, 0};
  return ::poll(&end, 1, 0) >= 0 && (end.revents & POLLERR) == 0;
}

bool SpoolerCommandPrinter::awaitUntil(const std::function<bool()>& done) {
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    milliseconds longest = endCheck;
    if (limits_.timeout.count() > 0) {
      const auto left = std::chrono::ceil<milliseconds>(start + limits_.timeout -
                                                        std::chrono::steady_clock::now());
      if (left.count() <= 0) return done();
      if (left < longest) longest = left;
    }
    if (pauseForPrinter(-1, longest, limits_, this) == PauseEnd::BreakKey) return false;
    words_.drain();
  }
  return true;
}

void SpoolerCommandPrinter::finish() {
  if (child_ < 0) return;
  // Every byte taken, or the command ended with bytes still in the pipe. The
  // time-out counts from the last byte it took.
  for (;;) {
    int unread = 0;
    if (::ioctl(input_, FIONREAD, &unread) != 0) fail(error::DeviceFault);
    if (unread == 0) break;
    // Bytes left with no one to read them (the command ended, or closed its
    // input) will never be taken.
    if (!readerLeft()) fail(error::DeviceFault);
    const bool moved = awaitUntil([&] {
      int left = 0;
      return ::ioctl(input_, FIONREAD, &left) != 0 || left < unread || !readerLeft();
    });
    if (!moved) fail(error::DeviceTimeout);
  }
  closeInput();
  if (!awaitUntil([&] { return ended(); })) fail(error::DeviceTimeout);
  if (!exitedWithZero_) fail(error::DeviceFault);
  release();
}

void SpoolerCommandPrinter::fail(std::uint16_t error) {
  stopCommand();
  raiseRunTimeError(error);
}

void SpoolerCommandPrinter::stopCommand() noexcept {
  if (child_ < 0) return;
  // The whole group, before its input is closed: what it has taken so far
  // never becomes a job. The command is reaped last, so that the group's id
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
  atEnding.group = -1;
  stopHandingBackAt(stopAtEnding);
  child_ = -1;
  closeInput();
  words_.drain();
}

void SpoolerCommandPrinter::closeInput() noexcept {
  if (input_ < 0) return;
  ::close(input_);
  input_ = -1;
}

void SpoolerCommandPrinter::close() {
  stopCommand();
  closeInput();
}

std::string SpoolerCommandPrinter::messages() const {
  std::string text = words_.text();
  if (wordsLost_ != 0) {
    text += "canopex: what the printer command said could not be kept: ";
    text += std::strerror(wordsLost_);
    text += '\n';
  }
  return text;
}

}  // namespace canopex
