#pragma once
// layer: runtime
// Runs a shell command (an outside tool such as a PDF renderer) and captures
// what it wrote on standard output and standard error together, with its exit
// status (-1 when it could not run or did not exit).
#include <stdio.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace canopex::testing_support {

struct ToolOutput {
  std::string text;
  int status = -1;
};

inline ToolOutput tool(const std::string& command) {
  ToolOutput output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.text.append(buffer, n);
  const int status = ::pclose(pipe);
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

}  // namespace canopex::testing_support
