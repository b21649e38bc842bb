#pragma once
// layer: runtime
// Runs the built program with a pseudo-terminal as its controlling terminal:
// standard input, output and error on it, or standard input and output
// redirected (input from memory, output captured) while the terminal stays the
// controlling one. The test types on the terminal's master side, reads what
// the program sends there, signals the program and reads its ending. The
// program is killed by its process id if the test leaves it running.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"

namespace canopex::testing_support {

// The master side of a new pseudo-terminal of 80 x 25, and its slave's path.
struct PseudoTerminal {
  PseudoTerminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slavePath = ::ptsname(master);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(master, TIOCSWINSZ, &size);
    // Held open here too, so that its settings can be read after the program ends.
    slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~PseudoTerminal() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ready() const { return master >= 0 && slave >= 0; }
  termios settings() const {
    termios now{};
    ::tcgetattr(slave, &now);
    return now;
  }

  int master = -1;
  int slave = -1;
  std::string slavePath;
};

inline bool sameTerminalSettings(const termios& a, const termios& b) {
  for (int i = 0; i < NCCS; ++i) {
    if (a.c_cc[i] != b.c_cc[i]) return false;
  }
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag;
}

struct TerminalProgramRequest {
  std::vector<std::string> arguments;
  std::vector<std::string> environment;  // extra entries, after TERM=xterm
  // Standard input and output redirected: input from these bytes, output into
  // a pipe that redirectedOutput() reads. Standard error stays on the terminal.
  bool redirected = false;
  // Standard input only redirected, from `input`: the screen is the terminal's.
  bool inputOnly = false;
  std::string input;
  std::vector<int> closedDescriptors;  // of 0, 1 and 2: closed in the program instead
};

class ProgramOnTerminal {
 public:
  ProgramOnTerminal(PseudoTerminal& terminal, const TerminalProgramRequest& request)
      : terminal_(terminal) {
    std::vector<std::string> words = programCommand();
    for (const auto& argument : request.arguments) words.push_back(argument);
    std::vector<char*> argv = spawnArray(words);
    std::vector<std::string> added{"TERM=xterm"};
    added.insert(added.end(), request.environment.begin(), request.environment.end());
    std::vector<std::string> environmentText = childEnvironment({"NO87=", "TERM="}, added);
    std::vector<char*> envp = spawnArray(environmentText);

    int input = -1;
    int output[2] = {-1, -1};
    if (request.redirected || request.inputOnly) {
      input = ::memfd_create("canopex-input", MFD_CLOEXEC);
      if (input < 0 || (request.redirected && ::pipe2(output, O_CLOEXEC) != 0)) return;
      for (std::size_t done = 0; done < request.input.size();) {
        const ssize_t n = ::write(input, request.input.data() + done, request.input.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::lseek(input, 0, SEEK_SET);
    }
    // A crash signal leaves no core file behind (the limit is inherited).
    rlimit core{};
    ::getrlimit(RLIMIT_CORE, &core);
    core.rlim_cur = 0;
    ::setrlimit(RLIMIT_CORE, &core);
    // A session of its own, in which opening the slave makes it the
    // controlling terminal. Spawned, not forked: a forked child of an
    // emulated test does not survive under qemu-user.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, terminal.slavePath.c_str(), O_RDWR, 0);
    if (request.redirected) {
      posix_spawn_file_actions_adddup2(&actions, input, 0);
      posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    } else if (request.inputOnly) {
      posix_spawn_file_actions_adddup2(&actions, input, 0);
      posix_spawn_file_actions_adddup2(&actions, 2, 1);
    } else {
      posix_spawn_file_actions_adddup2(&actions, 2, 0);
      posix_spawn_file_actions_adddup2(&actions, 2, 1);
    }
    for (int descriptor : request.closedDescriptors) {
      posix_spawn_file_actions_addclose(&actions, descriptor);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    if (::posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (request.redirected) {
      ::close(input);
      ::close(output[1]);
      output_ = output[0];
    } else if (request.inputOnly) {
      ::close(input);
    }
  }

  ~ProgramOnTerminal() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status_, 0);
    }
    if (output_ >= 0) ::close(output_);
  }
  ProgramOnTerminal(const ProgramOnTerminal&) = delete;
  ProgramOnTerminal& operator=(const ProgramOnTerminal&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  void type(const std::string& bytes) {
    [[maybe_unused]] const ssize_t n = ::write(terminal_.master, bytes.data(), bytes.size());
  }

  // Reads what the program sent to the terminal, for up to `milliseconds`.
  void read(int milliseconds = 50) {
    char buffer[65536];
    pollfd fd{terminal_.master, POLLIN, 0};
    while (::poll(&fd, 1, milliseconds) > 0) {
      const ssize_t n = ::read(terminal_.master, buffer, sizeof buffer);
      if (n <= 0) break;
      shown_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // Everything the terminal received so far.
  const std::string& shown() const { return shown_; }

  // Reads the terminal until `done` holds (true) or 10 seconds pass (false).
  bool awaitCondition(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      read(20);
    }
    return true;
  }
  // Until the terminal is in the program's raw mode: keys typed from then on
  // arrive byte by byte.
  bool awaitRawMode() {
    return awaitCondition([&] { return (terminal_.settings().c_lflag & ICANON) == 0; });
  }

  // Waits for the program's end, reading the terminal meanwhile; the wait
  // status, or -1 when it did not end within 20 seconds.
  int awaitEnd() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended_) {
      if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
        ended_ = true;
        break;
      }
      if (std::chrono::steady_clock::now() > deadline) return -1;
      read(20);
    }
    read(20);
    return status_;
  }

  // Standard output when redirected, read to its end (after awaitEnd).
  std::string redirectedOutput() {
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; output_ >= 0 && (n = ::read(output_, buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }

 private:
  PseudoTerminal& terminal_;
  pid_t pid_ = -1;
  int output_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string shown_;
};

}  // namespace canopex::testing_support
