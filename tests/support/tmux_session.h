#pragma once
// layer: runtime
// A real terminal for end-to-end tests: a tmux server on its own socket with
// one 80 x 25 window running a shell command, typed into with send-keys and
// read with capture-pane. The server goes when the session object does.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace canopex::testing_support {

inline std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

inline std::string commandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
    ::pclose(pipe);
  }
  return output;
}

inline bool tmuxAvailable() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

inline std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

using Screen = std::vector<std::string>;  // 25 rows, trailing blanks dropped

class TmuxSession {
 public:
  // Runs `command` through sh in an 80 x 25 window. It starts in a scratch
  // directory of its own, which $0 names too, so that its files land there
  // whatever the test's working directory is; a directory that cannot be made
  // throws and fails the test.
  explicit TmuxSession(const std::string& command) : directory_("canopex-terminal-e2e") {
    socket_ = "canopex-terminal-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++count());
    tmux("-f /dev/null new-session -d -x 80 -y 25 -s run -c " + shellQuoted(directory()) + " " +
         shellQuoted("exec sh -c " + shellQuoted(command) + " " + shellQuoted(directory())));
  }
  // The server and its window go first, then the scratch directory with them.
  ~TmuxSession() { tmux("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The scratch directory for the command's files.
  const std::string& directory() const { return directory_.path(); }

  // The server's process id, for a test that freezes it (SIGSTOP).
  pid_t serverPid() { return static_cast<pid_t>(std::atoi(tmux("display-message -p '#{pid}'").c_str())); }
  // The window's first process.
  pid_t panePid() {
    return static_cast<pid_t>(std::atoi(tmux("display-message -p -t run '#{pane_pid}'").c_str()));
  }

  // tmux key names (Left, C-Left, IC, DC, F1, BSpace, Escape, Enter, ...).
  void keys(const std::string& names) { tmux("send-keys -t run " + names); }
  // Text typed as it is.
  void type(const std::string& text) { tmux("send-keys -t run -l -- " + shellQuoted(text)); }

  void resize(int columns, int rows) {
    tmux("resize-window -t run -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

  Screen screen() {
    std::istringstream text(tmux("capture-pane -p -t run"));
    Screen rows;
    std::string row;
    while (std::getline(text, row)) rows.push_back(trimmed(row));
    rows.resize(25);
    return rows;
  }

  // The scrollback and the screen below it, oldest row first, trailing blanks
  // dropped (the screen's empty rows at the end too).
  std::vector<std::string> scrollbackAndScreen() {
    std::istringstream text(tmux("capture-pane -p -S - -t run"));
    std::vector<std::string> rows;
    std::string row;
    while (std::getline(text, row)) rows.push_back(trimmed(row));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  // The rows in the scrollback now.
  int historySize() { return std::atoi(tmux("display-message -p -t run '#{history_size}'").c_str()); }

  // Waits until the screen is `expected` (or until a generous limit, for a
  // slow machine), and returns the screen as it then is.
  Screen awaitScreen(const Screen& expected) {
    Screen shown;
    for (int attempt = 0; attempt < 400; ++attempt) {
      shown = screen();
      if (shown == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return shown;
  }

  // Waits until a file exists with content (the command writes it at its end).
  std::string awaitFile(const std::string& name) {
    const std::string path = directory_.file(name);
    for (int attempt = 0; attempt < 400; ++attempt) {
      const std::string text = fileText(path);
      if (!text.empty()) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return {};
  }

  // The settings of the window's terminal as `stty -a` shows them now.
  std::string terminalSettings() {
    std::string tty = tmux("display-message -p -t run '#{pane_tty}'");
    while (!tty.empty() && tty.back() == '\n') tty.pop_back();
    return commandOutput("stty -a < " + shellQuoted(tty) + " 2>&1");
  }

  // The cursor: column and row counted from 1, and whether it is shown.
  struct Cursor {
    int column = 0, row = 0;
    bool shown = false;
    bool operator==(const Cursor&) const = default;
  };
  Cursor cursor() {
    std::istringstream text(tmux("display-message -p -t run '#{cursor_x} #{cursor_y} #{cursor_flag}'"));
    Cursor at;
    int shown = 0;
    text >> at.column >> at.row >> shown;
    ++at.column;
    ++at.row;
    at.shown = shown != 0;
    return at;
  }

 private:
  static int& count() {
    static int sessions = 0;
    return sessions;
  }
  static std::string trimmed(std::string row) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
  }
  std::string tmux(const std::string& arguments) {
    return commandOutput("tmux -u -L " + socket_ + " " + arguments + " 2>/dev/null");
  }

  ScratchDirectory directory_;
  std::string socket_;
};

}  // namespace canopex::testing_support
