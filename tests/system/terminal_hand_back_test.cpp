// The terminal given back at endings that skip the normal end: a crash, an
// abort, an escaping exception, exit without the hand-back, an ending signal.
// A child process takes over a pseudo-terminal as its standard streams and
// ends that way; the terminal's settings afterwards must be those from before,
// and the cursor shown again.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "system/terminal/terminal.h"

namespace canopex::system {
namespace {

enum class Ending { Crash, Abort, EscapingException, ExitWithoutHandBack, Terminate };

[[noreturn]] void endAs(Ending ending) {
  switch (ending) {
    case Ending::Crash: std::raise(SIGSEGV); break;
    case Ending::Abort: std::abort();
    case Ending::EscapingException:
      // Nothing catches it, as when it leaves main: std::terminate.
      [thrower = +[] { throw std::runtime_error("escaped"); }]() noexcept { thrower(); }();
      break;
    case Ending::ExitWithoutHandBack: std::exit(3);
    case Ending::Terminate: std::raise(SIGTERM); break;
  }
  std::_Exit(99);
}

// True when something (a sanitizer) handles SIGSEGV in this process.
bool crashHandledElsewhere() {
  struct sigaction action {};
  sigaction(SIGSEGV, nullptr, &action);
  return (action.sa_flags & SA_SIGINFO) != 0 || action.sa_handler != SIG_DFL;
}

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

std::string drain(int master) {
  std::string bytes;
  char buffer[4096];
  pollfd fd{master, POLLIN, 0};
  while (::poll(&fd, 1, 200) > 0) {
    const ssize_t count = ::read(master, buffer, sizeof buffer);
    if (count <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

TEST(TerminalHandBack, EveryAbruptEndingRestoresTheTerminal) {
  struct Case {
    Ending ending;
    int signal;  // 0: exits with `status`
    int status;
  };
  const Case cases[] = {
      {Ending::Crash, SIGSEGV, 0},
      {Ending::Abort, SIGABRT, 0},
      {Ending::EscapingException, SIGABRT, 0},
      {Ending::ExitWithoutHandBack, 0, 3},
      {Ending::Terminate, SIGTERM, 0},
  };
  for (const Case& c : cases) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(slave, STDIN_FILENO);
      ::dup2(slave, STDOUT_FILENO);
      // No TERM: the ANSI sequences (its warning at the hand-back is not looked at).
      auto terminal = Terminal::open(true, true, nullptr);
      if (!terminal) std::_Exit(98);
      std::atexit(Terminal::handBackActive);  // as main does
      terminal->takeOver();
      const console::CellGrid cells{};
      terminal->display().present({cells, 5, 9, console::CursorShape::Underline});
      termios raw{};
      ::tcgetattr(STDIN_FILENO, &raw);
      if ((raw.c_lflag & (ECHO | ICANON | ISIG)) != 0) std::_Exit(97);
      endAs(c.ending);
    }
    const std::string shown = drain(master);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.ending == Ending::Crash && crashHandledElsewhere()) {
      // A sanitizer's handler ends the process its own way after ours.
      EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    } else if (c.signal != 0) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << static_cast<int>(c.ending) << " status " << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << static_cast<int>(c.ending) << " status " << status;
    }
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_TRUE(sameSettings(before, after)) << static_cast<int>(c.ending);
    // Given back after the drawing: cursor shown, default shape, at the program's cursor.
    const auto shownAt = shown.rfind("\x1b[?25h\x1b[5;9H");
    EXPECT_NE(shownAt, std::string::npos) << static_cast<int>(c.ending);
    EXPECT_NE(shown.find("\x1b[0 q", shown.find("\x1b[4 q")), std::string::npos) << static_cast<int>(c.ending);
    ::close(slave);
    ::close(master);
  }
}

}  // namespace
}  // namespace canopex::system
