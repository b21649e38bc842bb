#pragma once
// layer: runtime
// Runs the built program as a user would with redirected streams: the answers
// on standard input, standard output captured, and optionally a pipe as the
// printer, whose every byte is captured too.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/captured_streams.h"
#include "tests/support/emulator.h"

extern char** environ;

namespace canopex::testing_support {

struct ProgramOutcome {
  std::string standardOutput;
  std::string standardError;
  std::string printer;  // what the printer pipe received
  int exitCode = -1;    // -1: killed or did not end
  bool timedOut = false;
};

struct ProgramRequest {
  std::vector<std::string> command;     // the program and its first words, found
                                        // on PATH; empty: the program under test
  std::string input;                    // standard input, as bytes
  std::vector<std::string> arguments;   // after the program name
  std::vector<std::string> environment; // extra entries such as "NO87=soft"
  bool printerPipe = false;             // adds --printer /dev/fd/3 on a captured pipe
  bool discardStandardOutput = false;   // standard output to /dev/null, not captured
  std::string standardOutputPath;       // standard output to this path (a file made
                                        // anew, or /dev/full), not captured
  std::vector<int> closedDescriptors;   // of 0, 1 and 2: closed in the program instead
  int secondsAllowed = 120;
};

// The program under test; CANOPEX_EMULATOR runs it through an emulator (for a
// cross-built program).
inline std::vector<std::string> programCommand() {
  std::vector<std::string> command;
  if (const std::string emulator = emulatorName(); !emulator.empty()) command.push_back(emulator);
  command.emplace_back(CANOPEX_BINARY);
  return command;
}

// The same as one line for a shell.
inline std::string programShellCommand() {
  std::string line;
  for (const auto& word : programCommand()) {
    if (!line.empty()) line += ' ';
    line += "'" + word + "'";
  }
  return line;
}

// This process's environment without the entries that start with one of
// `dropped`, then `added`: what a test hands the program.
inline std::vector<std::string> childEnvironment(const std::vector<std::string>& dropped,
                                                 const std::vector<std::string>& added) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool drop = false;
    for (const auto& prefix : dropped) drop = drop || text.starts_with(prefix);
    if (!drop) entries.push_back(text);
  }
  entries.insert(entries.end(), added.begin(), added.end());
  return entries;
}

// The null-terminated array of pointers that posix_spawn takes, into `words`.
inline std::vector<char*> spawnArray(std::vector<std::string>& words) {
  std::vector<char*> array;
  for (auto& word : words) array.push_back(word.data());
  array.push_back(nullptr);
  return array;
}

inline ProgramOutcome runBuiltProgram(const ProgramRequest& request) {
  ProgramOutcome outcome;
  // Standard input is a file in memory: seekable like a redirected file, and
  // nothing written to any directory.
  const int inputFd = ::memfd_create("canopex-input", MFD_CLOEXEC);
  if (inputFd < 0) return outcome;
  for (std::size_t done = 0; done < request.input.size();) {
    const ssize_t n = ::write(inputFd, request.input.data() + done, request.input.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::lseek(inputFd, 0, SEEK_SET);

  int out[2] = {-1, -1}, err[2], printer[2] = {-1, -1};
  if (request.discardStandardOutput || !request.standardOutputPath.empty()) {
    const std::string path =
        request.standardOutputPath.empty() ? "/dev/null" : request.standardOutputPath;
    out[1] = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out[1] < 0) return outcome;
  } else if (::pipe2(out, O_CLOEXEC) != 0) {
    return outcome;
  }
  if (::pipe2(err, O_CLOEXEC) != 0) return outcome;
  if (request.printerPipe && ::pipe2(printer, O_CLOEXEC) != 0) return outcome;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inputFd, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  if (request.printerPipe) posix_spawn_file_actions_adddup2(&actions, printer[1], 3);
  for (int descriptor : request.closedDescriptors) {
    posix_spawn_file_actions_addclose(&actions, descriptor);
  }

  std::vector<std::string> words = request.command.empty() ? programCommand() : request.command;
  for (const auto& argument : request.arguments) words.push_back(argument);
  if (request.printerPipe) {
    words.emplace_back("--printer");
    words.emplace_back("/dev/fd/3");
  }
  std::vector<char*> argv = spawnArray(words);
  // Each test says whether it wants NO87.
  std::vector<std::string> environmentText = childEnvironment({"NO87="}, request.environment);
  std::vector<char*> envp = spawnArray(environmentText);

  // A session of its own, without a controlling terminal: a run with redirected
  // streams would otherwise draw its screen on the terminal the tests run in.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t child = -1;
  const int spawned =
      ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(inputFd);
  ::close(out[1]);
  ::close(err[1]);
  if (request.printerPipe) ::close(printer[1]);
  if (spawned != 0) return outcome;

  std::vector<CapturedStream> open = {{err[0], &outcome.standardError}};
  if (out[0] >= 0) open.push_back({out[0], &outcome.standardOutput});
  if (request.printerPipe) open.push_back({printer[0], &outcome.printer});
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(request.secondsAllowed);
  if (!captureUntilEnd(std::move(open), deadline)) {
    outcome.timedOut = true;
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

}  // namespace canopex::testing_support
