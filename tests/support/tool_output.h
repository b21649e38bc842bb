#pragma once
// layer: runtime
// Runs a shell command (an outside tool such as a PDF renderer) and captures
// what it wrote on standard output and on standard error apart, with its exit
// status (-1 when it could not run or did not exit). Parsers read the standard
// output only: a tool's warnings on standard error (a font cache being built,
// say) must not move what they read.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/captured_streams.h"

extern char** environ;

namespace canopex::testing_support {

struct ToolOutput {
  std::string standardOutput;
  std::string standardError;
  int status = -1;

  // Both streams, labelled, for a failure's message.
  std::string shown() const {
    return "standard output:\n" + standardOutput + "\nstandard error:\n" + standardError;
  }
};

inline ToolOutput tool(const std::string& command) {
  ToolOutput output;
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return output;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return output;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::string shell = "/bin/sh", flag = "-c", line = command;
  char* argv[] = {shell.data(), flag.data(), line.data(), nullptr};
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);

  if (spawned == 0) {
    captureUntilEnd({{out[0], &output.standardOutput}, {err[0], &output.standardError}});
  } else {
    ::close(out[0]);
    ::close(err[0]);
  }
  if (spawned != 0) return output;
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
    output.status = WEXITSTATUS(status);
  return output;
}

}  // namespace canopex::testing_support
